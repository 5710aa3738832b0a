/*
 * Tests the vacation planner from the check of its inputs to the number of vacations shown. The
 * planner tests share one helper that fills a day table from the start year, collects the
 * candidates of the period, orders them and writes each as text, so a failure there can come from
 * any of these steps. Mode 1 takes the day count as calendar days, mode 2 as vacation days to
 * spend. Ordering and the cut of the shown list are also tested alone, on hand-made candidates.
 */
#include <gtest/gtest.h>

#include "base/cp437.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "calc/holiday_fixture.h"
#include "calc/vacation_plan.h"

namespace zelo {
namespace {

// Several checks can fail at once: 12 days within 01.03. to 10.03. break both the minimum length
// and the day count, and the day count is reported. 01.12.1992 to 15.02.1994 is only 441 days long
// but reaches a third calendar year. An empty text means accepted.
TEST(PlannerChecksTest, LaterFailingCheckGivesTheMessage) {
    struct Case {
        int dayCount;
        const char* start;
        const char* end;
        std::string_view message;
    } cases[] = {
        {5, "01.03.1992", "10.03.1992", "Zeitraum zu klein - mindestens 10 Tage"},
        {0, "10.03.1992", "01.03.1992", "Eingabefehler"},
        {5, "10.03.1992", "01.03.1992", "Anzahl Tage ist größer als gewählter Zeitraum"_cp},  // end first
        {20, "01.03.1992", "16.03.1992", "Anzahl Tage ist größer als gewählter Zeitraum"_cp},
        {11, "01.01.1992", "21.12.1993", "Zeitraum zu groß - maximal 730 Tage"_cp},
        {0, "01.03.1992", "10.03.1992", "Eingabefehler"},
        {0, "01.03.1992", "31.03.1992", "Eingabefehler"},
        {5, "01.12.1992", "15.02.1994", "Eingabefehler"},
        {12, "01.03.1992", "10.03.1992", "Anzahl Tage ist größer als gewählter Zeitraum"_cp},
        {10, "01.03.1992", "11.03.1992", ""},
        {10, "01.01.1992", "21.12.1993", ""},  // 720 + 10 = 730
        {5, "01.03.1992", "31.03.1992", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckPlannerInputs(c.dayCount, c.start, c.end), c.message)
            << c.dayCount << " " << c.start << " " << c.end;
}

class PlannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings = Settings{};
        runState = RunState{};
    }
    // Start, end, days off and vacation days of each ordered candidate.
    std::vector<std::string> Plan(const char* start, const char* end, int mode, int dayCount) {
        // The table must come first: positions and the dates written below are read from it.
        BuildPeriodTable(table_, SplitDate(start).year, rules_);
        std::vector<VacationCandidate> candidates;
        CollectCandidates(table_, PeriodPositions(table_, start, end), mode, dayCount, candidates);
        OrderCandidates(candidates, mode);
        std::vector<std::string> lines;
        for (const auto& c : candidates)
            lines.push_back(VacationStartDate(table_, c) + " " + VacationEndDate(table_, c) + " " +
                            std::to_string(c.daysOff) + " " + std::to_string(c.vacationDays));
        return lines;
    }
    const HolidayRules rules_ = test::FixtureRules();
    PeriodTable table_;
};

TEST_F(PlannerTest, WorkedExampleStartsOnSaturdayThenWednesdays) {
    const std::vector<std::string> expected = {"29.08.1992 06.09.1992 9 5", "02.09.1992 10.09.1992 9 7",
                                               "09.09.1992 17.09.1992 9 7", "16.09.1992 24.09.1992 9 7"};
    // The 31.08. is a Monday, so the first start moves back to Saturday and saves two vacation
    // days. Fewest vacation days come first; the three sevens stay in start order.
    EXPECT_EQ(Plan("31.08.1992", "28.09.1992", 1, 9), expected);
    EXPECT_EQ(table_.firstYear, 1992);
}

TEST_F(PlannerTest, ModeOneCountsTheWeekendAfterAFridayOrSaturday) {
    // 02.09.1992 is a Wednesday: three days end on Friday, four on Saturday.
    EXPECT_EQ(Plan("02.09.1992", "20.09.1992", 1, 3).front(), "02.09.1992 06.09.1992 5 3");
    EXPECT_EQ(Plan("02.09.1992", "20.09.1992", 1, 4).front(), "02.09.1992 06.09.1992 5 3");
}

TEST_F(PlannerTest, StartOnFirstOfJanuaryIsSkippedAndSoAreItsNeighbours) {
    // 01.01.1992 sits at position 1; the next starts lie one day on, until Wednesday 08.01.
    EXPECT_EQ(Plan("01.01.1992", "31.01.1992", 1, 5).front().substr(0, 10), "08.01.1992");
}

TEST_F(PlannerTest, LongPeriodStartsOnlyAtWeekdayHolidays) {
    // Karfreitag 17.04, Ostermontag 20.04 (its Saturday lies one day after Karfreitag),
    // 01.05 and Pfingstmontag 08.06, which moves the start to Saturday 06.06.
    const std::vector<std::string> expected = {"17.04.1992 23.04.1992 7 3", "01.05.1992 06.05.1992 6 3",
                                               "06.06.1992 11.06.1992 6 3"};
    // Friday to Monday cost nothing after Karfreitag, then Tuesday to Thursday use the three days:
    // seven days off.
    EXPECT_EQ(Plan("01.03.1992", "30.06.1992", 2, 3), expected);
}

TEST_F(PlannerTest, ModeTwoWalksPastTheTwoYearsAndKeepsStartOrderOnEqualKeys) {
    const std::vector<std::string> expected = {"25.12.1991 05.01.1992 12 5", "17.04.1992 27.04.1992 11 5",
                                               "25.12.1992 04.01.1993 11 5", "01.05.1992 10.05.1992 10 5",
                                               "06.06.1992 15.06.1992 10 5", "01.01.1992 08.01.1992 8 5"};
    // From 25.12.1991 the five vacation days are 27.12., 30.12., 31.12., 02.01. and 03.01.; the
    // weekend behind them still counts, which gives 12 days off.
    EXPECT_EQ(Plan("01.10.1991", "31.12.1992", 2, 5), expected);
}

// This period of 60 days may start on an ordinary working day, while the 80 days in the next test
// yield no start without a weekday holiday.
TEST_F(PlannerTest, WalkAcrossTheEndOfTheFirstYear) {
    // Best start Wednesday 23.12.1992; Neujahr 1993 comes from the second year's table.
    EXPECT_EQ(Plan("01.11.1992", "31.12.1992", 2, 8).front(), "23.12.1992 05.01.1993 14 8");
}

TEST_F(PlannerTest, LastYearOfTheRangeReachesIntoTheYearAfter) {
    // 25.12.2099 is a Friday; five vacation days from it end in January 2100.
    EXPECT_EQ(Plan("01.10.2099", "20.12.2099", 2, 8).size(), 0u);  // no weekday holiday in it
    EXPECT_EQ(Plan("01.10.2099", "31.12.2099", 2, 5).front(), "25.12.2099 04.01.2100 11 5");  // Neujahr 2100 counts
    // The table spans three years, and 2100 is no leap year.
    EXPECT_EQ(table_.length, 365 + 365 + 365);
}

TEST(ShownVacationsTest, SixAtMostAndCutAfterADropOfTwo) {
    const auto shown = [](std::vector<int> daysOff) {
        std::vector<VacationCandidate> candidates;
        for (int d : daysOff) candidates.push_back({d, 0, 0});
        return ShownVacationCount(candidates);
    };
    EXPECT_EQ(shown({}), 0);
    EXPECT_EQ(shown({5}), 1);
    EXPECT_EQ(shown({9, 9, 7, 7, 6}), 3);  // the line of the drop is still shown
    // Neighbours are compared, not the first entry: each step here drops by one, so only the limit
    // of six cuts.
    EXPECT_EQ(shown({10, 9, 8, 7, 6, 5, 4}), 6);
    EXPECT_EQ(shown({9, 9, 9}), 3);
    EXPECT_EQ(shown({5, 7, 5, 4}), 3);  // a rise does not count as a drop
}

// Mode 1 sorts by vacation days alone, fewest first, so 9 days off stay ahead of 11 at seven
// vacation days. Mode 2 sorts by days off alone, most first.
TEST(OrderCandidatesTest, EqualKeysKeepStartOrder) {
    std::vector<VacationCandidate> list = {{9, 1, 7}, {11, 2, 5}, {9, 3, 5}, {11, 4, 7}};
    OrderCandidates(list, 1);
    EXPECT_EQ((std::vector<int>{list[0].startPos, list[1].startPos, list[2].startPos, list[3].startPos}),
              (std::vector<int>{2, 3, 1, 4}));
    // Sorting works in place, so the start order has to be restored.
    list = {{9, 1, 7}, {11, 2, 5}, {9, 3, 5}, {11, 4, 7}};
    OrderCandidates(list, 2);
    EXPECT_EQ((std::vector<int>{list[0].startPos, list[1].startPos, list[2].startPos, list[3].startPos}),
              (std::vector<int>{2, 4, 1, 3}));
}

}  // namespace
}  // namespace zelo
