#include "calc/day_counting.h"

#include <algorithm>

#include "base/settings.h"

namespace zelo {

namespace {

void CountDay(int entry, int& weekendDays, int& holidays) {
    switch (ClassifyDay(entry)) {
        case DayKind::Weekend: ++weekendDays; break;
        case DayKind::Holiday: ++holidays; break;
        case DayKind::Working: break;
    }
}

}  // namespace

void EmptyYearTables(YearTablePair& tables) { tables = YearTablePair{}; }

void FillYearTable(FilledYear& table, int year) {
    settings.SelectedYear = year;
    BuildYearDayTable();
    BuildHolidayList();
    table.days = YearDayTable;
    table.year = year;
}

PeriodCount CountPeriod(std::string_view startDate, std::string_view endDate, YearTablePair& tables) {
    PeriodCount count;
    const int y1 = SplitDate(startDate).year;
    const int y2 = SplitDate(endDate).year;
    const int d1 = DayOfYear(startDate);
    const int d2 = DayOfYear(endDate);
    if (d1 < 1 || d1 > DaysInYear(y1) || d2 < 1 || d2 > DaysInYear(y2)) {
        count.rejected = true;  // not a real date; normalised input never gets here
        return count;
    }
    if (y2 == y1) {
        count.calendarDays = d2 - d1 + 1;
    } else if (y2 == y1 + 1) {
        count.calendarDays = DaysInYear(y1) - d1 + 1 + d2;
    } else {
        count.rejected = true;
        return count;
    }
    if (count.calendarDays < 1) {
        count.rejected = true;
        return count;
    }
    if (y2 != y1 && tables.second.year != y2) FillYearTable(tables.second, y2);
    if (tables.first.year != y1) FillYearTable(tables.first, y1);

    const int lastInFirst = y2 == y1 ? d2 : DaysInYear(y1);
    for (int day = d1; day <= lastInFirst; ++day)
        CountDay(tables.first.days[static_cast<std::size_t>(day)], count.weekendDays, count.holidays);
    if (y2 != y1)
        for (int day = 1; day <= d2; ++day)
            CountDay(tables.second.days[static_cast<std::size_t>(day)], count.weekendDays, count.holidays);
    count.workingDays = count.calendarDays - count.weekendDays - count.holidays;
    return count;
}

WorkingDayWalk WalkWorkingDays(std::string_view date, int direction, int workingDays, YearTablePair& tables) {
    WorkingDayWalk walk;
    const bool forwards = direction == 1;
    const int year = SplitDate(date).year;
    const int otherYear = forwards ? year + 1 : year - 1;
    // Years outside the program's range have no day numbers that show as dates.
    const bool otherYearInRange = otherYear >= MinYear && otherYear <= MaxYear;
    if (tables.direction != direction || tables.directionYear != year) {
        if (forwards) {
            FillYearTable(tables.first, year);
            if (otherYearInRange) FillYearTable(tables.second, otherYear);
            else tables.second = FilledYear{};
        } else {
            if (otherYearInRange) FillYearTable(tables.first, otherYear);
            else tables.first = FilledYear{};
            FillYearTable(tables.second, year);
        }
        tables.direction = direction;
        tables.directionYear = year;
    }
    const int cap = DaysInYear(otherYear) == 366 ? 731 : 730;
    const YearDays& own = forwards ? tables.first.days : tables.second.days;
    const YearDays& other = forwards ? tables.second.days : tables.first.days;
    int remaining = workingDays;

    // Returns true when the walk ends after this day.
    auto visit = [&](int entry) {
        ++walk.calendarDays;
        if (ClassifyDay(entry) == DayKind::Working) {
            --remaining;
            ++walk.workingDays;
        } else {
            CountDay(entry, walk.weekendDays, walk.holidays);
        }
        return remaining <= 0 || walk.calendarDays >= cap;
    };

    const int d = std::clamp(DayOfYear(date), 1, DaysInYear(year));
    bool done = false;
    if (forwards) {
        for (int day = d; day <= DaysInYear(year) && !done; ++day) done = visit(own[static_cast<std::size_t>(day)]);
        if (otherYearInRange)
            for (int day = 1; day <= DaysInYear(otherYear) && !done; ++day)
                done = visit(other[static_cast<std::size_t>(day)]);
        walk.date = DateFromDayNumber(DayNumber(date) + walk.calendarDays - 1);
    } else {
        for (int day = d; day >= 1 && !done; --day) done = visit(own[static_cast<std::size_t>(day)]);
        if (otherYearInRange)
            for (int day = DaysInYear(otherYear); day >= 1 && !done; --day)
                done = visit(other[static_cast<std::size_t>(day)]);
        walk.date = DateFromDayNumber(DayNumber(date) - walk.calendarDays + 1);
    }
    return walk;
}

}  // namespace zelo
