// Date values: the ten-character date text DD.MM.YYYY, day numbers (1 = 01.01.1901,
// 72684 = 31.12.2099), weekdays, calendar weeks and the repair of typed dates.
// Everything here is pure; only TodayText and NormalizeDateInput read the system date.
#pragma once

#include <array>
#include <chrono>
#include <string>
#include <string_view>

#include "base/cp437.h"
#include "base/numbers.h"
#include "base/translation.h"

namespace zelo {

using DateText = std::string;

inline constexpr int MinYear = 1901;
inline constexpr int MaxYear = 2099;
inline constexpr int LastDayNumber = 72684;  // 31.12.2099

// Index 1..12; entry 0 is empty. Texts are CP437, German: the screens and printouts show
// them through ShownMonthName and ShownWeekdayName, the files and scripts read them as they are.
inline constexpr std::array<std::string_view, 13> MonthNames = {
    "",
    // TRANSLATORS: width free (centred over its month)
    TrNoop("Januar"_cp),
    // TRANSLATORS: width free (centred over its month)
    TrNoop("Februar"_cp),
    // TRANSLATORS: width free (centred over its month)
    TrNoop("März"_cp),
    TrNoop("April"_cp),
    TrNoop("Mai"_cp),
    TrNoop("Juni"_cp),
    TrNoop("Juli"_cp),
    TrNoop("August"_cp),
    TrNoop("September"_cp),
    TrNoop("Oktober"_cp),
    TrNoop("November"_cp),
    TrNoop("Dezember"_cp),
};
// Index 0 = Monday.
inline constexpr std::array<std::string_view, 7> WeekdayShortNames = {
    TrNoop("Mo"), TrNoop("Di"), TrNoop("Mi"), TrNoop("Do"), TrNoop("Fr"), TrNoop("Sa"), TrNoop("So"),
};
inline constexpr std::array<std::string_view, 7> WeekdayNames = {
    TrNoop("Montag"),
    TrNoop("Dienstag"),
    // TRANSLATORS: width free (padded to a wider column)
    TrNoop("Mittwoch"),
    TrNoop("Donnerstag"),
    TrNoop("Freitag"),
    // TRANSLATORS: width free (padded to a wider column)
    TrNoop("Samstag"),
    TrNoop("Sonntag"),
};
// The names in the run's language (month 1..12, weekday 0 = Monday).
std::string_view ShownMonthName(int month);
std::string_view ShownWeekdayName(int weekday);
// A holiday's date text "DD.MM. (Wd)" with the weekday in the run's language; any other text as it is.
std::string ShownHolidayDateText(std::string_view text);
// Index 1..12.
inline constexpr std::array<int, 13> MonthLengths = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
inline constexpr std::array<int, 13> MonthLengthsLeap = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

constexpr int MonthLength(int month, int year) {
    if (month < 1 || month > 12) return 0;
    return IsLeapYear(year) ? MonthLengthsLeap[month] : MonthLengths[month];
}

constexpr int DaysInYear(int year) { return IsLeapYear(year) ? 366 : 365; }

// Day, month and year of a date text: characters 1-2, 4-5 and the last four, each read as a
// number (blanks, a sign and digits; anything else ends the number).
struct DateParts {
    int day;
    int month;
    int year;
};

namespace detail {
constexpr int ReadWholeNumber(std::string_view text) { return ReadWholeNumberPrefix(text, 100000).value; }

// Days from 01.01.1901 to 01.01 of year, proleptic Gregorian; equals the whole part of
// 365.25 * (year - 1901) for 1900..2099.
constexpr int DaysBeforeYear(int year) {
    using namespace std::chrono;
    constexpr sys_days Base = sys_days{std::chrono::year{1901} / January / 1};
    return static_cast<int>((sys_days{std::chrono::year{year} / January / 1} - Base).count());
}
}  // namespace detail

constexpr DateParts SplitDate(std::string_view date) {
    const std::string_view yearText = date.size() >= 4 ? date.substr(date.size() - 4) : date;
    return {detail::ReadWholeNumber(date.substr(0, 2)),
            detail::ReadWholeNumber(date.size() > 3 ? date.substr(3, 2) : std::string_view{}),
            detail::ReadWholeNumber(yearText)};
}

// DD.MM.YYYY with leading zeros; day and month outside 0..99 and years outside 0..9999 are
// clamped so the text keeps its ten characters.
constexpr DateText MakeDateText(int day, int month, int year) {
    auto clamp = [](int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); };
    day = clamp(day, 99);
    month = clamp(month, 99);
    year = clamp(year, 9999);
    DateText text(10, '.');
    text[0] = static_cast<char>('0' + day / 10);
    text[1] = static_cast<char>('0' + day % 10);
    text[3] = static_cast<char>('0' + month / 10);
    text[4] = static_cast<char>('0' + month % 10);
    text[6] = static_cast<char>('0' + year / 1000);
    text[7] = static_cast<char>('0' + year / 100 % 10);
    text[8] = static_cast<char>('0' + year / 10 % 10);
    text[9] = static_cast<char>('0' + year % 10);
    return text;
}

