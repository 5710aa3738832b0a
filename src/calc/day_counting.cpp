#include "calc/day_counting.h"

#include <algorithm>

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

void FillYearTable(FilledYear& table, int year, const HolidayRules& rules) {
    FillYearDays(year, table.days);
    ResolveHolidays(year, rules, table.days, nullptr);
    table.year = year;
}

namespace {

void Fill(YearTablePair& tables, FilledYear& table, int year, const HolidayRules& rules) {
    FillYearTable(table, year, rules);
    tables.lastFilled = year;
}

}  // namespace

PeriodCount CountPeriod(std::string_view startDate, std::string_view endDate, YearTablePair& tables,
                        const HolidayRules& rules) {
    tables.lastFilled = 0;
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
    if (y2 != y1 && tables.second.year != y2) Fill(tables, tables.second, y2, rules);
    if (tables.first.year != y1) Fill(tables, tables.first, y1, rules);

    const int lastInFirst = y2 == y1 ? d2 : DaysInYear(y1);
    for (int day = d1; day <= lastInFirst; ++day)
        CountDay(tables.first.days[static_cast<std::size_t>(day)], count.weekendDays, count.holidays);
    if (y2 != y1)
        for (int day = 1; day <= d2; ++day)
            CountDay(tables.second.days[static_cast<std::size_t>(day)], count.weekendDays, count.holidays);
    count.workingDays = count.calendarDays - count.weekendDays - count.holidays;
    return count;
}

WorkingDayWalk WalkWorkingDays(std::string_view date, int direction, int workingDays, YearTablePair& tables,
                               const HolidayRules& rules) {
    tables.lastFilled = 0;
    WorkingDayWalk walk;
    const bool forwards = direction == 1;
    const int year = SplitDate(date).year;
    const int otherYear = forwards ? year + 1 : year - 1;
    // Years outside the program's range have no day numbers that show as dates.
    const bool otherYearInRange = otherYear >= MinYear && otherYear <= MaxYear;
    if (tables.direction != direction || tables.directionYear != year) {
        if (forwards) {
            Fill(tables, tables.first, year, rules);
            if (otherYearInRange) Fill(tables, tables.second, otherYear, rules);
            else tables.second = FilledYear{};
        } else {
            if (otherYearInRange) Fill(tables, tables.first, otherYear, rules);
            else tables.first = FilledYear{};
            Fill(tables, tables.second, year, rules);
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
