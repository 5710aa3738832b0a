#include "calendar/other_calendars.h"

#include <array>
#include <iterator>
#include <utility>

#include "calendar/calendar_tables.h"
#include "calendar/date_values.h"

namespace zelo {

namespace {

long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// A YYYYMMDD of the tables as a day number.
int TableDay(int yyyymmdd) { return DayNumber(yyyymmdd % 100, yyyymmdd / 100 % 100, yyyymmdd / 10000); }

}  // namespace

int OrthodoxEasterSunday(int year) {
    // Meeus's Julian Easter, then the Julian calendar's lag: 13 days in 1900-2099.
    const int a = year % 4, b = year % 7, c = year % 19;
    const int d = (19 * c + 15) % 30;
    const int e = (2 * a + 4 * b - d + 34) % 7;
    const int month = (d + e + 114) / 31, day = (d + e + 114) % 31 + 1;
    const int lag = year / 100 - year / 400 - 2;
    return DayNumber(day, month, year) + lag;
}

// --- Hebrew calendar: the molad of Tishrei and the four postponements.

namespace {

// Days from the epoch's day before 1 Tishrei of year 1 to the molad day of the year, with the
// postponement for a molad on Sunday, Wednesday or Friday.
long long HebrewElapsedDays(int year) {
    const long long months = FloorDiv(235LL * year - 234, 19);
    const long long parts = 12084 + 13753 * months;
    const long long days = 29 * months + FloorDiv(parts, 25920);
    return (3 * (days + 1)) % 7 < 3 ? days + 1 : days;
}

// The postponements that keep a year's length within 353..355 or 383..385 days.
int HebrewYearDelay(int year) {
    const long long previous = HebrewElapsedDays(year - 1), now = HebrewElapsedDays(year),
                    next = HebrewElapsedDays(year + 1);
    if (next - now == 356) return 2;
    if (now - previous == 382) return 1;
    return 0;
}

// 1 Tishrei of year 1 is Monday 7 October 3761 BCE (proleptic Julian), day -1373427 of the
// Rata Die count in which 01.01.1901 is day 693961.
constexpr long long HebrewEpoch = -1373427 - 693960;

int HebrewYearLength(int year) { return HebrewNewYear(year + 1) - HebrewNewYear(year); }

}  // namespace

bool IsHebrewLeapYear(int hebrewYear) { return (7LL * hebrewYear + 1) % 19 < 7; }

int HebrewNewYear(int hebrewYear) {
    return static_cast<int>(HebrewEpoch + HebrewElapsedDays(hebrewYear) + HebrewYearDelay(hebrewYear));
}

int HebrewMonthLength(int month, int hebrewYear) {
    const bool leap = IsHebrewLeapYear(hebrewYear);
    if (month < 1 || month > 13 || (month == 13 && !leap)) return 0;
    if (month == 2 || month == 4 || month == 6 || month == 10 || month == 13) return 29;
    if (month == 12) return leap ? 30 : 29;
    const int length = HebrewYearLength(hebrewYear);
    if (month == 8) return length % 10 == 5 ? 30 : 29;  // Heshvan long in a complete year
    if (month == 9) return length % 10 == 3 ? 29 : 30;  // Kislev short in a deficient year
    return 30;
}

int HebrewDayNumber(int day, int month, int hebrewYear) {
    int number = HebrewNewYear(hebrewYear) + day - 1;
    const int last = IsHebrewLeapYear(hebrewYear) ? 13 : 12;
    if (month < 7) {
        for (int m = 7; m <= last; ++m) number += HebrewMonthLength(m, hebrewYear);
        for (int m = 1; m < month; ++m) number += HebrewMonthLength(m, hebrewYear);
    } else {
        for (int m = 7; m < month; ++m) number += HebrewMonthLength(m, hebrewYear);
    }
    return number;
}

OtherDate HebrewFromDayNumber(int dayNumber) {
    // The civil year's Gregorian year plus 3760 or 3761.
    const int gregorian = CivilFromDayNumber(dayNumber).year;
    int year = gregorian + 3761;
    while (HebrewNewYear(year) > dayNumber) --year;
    const int last = IsHebrewLeapYear(year) ? 13 : 12;
    int month = 7, start = HebrewNewYear(year);
    while (dayNumber >= start + HebrewMonthLength(month, year)) {
        start += HebrewMonthLength(month, year);
        month = month == last ? 1 : month + 1;
    }
    return {year, month, dayNumber - start + 1};
}

// --- Persian calendar: the years between the breaks of Borkowski's 33-year cycles, which
// follow the astronomical Nowruz (the equinox before noon at 52.5 degrees east).

namespace {

constexpr int PersianBreaks[] = {-61,  9,    38,   199,  426,  686,  756,  818,  1111, 1181,
                                 1210, 1635, 2060, 2097, 2192, 2262, 2324, 2394, 2456, 3178};

struct PersianYearStart {
    bool leap;
    int marchDay;  // Nowruz is this day of March of persianYear + 621
};

// The leap days counted up to each break, so that a year needs no walk over the cycles.
constexpr std::array<long long, std::size(PersianBreaks)> PersianLeapsAtBreak = [] {
    std::array<long long, std::size(PersianBreaks)> leaps{};
    long long leapJ = -14;
    leaps[0] = leapJ;
    for (std::size_t i = 1; i < std::size(PersianBreaks); ++i) {
        const long long jump = PersianBreaks[i] - PersianBreaks[i - 1];
        leapJ += jump / 33 * 8 + jump % 33 / 4;
        leaps[i] = leapJ;
    }
    return leaps;
}();

PersianYearStart PersianYearOf(int persianYear) {
    const long long gregorian = persianYear + 621LL;
    // The last break at or before the year (the years of 1901-2099 lie far inside the list).
    std::size_t i = 1;
    while (i + 1 < std::size(PersianBreaks) && persianYear >= PersianBreaks[i]) ++i;
    const long long jp = PersianBreaks[i - 1], jump = PersianBreaks[i] - jp;
    long long leapJ = PersianLeapsAtBreak[i - 1];
    long long n = persianYear - jp;
    leapJ += FloorDiv(n, 33) * 8 + FloorDiv(n % 33 + 3, 4);
    if (jump % 33 == 4 && jump - n == 4) ++leapJ;
    const long long leapG = FloorDiv(gregorian, 4) - FloorDiv((FloorDiv(gregorian, 100) + 1) * 3, 4) - 150;
    const int march = static_cast<int>(20 + leapJ - leapG);
    if (jump - n < 6) n = n - jump + FloorDiv(jump + 4, 33) * 33;
    long long leap = ((n + 1) % 33 - 1) % 4;
    if (leap == -1) leap = 4;
    return {leap == 0, march};
}

}  // namespace

int PersianNewYear(int persianYear) {
    const PersianYearStart start = PersianYearOf(persianYear);
    return DayNumber(1, 3, persianYear + 621) + start.marchDay - 1;
}

int PersianMonthLength(int month, int persianYear) {
    if (month < 1 || month > 12) return 0;
    if (month <= 6) return 31;
    if (month <= 11) return 30;
    return PersianYearOf(persianYear).leap ? 30 : 29;
}

int PersianDayNumber(int day, int month, int persianYear) {
    return PersianNewYear(persianYear) + (month <= 7 ? 31 * (month - 1) : 186 + 30 * (month - 7)) + day - 1;
}

OtherDate PersianFromDayNumber(int dayNumber) {
    int year = CivilFromDayNumber(dayNumber).year - 621;
    while (PersianNewYear(year) > dayNumber) --year;
    const int dayOfYear = dayNumber - PersianNewYear(year);  // 0-based
    const int month = dayOfYear < 186 ? dayOfYear / 31 + 1 : (dayOfYear - 186) / 30 + 7;
    const int day = dayOfYear < 186 ? dayOfYear % 31 + 1 : (dayOfYear - 186) % 30 + 1;
    return {year, month, day};
}

// --- The tables and the calendar letters.

namespace {

constexpr int IslamicMonths = static_cast<int>(std::size(calendartables::IslamicMonthStart));
constexpr int ChineseYearCount = static_cast<int>(std::size(calendartables::ChineseYears));
constexpr int SolarTermYears = static_cast<int>(std::size(calendartables::SolarTerms));

// The day of a month that starts on `start` and has `length` days, if it has that day.
bool DayOfMonth(int start, int length, int day, int& out) {
    if (day > length) return false;
    out = start + day - 1;  // day 0 is the eve, the last day of the month before
    return true;
}

void AddInYear(CalendarDays& found, int dayNumber, int year) {
    if (dayNumber < DayNumber(1, 1, year) || dayNumber > DayNumber(31, 12, year)) return;
    for (int i = 0; i < found.count; ++i)
        if (found.days[static_cast<std::size_t>(i)] == dayNumber) return;
    if (found.count < static_cast<int>(found.days.size()))
        found.days[static_cast<std::size_t>(found.count++)] = dayNumber;
}

void IslamicDays(int month, int day, int year, CalendarDays& found) {
    using calendartables::IslamicMonthStart;
    // The Islamic years whose month may touch the Gregorian year: about 33 of them in 32 years.
    const int estimate = (year - 622) * 33 / 32 - calendartables::IslamicFirstYear;
    // A month whose days can fall in the year starts between December before and January after.
    const int earliest = (year - 1) * 10000 + 1201, latest = (year + 1) * 10000 + 131;
    for (int islamic = estimate - 2; islamic <= estimate + 2; ++islamic) {
        const int index = islamic * 12 + month - 1;
        if (index < 0 || index + 1 >= IslamicMonths) continue;  // the last month's length is unknown
        if (IslamicMonthStart[index] < earliest || IslamicMonthStart[index] > latest) continue;
        const int start = TableDay(IslamicMonthStart[index]);
        int dayNumber;
        if (DayOfMonth(start, TableDay(IslamicMonthStart[index + 1]) - start, day, dayNumber))
            AddInYear(found, dayNumber, year);
    }
}

void ChineseDays(int month, int day, int year, CalendarDays& found) {
    using calendartables::ChineseYears;
    for (int chinese = year - 1; chinese <= year; ++chinese) {
        const int i = chinese - calendartables::ChineseFirstYear;
        if (i < 0 || i + 1 >= ChineseYearCount) continue;
        const calendartables::ChineseYear& entry = ChineseYears[i];
        const int leap = entry.leapAfter;
        const int index = (leap == 0 || month <= leap) ? month - 1 : month;
        const int last = leap == 0 ? 11 : 12;
        const int start = TableDay(entry.monthStart[index]);
        const int next =
            index < last ? TableDay(entry.monthStart[index + 1]) : TableDay(ChineseYears[i + 1].monthStart[0]);
        int dayNumber;
        if (DayOfMonth(start, next - start, day, dayNumber)) AddInYear(found, dayNumber, year);
    }
}

void SolarTermDays(int term, int day, int year, CalendarDays& found) {
    const int i = year - calendartables::SolarTermFirstYear;
    if (i < 0 || i >= SolarTermYears) return;
    const int mmdd = calendartables::SolarTerms[i][term - 1];
    // Day 1 is the term's own day, 2 the day after, 0 the day before.
    AddInYear(found, DayNumber(mmdd % 100, mmdd / 100, year) + day - 1, year);
}

// Bangladesh's calendar since 2019: 1 Boishakh on 14 April, six months of 31 days, then 30,
// Falgun 29 days or 30 when the February in it has 29, Chaitra 30.
void BengaliDays(int month, int day, int year, CalendarDays& found) {
    for (int bengali = year - 1; bengali <= year; ++bengali) {
        int start = DayNumber(14, 4, bengali);
        for (int m = 1; m < month; ++m) start += m <= 6 ? 31 : m == 11 ? (IsLeapYear(bengali + 1) ? 30 : 29) : 30;
        const int length = month <= 6 ? 31 : month == 11 ? (IsLeapYear(bengali + 1) ? 30 : 29) : 30;
        int dayNumber;
        if (DayOfMonth(start, length, day, dayNumber)) AddInYear(found, dayNumber, year);
    }
}

// The new years of the two Hebrew years that touch a Gregorian year, and of the year after;
// kept for the last year asked, as a file has several Hebrew rules.
const std::array<int, 3>& HebrewNewYearsAround(int year) {
    static thread_local int known = 0;
    static thread_local std::array<int, 3> newYear{};
    if (known == year) return newYear;
    long long elapsed[5];
    for (int i = 0; i < 5; ++i) elapsed[i] = HebrewElapsedDays(year + 3759 + i);
    for (std::size_t i = 0; i < 3; ++i) {
        const long long previous = elapsed[i], now = elapsed[i + 1], next = elapsed[i + 2];
        const int delay = next - now == 356 ? 2 : now - previous == 382 ? 1 : 0;
        newYear[i] = static_cast<int>(HebrewEpoch + now + delay);
    }
    known = year;
    return newYear;
}

void HebrewDays(int month, int day, int year, CalendarDays& found) {
    const std::array<int, 3>& newYear = HebrewNewYearsAround(year);
    for (int i = 0; i < 2; ++i) {
        const int hebrew = year + 3760 + i;
        const bool leap = IsHebrewLeapYear(hebrew);
        const int length = newYear[static_cast<std::size_t>(i) + 1] - newYear[static_cast<std::size_t>(i)];
        // Adar II in a common year is its only Adar, where Purim falls.
        const int m = month == 13 && !leap ? 12 : month;
        auto lengthOf = [&](int n) {
            if (n == 2 || n == 4 || n == 6 || n == 10 || n == 13) return 29;
            if (n == 12) return leap ? 30 : 29;
            if (n == 8) return length % 10 == 5 ? 30 : 29;
            if (n == 9) return length % 10 == 3 ? 29 : 30;
            return 30;
        };
        int start = newYear[static_cast<std::size_t>(i)];
        for (int n = 7; n != m; n = n == (leap ? 13 : 12) ? 1 : n + 1) start += lengthOf(n);
        int dayNumber;
        if (DayOfMonth(start, lengthOf(m), day, dayNumber)) AddInYear(found, dayNumber, year);
    }
}

void PersianDays(int month, int day, int year, CalendarDays& found) {
    for (int persian = year - 622; persian <= year - 621; ++persian) {
        int dayNumber;
        if (DayOfMonth(PersianDayNumber(1, month, persian), PersianMonthLength(month, persian), day, dayNumber))
            AddInYear(found, dayNumber, year);
    }
}

}  // namespace

int CalendarMonths(char calendar) {
    switch (calendar) {
        case 'I':
        case 'C':
        case 'P':
        case 'B': return 12;
        case 'H': return 13;
        case 'S': return 24;
        default: return 0;
    }
}

bool IsTableCalendar(char calendar) { return calendar == 'I' || calendar == 'C' || calendar == 'S'; }

TableYears CalendarTableYears(char calendar) {
    TableYears years{MinYear, MaxYear};
    if (calendar == 'I') {
        // A year is covered when the month before its first day and the one after its last
        // day are in the table.
        years.first = calendartables::IslamicMonthStart[0] / 10000 + 1;
        years.last = calendartables::IslamicMonthStart[IslamicMonths - 1] / 10000 - 1;
    } else if (calendar == 'C') {
        years.first = calendartables::ChineseFirstYear + 1;
        years.last = calendartables::ChineseFirstYear + ChineseYearCount - 2;
    } else if (calendar == 'S') {
        years.first = calendartables::SolarTermFirstYear;
        years.last = calendartables::SolarTermFirstYear + SolarTermYears - 1;
    }
    if (years.first < MinYear) years.first = MinYear;
    if (years.last > MaxYear) years.last = MaxYear;
    return years;
}

CalendarDays OtherCalendarDays(char calendar, int month, int day, int year) {
    CalendarDays found;
    if (month < 1 || month > CalendarMonths(calendar) || day > 30 || day < -30) return found;
    switch (calendar) {
        case 'I': IslamicDays(month, day, year, found); break;
        case 'C': ChineseDays(month, day, year, found); break;
        case 'S': SolarTermDays(month, day, year, found); break;
        case 'B': BengaliDays(month, day, year, found); break;
        case 'H': HebrewDays(month, day, year, found); break;
        case 'P': PersianDays(month, day, year, found); break;
        default: break;
    }
    // Earlier days first.
    if (found.count == 2 && found.days[0] > found.days[1]) std::swap(found.days[0], found.days[1]);
    return found;
}

}  // namespace zelo
