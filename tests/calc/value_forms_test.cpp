// The calculations on given rules: the same results as the screens' shared state gives,
// and nothing shared read or written.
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
        holidayRuleTable = {};  // the shared table stays empty: only the given rules count
        runState.selectedYear = 1977;
    }
    void TearDown() override { EXPECT_EQ(runState.selectedYear, 1977); }
    HolidayRules rules_;
};

TEST_F(ValueForms, YearFromRulesEqualsTheSharedChain) {
    for (int year : {1992, 1993, 2000, 2099}) {
        const YearHolidays built = BuildYear(year, rules_);
        EXPECT_EQ(built.year, year);
        runState.selectedYear = year;
        holidayRuleTable = rules_;
        BuildYearDayTable();
        BuildHolidayList();
        ComputeMonthStatistics();
        EXPECT_EQ(built.days, yearDayTable) << year;
        ASSERT_EQ(built.holidays.count, holidayList.count) << year;
        for (int i = 1; i <= holidayList.count; ++i) {
            const std::size_t k = static_cast<std::size_t>(i);
            EXPECT_EQ(built.holidays.entries[k].holidayName, holidayList.entries[k].holidayName);
            EXPECT_EQ(built.holidays.entries[k].holidayDateText, holidayList.entries[k].holidayDateText);
            EXPECT_EQ(built.holidays.entries[k].dayNumber, holidayList.entries[k].dayNumber);
        }
        EXPECT_EQ(built.statistics.yearWorkingDays, monthStatistics.yearWorkingDays) << year;
        EXPECT_EQ(built.statistics.weekdayHolidays, monthStatistics.weekdayHolidays) << year;
        holidayRuleTable = {};
        runState.selectedYear = 1977;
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
