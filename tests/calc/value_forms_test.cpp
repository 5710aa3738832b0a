// The calculations on given rules: a year built at once equals its three steps, built again
// into a used value as well, and the calculations count with the rules they are given.
#include <gtest/gtest.h>

#include "base/run_state.h"
#include "base/settings.h"
#include "calc/day_counting.h"
#include "calc/due_dates.h"
#include "calc/holiday_fixture.h"
#include "calc/vacation_plan.h"

namespace zelo {
namespace {

class ValueForms : public ::testing::Test {
protected:
    void SetUp() override {
        settings = Settings{};
        runState = RunState{};
        ParseHolidayRules(test::FixtureHolidays, rules_);
    }
    HolidayRules rules_;
};

TEST_F(ValueForms, YearFromRulesEqualsItsSteps) {
    YearHolidays reused = BuildYear(2024, rules_);  // a leap year's texts before every other year
    for (int year : {1992, 1993, 2000, 2099}) {
        const YearHolidays built = BuildYear(year, rules_);
        EXPECT_EQ(built.year, year);
        YearDays days{};  // entry 0 is never written
        HolidayListTable list;
        MonthStatisticsTable statistics;
        FillYearDays(year, days);
        ResolveHolidays(year, rules_, days, &list);
        CountMonthStatistics(year, days, statistics);
        BuildYearInto(year, rules_, reused);
        for (const YearHolidays* value : {&built, static_cast<const YearHolidays*>(&reused)}) {
            EXPECT_EQ(value->days, days) << year;
            ASSERT_EQ(value->holidays.count, list.count) << year;
            for (int i = 1; i <= list.count; ++i) {
                const std::size_t k = static_cast<std::size_t>(i);
                EXPECT_EQ(value->holidays.entries[k].holidayName, list.entries[k].holidayName);
                EXPECT_EQ(value->holidays.entries[k].holidayDateText, list.entries[k].holidayDateText);
                EXPECT_EQ(value->holidays.entries[k].dayNumber, list.entries[k].dayNumber);
            }
            EXPECT_EQ(value->statistics.yearWorkingDays, statistics.yearWorkingDays) << year;
            EXPECT_EQ(value->statistics.weekdayHolidays, statistics.weekdayHolidays) << year;
        }
    }
    EXPECT_EQ(BuildYear(1992, rules_).statistics.yearWeekdayHolidays, 6);
    EXPECT_EQ(BuildYear(1992, HolidayRules{}).statistics.yearWorkingDays, 262);
}

TEST_F(ValueForms, CalculationsTakeTheirRules) {
    YearTablePair tables;
    const PeriodCount year = CountPeriod("01.01.1992", "31.12.1992", tables, rules_);
    EXPECT_EQ(year.holidays, 6);
    EXPECT_EQ(year.workingDays, 256);
    EXPECT_EQ(tables.lastFilled, 1992);

    YearTablePair walkTables;
    const WorkingDayWalk walk = WalkWorkingDays("16.04.1992", 1, 2, walkTables, rules_);
    EXPECT_EQ(walk.date, "21.04.1992");  // over Karfreitag, the weekend and Ostermontag
    EXPECT_EQ(walk.holidays, 2);

    PeriodTable table;
    BuildPeriodTable(table, 1992, rules_);
    EXPECT_EQ(table.entries[static_cast<std::size_t>(DayOfYear("17.04.1992"))], -5);  // Karfreitag
    EXPECT_EQ(table.entries[static_cast<std::size_t>(366 + DayOfYear("09.04.1993"))], -5);

    const PayDay pay = PayDayOf(17, 4, 1992, rules_);
    EXPECT_EQ(pay.day, 21);
    EXPECT_TRUE(pay.moved);
    EXPECT_FALSE(PayDayOf(17, 4, 1992, HolidayRules{}).moved);  // other rules, other days off
}

}  // namespace
}  // namespace zelo
