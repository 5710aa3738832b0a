// Days of other calendars as day numbers (1 = 01.01.1901): Easter of the Julian computus,
// the Hebrew and the Persian (Solar Hijri) calendar computed exactly, the Bengali calendar
// of Bangladesh by its fixed month lengths, and the Islamic and Chinese months and the 24
// solar terms from the shipped tables (calendar_tables.h).
#pragma once

#include <array>

namespace zelo {

// Orthodox Easter Sunday of a year, as a Gregorian day number.
int OrthodoxEasterSunday(int year);

// Hebrew months in the standard numbering: 1 Nisan .. 6 Elul, 7 Tishrei .. 12 Adar (Adar I
// in a leap year), 13 Adar II. The year of the era starts with 1 Tishrei.
bool IsHebrewLeapYear(int hebrewYear);
int HebrewNewYear(int hebrewYear);  // day number of 1 Tishrei
int HebrewMonthLength(int month, int hebrewYear);
int HebrewDayNumber(int day, int month, int hebrewYear);  // day 1.. of the month
struct OtherDate {
    int year, month, day;
};
OtherDate HebrewFromDayNumber(int dayNumber);

// Persian years of the Solar Hijri era; 1 Farvardin is Nowruz, the day of the March equinox.
int PersianNewYear(int persianYear);  // day number of 1 Farvardin
int PersianMonthLength(int month, int persianYear);
int PersianDayNumber(int day, int month, int persianYear);
OtherDate PersianFromDayNumber(int dayNumber);

// The days of a Gregorian year on which day `day` of month `month` of a calendar falls
// (calendar 'I', 'H', 'C', 'P', 'B', or 'S' for the solar terms 1..24): none, one, or two
// (a lunar date can fall twice in one year). day 0 and below count back from the month's
// first day; a day the month does not have names none.
struct CalendarDays {
    int count = 0;
    std::array<int, 3> days{};
};
CalendarDays OtherCalendarDays(char calendar, int month, int day, int year);

// The Gregorian years a table covers whole ('I', 'C', 'S'); other calendars cover every year.
struct TableYears {
    int first, last;
};
TableYears CalendarTableYears(char calendar);
bool IsTableCalendar(char calendar);
// The months of a calendar: 12, 13 for the Hebrew, 24 solar terms; 0 for an unknown letter.
int CalendarMonths(char calendar);

}  // namespace zelo
