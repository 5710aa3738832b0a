#include <gtest/gtest.h>

#include "base/run_state.h"
#include "base/settings.h"
#include "calc/day_counting.h"
#include "calc/holiday_fixture.h"

namespace zelo {
namespace {

class DayCountingTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings = Settings{};
        runState = RunState{};
    }
    const HolidayRules rules_ = test::FixtureRules();
    YearTablePair tables_;
};

TEST(ClassifyDayTest, WeekendWinsOverHoliday) {
    EXPECT_EQ(ClassifyDay(6), DayKind::Weekend);
    EXPECT_EQ(ClassifyDay(-7), DayKind::Weekend);  // a holiday on a Sunday
    EXPECT_EQ(ClassifyDay(-3), DayKind::Holiday);
    EXPECT_EQ(ClassifyDay(5), DayKind::Working);
}

TEST_F(DayCountingTest, PeriodTable) {
    struct Case {
        const char* start;
        const char* end;
        int weekend, holidays, working, calendar;
    } cases[] = {
        {"01.01.1992", "01.01.1992", 0, 1, 0, 1},
        {"24.12.1992", "02.01.1993", 3, 2, 5, 10},  // across the year end
        {"13.04.1992", "20.04.1992", 2, 2, 4, 8},   // Easter Sunday counts under Sa/So only
        {"01.01.1992", "31.12.1992", 104, 6, 256, 366},
        {"01.03.1993", "31.03.1993", 8, 0, 23, 31},
        {"29.02.1992", "01.03.1992", 2, 0, 0, 2},
        {"31.12.1992", "31.12.1993", 104, 4, 258, 366},
    };
    for (const auto& c : cases) {
        const PeriodCount count = CountPeriod(c.start, c.end, tables_, rules_);
        SCOPED_TRACE(std::string(c.start) + " - " + c.end);
        EXPECT_FALSE(count.rejected);
        EXPECT_EQ(count.weekendDays, c.weekend);
        EXPECT_EQ(count.holidays, c.holidays);
        EXPECT_EQ(count.workingDays, c.working);
        EXPECT_EQ(count.calendarDays, c.calendar);
    }
}

TEST_F(DayCountingTest, RejectedPeriods) {
    for (const auto& [start, end] : {std::pair{"01.01.1991", "01.01.1993"}, std::pair{"01.02.1993", "01.01.1992"},
                                     std::pair{"02.01.1992", "01.01.1992"}, std::pair{"31.12.1992", "30.12.1992"}}) {
        EXPECT_TRUE(CountPeriod(start, end, tables_, rules_).rejected) << start << " - " << end;
    }
}

TEST_F(DayCountingTest, EndYearTableIsRefilledForTheSecondYear) {
    // First a period inside 1993, so the first table holds 1993; the next period starts in
    // 1992 and needs 1993 in the second table.
    EXPECT_EQ(CountPeriod("01.03.1993", "31.03.1993", tables_, rules_).workingDays, 23);
    const PeriodCount across = CountPeriod("24.12.1992", "02.01.1993", tables_, rules_);
    EXPECT_EQ(across.weekendDays, 3);
    EXPECT_EQ(across.holidays, 2);
    EXPECT_EQ(tables_.first.year, 1992);
    EXPECT_EQ(tables_.second.year, 1993);
    EXPECT_EQ(tables_.lastFilled, 1992);
    // Back inside 1993: the first table is refilled, the counts stay right.
    EXPECT_EQ(CountPeriod("01.01.1993", "01.01.1993", tables_, rules_).holidays, 1);
    EXPECT_EQ(CountPeriod("24.12.1992", "02.01.1993", tables_, rules_).holidays, 2);
}

TEST_F(DayCountingTest, WorkingDayWalks) {
    struct Case {
        const char* date;
        int direction, requested;
        const char* reached;
        int working, weekend, holidays, calendar;
    } cases[] = {
        {"07.03.1992", 1, 1, "09.03.1992", 1, 2, 0, 3},  // Saturday start
        {"30.12.1992", 1, 3, "04.01.1993", 3, 2, 1, 6},  // into the next year's table
        {"05.01.1993", 2, 5, "29.12.1992", 5, 2, 1, 8},  // backwards over the year end
        {"03.01.1992", 2, 6, "24.12.1991", 6, 2, 3, 11},
        {"01.01.1992", 1, 999, "30.12.1993", 512, 208, 10, 730},  // leap start: 730 at most
        {"31.12.1993", 2, 999, "01.01.1992", 513, 208, 10, 731},  // 1992 is a leap year: 731
        {"01.01.1991", 1, 999, "31.12.1992", 510, 208, 13, 731},  // window ends with 1992
        {"01.12.2099", 1, 999, "31.12.2099", 22, 8, 1, 31},       // never past 2099
        {"05.01.1901", 2, 999, "01.01.1901", 3, 1, 1, 5},         // never before 1901
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.date) + (c.direction == 1 ? " forwards" : " backwards"));
        const WorkingDayWalk walk = WalkWorkingDays(c.date, c.direction, c.requested, tables_, rules_);
        EXPECT_EQ(walk.date, c.reached);
        EXPECT_EQ(walk.workingDays, c.working);
        EXPECT_EQ(walk.weekendDays, c.weekend);
        EXPECT_EQ(walk.holidays, c.holidays);
        EXPECT_EQ(walk.calendarDays, c.calendar);
    }
}

TEST_F(DayCountingTest, TablesAreReusedOnlyForTheirYearAndDirection) {
    WalkWorkingDays("01.06.1992", 1, 5, tables_, rules_);
    EXPECT_EQ(tables_.first.year, 1992);
    EXPECT_EQ(tables_.second.year, 1993);
    WalkWorkingDays("15.06.1992", 1, 5, tables_, rules_);  // same year and direction: nothing filled
    EXPECT_EQ(tables_.lastFilled, 0);
    // Backwards from 1992 needs 1991 before it; a stale table would count 1992's days.
    const WorkingDayWalk walk = WalkWorkingDays("03.01.1992", 2, 6, tables_, rules_);
    EXPECT_EQ(walk.date, "24.12.1991");
    EXPECT_EQ(walk.holidays, 3);
    EXPECT_EQ(tables_.first.year, 1991);
    EXPECT_EQ(tables_.lastFilled, 1992);  // the year filled last
}

}  // namespace
}  // namespace zelo
