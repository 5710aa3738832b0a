// Easter, the first Sunday of Advent, and a year built from holiday rules as a value
// (BuildYear): the day table with its days off, the holiday list in date order and the
// per-month counts. The year the screens show is theirs to hold (ui/shown_year.h).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calendar/date_values.h"
#include "formats/holiday_format.h"

namespace zelo {

struct Holiday {
    std::string holidayName;      // "(Name)" for a rule that is listed only
    std::string holidayDateText;  // "25.12. (Sa)"
    int dayNumber = 0;            // the resolved day; printouts find a day's holiday by it
    bool dayOff = false;          // an upper-case rule: the day is off, not only listed
};

// A rule lists at most two days a year (a lunar date can fall twice), each with a substitute.
inline constexpr int MaxHolidayEntries = 4 * MaxHolidayRules;

// entries[1..count] in date order: one a rule of the plain letters (a fixed 29.02. none in a
// common year), none for a rule whose years leave the year out, a substitute after its day.
// The entries are as many as a year has used (a year lists a few dozen of the possible
// MaxHolidayEntries), so that a year costs no more memory than its list.
struct HolidayListTable {
    int count = 0;
    std::vector<Holiday> entries;
};

// Index 1..366 = day of the year: weekday code 1 = Monday ... 7 = Sunday, negated on a day
// off. In a common year entry 366 carries on the weekdays and is never a day of the year.
using YearDays = std::array<int, 367>;

struct MonthStatisticsTable {
    std::array<int, 13> length{};           // months 1..12
    std::array<int, 13> weekdayHolidays{};  // days off on Monday to Friday
    std::array<int, 13> weekendDays{};      // Saturdays and Sundays, holidays or not
    int yearWeekendDays = 0;
    int yearWeekdayHolidays = 0;
    int yearWorkingDays = 0;
    int WorkingDays(int month) const { return length[month] - weekdayHolidays[month] - weekendDays[month]; }
};

// Date text shown for a rule that names no day: a letter that is none of the language, a
// fault in its years or moves, a fixed day that no month has, or an offset of more than a
// year from Easter or Advent.
inline constexpr std::string_view UnresolvedHolidayDateText = "--.--. (--)";

// How far an Easter or Advent rule may reach from its Sunday, either way: one year.
inline constexpr int MaxReferenceOffset = 366;

// Why a rule names no day ("" when it names one), as ResolveHolidays resolves it. With
// blankIsUnentered (an editor's record being typed) a blank field stands for any value it
// could still take. 29.02. is a real fixed day (it applies in leap years). A T rule whose
// years lie outside its calendar's table names none ("Tabelle I reicht bis 2099").
std::string HolidayRuleProblem(const HolidayRule& rule, bool blankIsUnentered = false);

// Gauss's formula with its century table and both April exceptions; a day number.
constexpr int EasterSunday(int year) {
    int m = 0, n = 0;
    if (year >= 1582 && year <= 1699) m = 22, n = 2;
    else if (year >= 1700 && year <= 1799) m = 23, n = 3;
    else if (year >= 1800 && year <= 1899) m = 23, n = 4;
    else if (year >= 1900 && year <= 2099) m = 24, n = 5;
    else if (year >= 2100 && year <= 2199) m = 24, n = 6;
    const int february = IsLeapYear(year) ? 29 : 28;
    const int a = year % 19, b = year % 4, c = year % 7;
    const int d = (19 * a + m) % 30;
    const int e = (2 * b + 4 * c + 6 * d + n) % 7;
    int dayOfYear;
    if (d + 22 + e <= 31) {
        dayOfYear = 31 + february + d + 22 + e;
    } else {
        int april = d + e - 9;
        if (april == 26) april = 19;
        else if (april == 25 && d == 28 && a > 10) april = 18;
        dayOfYear = 62 + february + april;
    }
    return dayOfYear + DayNumber(31, 12, year - 1);
}

// The Sunday three weeks before the last Sunday before Christmas Day; a day number.
constexpr int FirstAdventSunday(int year) { return DayNumber(25, 12, year) - WeekdayIndex(25, 12, year) - 1 - 21; }

// A year built from holiday rules, as a value: its day table with the days off, the
// holiday list in date order and the counts per month.
struct YearHolidays {
    int year = 0;
    YearDays days{};
    HolidayListTable holidays;
    MonthStatisticsTable statistics;
};
YearHolidays BuildYear(int year, const HolidayRules& rules);
// The same into an existing value, reusing its texts' storage.
void BuildYearInto(int year, const HolidayRules& rules, YearHolidays& into);

// The three steps of a year: plain weekday codes; the rules resolved into the list, their
// days off marked in days (fresh from FillYearDays for the same year; a null list when only
// the days off are wanted); the counts. A fixed rule on 29.02. is left out of a common
// year, neither listed nor marked, so list->count may be less than the number of rules.
void FillYearDays(int year, YearDays& days);
void ResolveHolidays(int year, const HolidayRules& rules, YearDays& days, HolidayListTable* list);
void CountMonthStatistics(int year, const YearDays& days, MonthStatisticsTable& statistics);

}  // namespace zelo
