#include "calendar/other_calendars.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calendar/date_values.h"
#include "calendar/holidays.h"

namespace zelo {
namespace {

std::string MonthDay(int dayNumber) {
    const DateParts d = CivilFromDayNumber(dayNumber);
    char text[8];
    std::snprintf(text, sizeof text, "%02d-%02d", d.month % 100, d.day % 100);
    return text;
}

// Every day of 1901-2099 to the Hebrew and the Persian calendar and back; the months follow
// each other without a gap and every year has a length its calendar allows.
TEST(OtherCalendars, HebrewAndPersianRoundTripEveryDay) {
    for (int n = DayNumber(1, 1, MinYear); n <= LastDayNumber; ++n) {
        const OtherDate h = HebrewFromDayNumber(n);
        ASSERT_GE(h.day, 1) << n;
        ASSERT_LE(h.day, HebrewMonthLength(h.month, h.year)) << n;
        ASSERT_EQ(HebrewDayNumber(h.day, h.month, h.year), n) << n;
        const OtherDate p = PersianFromDayNumber(n);
        ASSERT_GE(p.day, 1) << n;
        ASSERT_LE(p.day, PersianMonthLength(p.month, p.year)) << n;
        ASSERT_EQ(PersianDayNumber(p.day, p.month, p.year), n) << n;
        // The next day is the next day of the month, or the first of the next month.
        const OtherDate next = HebrewFromDayNumber(n + 1);
        if (next.day != 1) {
            ASSERT_EQ(next.day, h.day + 1) << n;
        }
    }
    for (int year = 5661; year <= 5860; ++year) {
        const int length = HebrewNewYear(year + 1) - HebrewNewYear(year);
        const bool allowed =
            IsHebrewLeapYear(year) ? (length >= 383 && length <= 385) : (length >= 353 && length <= 355);
        EXPECT_TRUE(allowed) << year << " " << length;
        // Rosh Hashana never on Sunday, Wednesday or Friday.
        const int weekday = WeekdayIndex(DateFromDayNumber(HebrewNewYear(year)));
        EXPECT_TRUE(weekday != 6 && weekday != 2 && weekday != 4) << year;
    }
    for (int year = 1280; year <= 1478; ++year) {
        const int length = PersianNewYear(year + 1) - PersianNewYear(year);
        EXPECT_TRUE(length == 365 || length == 366) << year;
        EXPECT_EQ(length == 366, PersianMonthLength(12, year) == 30) << year;
    }
}

// A rule's days of a Gregorian year are the days of the calendar's own dates in that year.
TEST(OtherCalendars, TheDaysOfAYearAreThoseOfTheCalendarsDates) {
    for (int year = MinYear; year <= MaxYear; ++year) {
        const int first = DayNumber(1, 1, year), last = DayNumber(31, 12, year);
        for (int month = 1; month <= 13; ++month) {
            for (int day : {-29, 0, 1, 10, 29, 30}) {
                std::vector<int> hebrew, persian;
                for (int h = year + 3760; h <= year + 3761; ++h) {
                    const int m = month == 13 && !IsHebrewLeapYear(h) ? 12 : month;
                    const int n = HebrewDayNumber(day, m, h);
                    if (day <= HebrewMonthLength(m, h) && n >= first && n <= last) hebrew.push_back(n);
                }
                for (int p = year - 622; month <= 12 && p <= year - 621; ++p) {
                    const int n = PersianDayNumber(day, month, p);
                    if (day <= PersianMonthLength(month, p) && n >= first && n <= last) persian.push_back(n);
                }
                const CalendarDays h = OtherCalendarDays('H', month, day, year);
                const CalendarDays p = OtherCalendarDays('P', month, day, year);
                ASSERT_EQ(std::vector<int>(h.days.begin(), h.days.begin() + h.count), hebrew) << year << " " << month;
                ASSERT_EQ(std::vector<int>(p.days.begin(), p.days.begin() + p.count), persian) << year << " " << month;
            }
        }
    }
}

TEST(OtherCalendars, KnownDates) {
    EXPECT_EQ(DateFromDayNumber(HebrewNewYear(5788)), "02.10.2027");
    EXPECT_EQ(DateFromDayNumber(HebrewDayNumber(10, 7, 5785)), "12.10.2024");  // Yom Kippur
    EXPECT_EQ(DateFromDayNumber(HebrewNewYear(5661)), "24.09.1900");
    EXPECT_EQ(DateFromDayNumber(PersianNewYear(1406)), "21.03.2027");
    EXPECT_EQ(DateFromDayNumber(PersianNewYear(1403)), "20.03.2024");
    EXPECT_EQ(DateFromDayNumber(PersianNewYear(1300)), "21.03.1921");
    EXPECT_EQ(DateFromDayNumber(OrthodoxEasterSunday(2024)), "05.05.2024");
    EXPECT_EQ(DateFromDayNumber(OrthodoxEasterSunday(1901)), "14.04.1901");
    EXPECT_EQ(DateFromDayNumber(OrthodoxEasterSunday(2099)), "12.04.2099");
}

// Nowruz and Passover of every year against calendar_reference.py, which works them out by
// other means (the March equinox by Meeus's series and Iran's noon rule; Gauss's formula).
TEST(OtherCalendars, NowruzAndPassoverAgreeWithAnIndependentReckoning) {
    FILE* pipe = popen("/usr/bin/python3 " ZELO_TEST_SOURCE_DIR "/calendar/calendar_reference.py", "r");
    ASSERT_NE(pipe, nullptr);
    int year = 0, lines = 0, undecided = 0;
    char nowruz[8], passover[8];
    while (std::fscanf(pipe, "%d %7s %7s", &year, nowruz, passover) == 3) {
        ++lines;
        if (std::string(nowruz) == "*") {
            ++undecided;
            EXPECT_EQ(MonthDay(PersianNewYear(year - 621)).substr(0, 4), "03-2") << year;
        } else {
            EXPECT_EQ(MonthDay(PersianNewYear(year - 621)), nowruz) << year;
        }
        EXPECT_EQ(MonthDay(HebrewDayNumber(15, 1, year + 3760)), passover) << year;
    }
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(lines, MaxYear - MinYear + 1);
    EXPECT_LE(undecided, 1);  // 1930, 18 seconds after noon
}

}  // namespace
}  // namespace zelo