// The day plus the common-year lengths of the months before (none below month 2), plus one
// after February in a leap year. Day and month need not be real: 31.02 is day 62.
constexpr int DayOfYear(int day, int month, int year) {
    int result = day;
    for (int m = 1; m < month && m <= 12; ++m) result += MonthLengths[m];
    if (month > 2 && IsLeapYear(year)) ++result;
    return result;
}
constexpr int DayOfYear(std::string_view date) {
    const DateParts p = SplitDate(date);
    return DayOfYear(p.day, p.month, p.year);
}

constexpr int DayNumber(int day, int month, int year) {
    return DayOfYear(day, month, year) + detail::DaysBeforeYear(year);
}
constexpr int DayNumber(std::string_view date) {
    const DateParts p = SplitDate(date);
    return DayNumber(p.day, p.month, p.year);
}

// Day, month and year of a day number (proleptic Gregorian outside 1..72684; 0 is 31.12.1900).
constexpr DateParts CivilFromDayNumber(int number) {
    using namespace std::chrono;
    constexpr sys_days Base = sys_days{std::chrono::year{1901} / January / 1};
    const year_month_day date{Base + days{number - 1}};
    return {static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(date.year())};
}

// 0 gives 00.01.1901, the one text that is no real date; other numbers outside
// 1..72684 give their proleptic Gregorian date.
constexpr DateText DateFromDayNumber(int number) {
    if (number == 0) return MakeDateText(0, 1, 1901);
    const DateParts date = CivilFromDayNumber(number);
    return MakeDateText(date.day, date.month, date.year);
}

// The first and the last day a date text with a four-digit year names: the range of a
// calculated date.
inline constexpr int FirstFourDigitDayNumber = DayNumber(1, 1, 1);
inline constexpr int LastFourDigitDayNumber = DayNumber(31, 12, 9999);

constexpr int DaysBetween(std::string_view a, std::string_view b) {
    const int difference = DayNumber(b) - DayNumber(a);
    return difference < 0 ? -difference : difference;
}

// 0 = Monday ... 6 = Sunday, by a Gregorian day count that needs no year range.
constexpr int WeekdayIndex(int day, int month, int year) {
    int m = month, y = year;
    if (m > 2) {
        m -= 3;
    } else {
        m += 9;
        y -= 1;
    }
    // Floor division, so that years before 100 (and odd months) stay on the same count.
    auto floorDiv = [](int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    const int c = floorDiv(y, 100);
    const int r = y - 100 * c;          // [0, 99]
    const int cycles = floorDiv(c, 4);  // 146097 * c / 4 without overflow
    const int centuryDays = cycles * 146097 + (c - 4 * cycles) * 146097 / 4;
    const int n = 1461 * r / 4 + centuryDays + floorDiv(153 * m + 2, 5) + day;
    const int w = (n - 723120) % 7;  // N(01.01.1980, a Tuesday) = 723121
    return w < 0 ? w + 7 : w;
}
constexpr int WeekdayIndex(std::string_view date) {
    const DateParts p = SplitDate(date);
    return WeekdayIndex(p.day, p.month, p.year);
}

constexpr std::string_view WeekdayName(std::string_view date) {
    return WeekdayNames[static_cast<std::size_t>(WeekdayIndex(date))];
}

// YYYYMMDD, which sorts in date order.
constexpr std::string DateKey(std::string_view date) {
    std::string key;
    if (date.size() < 10) return key;
    key.reserve(8);
    key.append(date.substr(6, 4));
    key.append(date.substr(3, 2));
    key.append(date.substr(0, 2));
    return key;
}

// ISO 8601 week number, weeks running Monday to Sunday: a week belongs to the year of its
// Thursday, so 29 to 31 December may lie in week 1 and 1 to 3 January in week 52 or 53.
constexpr int CalendarWeek(int day, int month, int year) {
    const int thursday = DayNumber(day, month, year) - WeekdayIndex(day, month, year) + 3;
    const int thursdayYear = CivilFromDayNumber(thursday).year;
    return (thursday - DayNumber(1, 1, thursdayYear)) / 7 + 1;  // [1, 53]
}
constexpr int CalendarWeek(std::string_view date) {
    const DateParts p = SplitDate(date);
    return CalendarWeek(p.day, p.month, p.year);
}

// Today's date as DD.MM.YYYY.
DateText TodayText();

// Repairs a typed date into a real date of 1901..2099; empty means today. Day and month
// default to January, two-digit years take the current century, impossible dates count on
// or back (31.02.1993 is 03.03.1993).
DateText NormalizeDateInput(std::string_view typed);

// True for a typed date with day 0 or month 0 (a month left out still means January): it
// names no day, and the screens refuse it rather than count back from it.
bool IsZeroDayOrMonth(std::string_view typed);

// Why such a date is refused, for the key bar.
inline constexpr std::string_view ZeroDateMessage = "{ Kein Datum }  Tag und Monat beginnen bei 1";

}  // namespace zelo
