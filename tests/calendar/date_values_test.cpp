#include "calendar/date_values.h"

#include <chrono>

#include <gtest/gtest.h>

#include "base/clock.h"

namespace zelo {
namespace {

using namespace std::chrono;

static_assert(DayNumber("01.01.1901") == 1);
static_assert(DayNumber("01.01.1902") == 366);
static_assert(DayNumber("01.01.1904") == 1096);
static_assert(DayNumber("31.12.2099") == 72684);
static_assert(DayNumber("31.12.1900") == 0);
static_assert(DateFromDayNumber(0) == "00.01.1901");
static_assert(DateFromDayNumber(72684) == "31.12.2099");

class TodayFixed : public ::testing::Test {
protected:
    void SetUp() override { SetTodayForTesting({15, 6, 1993}); }
    void TearDown() override { SetTodayForTesting({0, 0, 0}); }
};

TEST_F(TodayFixed, NormalizeDateInputRepairsTypedDates) {
    struct Case {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"", "15.06.1993"},
        {"          ", "15.06.1993"},
        {"1.1.1850", "01.01.1901"},
        {"1.1.2150", "01.01.2099"},
        {"32.13.93", "31.12.1993"},
        {"0.1.1901", "00.01.1901"},
        {"31.02.1993", "03.03.1993"},
        {"31.04.1993", "01.05.1993"},
        {"00.03.1993", "28.02.1993"},
        {"29.02.1993", "01.03.1993"},
        {"29.02.1992", "29.02.1992"},
        {"5", "05.01.1993"},
        {"5.3", "05.01.1993"},
        {"5.3.", "05.03.1993"},
        {"5.3.9", "05.03.1993"},       // a one-digit year means the current year
        {"5.3.199", "05.03.1993"},     // so does a three-digit one
        {"05.03.02", "05.03.1902"},    // two digits take the current century
        {" 5. 3.1994", "05.03.1994"},  // a leading blank becomes a zero
        {"24.12.1993  ", "24.12.1993"},
        {"40", "31.01.1993"},
        {"7.5.1993", "07.05.1993"},
        {"1.1.199999", "01.01.2099"},  // five digits: by value, clamped
        {"1.1.19ab", "01.01.1901"},    // letters in the year: by value, clamped
        {"005.3.1993", "05.03.1993"},  // a three-character day is read by its value
        {"-5.1.1901", "01.01.1901"},   // nothing before the first day to count back into
        {"abc", "31.12.1992"},         // no number: day 0 of January
    };
    for (const Case& c : cases) EXPECT_EQ(NormalizeDateInput(c.typed), c.expected) << '"' << c.typed << '"';
}

TEST(DateValues, DayOrMonthZeroIsNoDate) {
    struct Case {
        const char* typed;
        bool refused;
    } cases[] = {
        {"00.00.0000", true}, {"0.1.1901", true},  {"00.03.1993", true},  {"5.0.2026", true},
        {"0", true},          {"abc", true},       {",5.3.1993", true},   {"", false},
        {"   ", false},       {"5", false},        {"5.3", false},         // no month: January
        {"5..2026", false},   {"1.1.2026", false}, {"31.02.1993", false},  // counts on, as before
    };
    for (const Case& c : cases) EXPECT_EQ(IsZeroDayOrMonth(c.typed), c.refused) << '"' << c.typed << '"';
}

TEST_F(TodayFixed, TwoDigitYearsFollowTheCurrentCentury) {
    SetTodayForTesting({1, 1, 2026});
    EXPECT_EQ(NormalizeDateInput("1.2.30"), "01.02.2030");
    EXPECT_EQ(NormalizeDateInput("32.13.93"), "31.12.2093");
    EXPECT_EQ(TodayText(), "01.01.2026");
}

TEST(DateValues, DayNumbersRunWithoutGapsAndRoundTrip) {
    const sys_days first = sys_days{1901y / January / 1};
    for (int n = 1; n <= LastDayNumber; ++n) {
        const year_month_day ymd{first + days{n - 1}};
        const DateText text = MakeDateText(static_cast<int>(unsigned(ymd.day())),
                                           static_cast<int>(unsigned(ymd.month())), static_cast<int>(ymd.year()));
        ASSERT_EQ(DayNumber(text), n) << text;
        ASSERT_EQ(DateFromDayNumber(n), text) << n;
        ASSERT_EQ(DayOfYear(text), (sys_days{ymd} - sys_days{ymd.year() / January / 1}).count() + 1) << text;
        ASSERT_EQ(WeekdayIndex(text), static_cast<int>(weekday{sys_days{ymd}}.iso_encoding()) - 1) << text;
    }
}

TEST(DateValues, FixedCases) {
    EXPECT_EQ(DayOfYear("31.12.1992"), 366);
    EXPECT_EQ(DayOfYear("31.12.1993"), 365);
    EXPECT_EQ(DayOfYear("29.02.1992"), 60);
    EXPECT_EQ(DayOfYear("01.03.1992"), 61);
    EXPECT_EQ(DayNumber("01.03.1992") - DayNumber("28.02.1992"), 2);
    EXPECT_EQ(DaysBetween("01.03.1992", "28.02.1992"), 2);
    EXPECT_EQ(DaysBetween("28.02.1992", "01.03.1992"), 2);
    EXPECT_EQ(DaysBetween("03.10.1991", "03.10.1991"), 0);
    EXPECT_EQ(WeekdayIndex("01.01.1901"), 1);
    EXPECT_EQ(WeekdayIndex("01.01.2000"), 5);
    EXPECT_EQ(WeekdayIndex("01.01.1980"), 1);
    EXPECT_EQ(WeekdayName("11.04.1993"), "Sonntag");
    EXPECT_EQ(DateKey("03.10.1991"), "19911003");
    EXPECT_LT(DateKey("02.10.1991"), DateKey("03.10.1991"));
    EXPECT_LT(DateKey("03.10.1991"), DateKey("04.10.1991"));
    EXPECT_LT(DateKey("31.12.1990"), DateKey("01.01.1991"));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_FALSE(IsLeapYear(2100));
    EXPECT_EQ(MonthNames[3], "M\x84rz");
}

TEST(CalendarWeek, GermanCases) {
    struct Case {
        const char* date;
        int week;
    } cases[] = {
        {"01.01.1993", 53},
        {"04.01.1993", 1},
        {"31.12.1991", 1},
        {"28.12.1992", 53},
        {"31.12.1992", 53},
        {"29.12.2003", 1},
        {"01.01.1901", 1},
        {"31.12.2099", 53},
        {"03.01.2010", 53},
        {"30.12.2025", 1},
        // A Tuesday or Wednesday on 29 or 30 December whose Thursday is still in the old year.
        {"29.12.1992", 53},
        {"29.12.2027", 52},
        {"30.12.2026", 53},
        {"29.12.2026", 53},
        {"30.12.1903", 53},
    };
    for (const Case& c : cases) EXPECT_EQ(CalendarWeek(c.date), c.week) << c.date;
}

int IsoWeek(sys_days day) {
    // The week belongs to the year of its Thursday.
    const sys_days thursday = day - days{weekday{day}.iso_encoding() - 1} + days{3};
    const year_month_day t{thursday};
    return static_cast<int>((thursday - sys_days{t.year() / January / 1}).count() / 7 + 1);
}

TEST(CalendarWeek, EqualsIsoWeekForEveryDate) {
    int lateDecemberOldYear = 0;  // 29 to 31 December, Monday to Wednesday, in week 52 or 53
    for (sys_days day = sys_days{1901y / January / 1}; day <= sys_days{2099y / December / 31}; day += days{1}) {
        const year_month_day ymd{day};
        const int d = static_cast<int>(unsigned(ymd.day())), m = static_cast<int>(unsigned(ymd.month()));
        const int y = static_cast<int>(ymd.year());
        ASSERT_EQ(CalendarWeek(d, m, y), IsoWeek(day)) << MakeDateText(d, m, y);
        if (m == 12 && d >= 29 && weekday{day}.iso_encoding() <= 3 && IsoWeek(day) > 1) ++lateDecemberOldYear;
    }
    EXPECT_EQ(lateDecemberOldYear, 86);  // as python's isocalendar counts them
}

}  // namespace
}  // namespace zelo
