// Counting days of a period by kind (Sa/So, holidays on weekdays, working days) over the
// day tables of two consecutive years, as the working-day calculations need it.
#pragma once

#include "calendar/holidays.h"

namespace zelo {

enum class DayKind { Weekend, Holiday, Working };

// A Saturday or Sunday is a weekend day even when it is a holiday.
constexpr DayKind ClassifyDay(int entry) {
    const int code = entry < 0 ? -entry : entry;
    if (code == 6 || code == 7) return DayKind::Weekend;
    if (entry < 0) return DayKind::Holiday;
    return DayKind::Working;
}

// The day table of one year with its days off; year 0 = not filled.
struct FilledYear {
    int year = 0;
    YearDays days{};
};

// The two year tables of the working-day calculations. direction remembers for which walk
// (1 forwards from the start year, 2 backwards from the end year, 0 none) they were filled.
struct YearTablePair {
    FilledYear first;
    FilledYear second;
    int direction = 0;
    int directionYear = 0;
    int lastFilled = 0;  // the year the last call filled a table for, 0 when none
};

void EmptyYearTables(YearTablePair& tables);

// The year's day table with the days off of the rules.
void FillYearTable(FilledYear& table, int year, const HolidayRules& rules);

struct PeriodCount {
    bool rejected = false;
    int weekendDays = 0;
    int holidays = 0;
    int workingDays = 0;
    int calendarDays = 0;
};

// Working days in the period from start to end, both counted. Periods that end before they
// start or reach beyond the year after the start year are rejected. Fills the tables only
// for years they do not hold yet.
PeriodCount CountPeriod(std::string_view startDate, std::string_view endDate, YearTablePair& tables,
                        const HolidayRules& rules);

struct WorkingDayWalk {
    DateText date;  // the end date (forwards) or start date (backwards) reached
    int workingDays = 0;
    int weekendDays = 0;
    int holidays = 0;
    int calendarDays = 0;
};

// From a start date forwards (direction 1) or from an end date backwards (direction 2) until
// the working-day count is reached, inside a window of the date's year and the year after
// (before); the window never leaves MinYear..MaxYear.
WorkingDayWalk WalkWorkingDays(std::string_view date, int direction, int workingDays, YearTablePair& tables,
                               const HolidayRules& rules);

}  // namespace zelo
