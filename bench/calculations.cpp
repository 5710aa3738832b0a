// The working-day calculations and the vacation planner over two years, with a full rule
// table: what one confirmed input costs.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/settings.h"
#include "calc/day_counting.h"
#include "calc/vacation_plan.h"
#include "calendar/holiday_file.h"
#include "calendar/holidays.h"
#include "thirty_rules.h"

namespace {

using namespace zelo;

using bench::ThirtyRules;

// 999 working days run into the end of the two-year window. fill: the two year tables are
// built anew each time (a new year or direction) or reused (the same year again).
void WalkBenchmark(benchmark::State& state, const char* date, int direction) {
    const HolidayRules rules = ThirtyRules(state);
    const bool fill = state.range(0) == 1;
    YearTablePair tables;
    for (auto _ : state) {
        if (fill) EmptyYearTables(tables);
        WorkingDayWalk walk = WalkWorkingDays(date, direction, 999, tables, rules);
        benchmark::DoNotOptimize(walk);
    }
}

void BM_WorkingDaysForward999(benchmark::State& state) { WalkBenchmark(state, "01.01.1992", 1); }
void BM_WorkingDaysBackward999(benchmark::State& state) { WalkBenchmark(state, "31.12.1993", 2); }
BENCHMARK(BM_WorkingDaysForward999)->Arg(0)->Arg(1);
BENCHMARK(BM_WorkingDaysBackward999)->Arg(0)->Arg(1);

void BM_WorkingDaysOfTwoYears(benchmark::State& state) {
    const HolidayRules rules = ThirtyRules(state);
    YearTablePair tables;
    for (auto _ : state) {
        EmptyYearTables(tables);
        PeriodCount count = CountPeriod("01.01.1992", "31.12.1993", tables, rules);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_WorkingDaysOfTwoYears);

// One calculation of the planner after the inputs: the day table of three years, the
// candidates, their order and the shown lines, over 01.01.1992 to 31.12.1993.
void BM_VacationPlanner(benchmark::State& state) {
    const HolidayRules rules = ThirtyRules(state);
    const int mode = static_cast<int>(state.range(0));
    const int dayCount = mode == 1 ? 9 : 10;
    PeriodTable table;
    std::vector<VacationCandidate> candidates;
    candidates.reserve(PeriodTable::Capacity);
    for (auto _ : state) {
        BuildPeriodTable(table, 1992, rules);
        const PlanPeriod period = PeriodPositions(table, "01.01.1992", "31.12.1993");
        CollectCandidates(table, period, mode, dayCount, candidates);
        OrderCandidates(candidates, mode);
        benchmark::DoNotOptimize(ShownVacationCount(candidates));
    }
    state.counters["candidates"] = static_cast<double>(candidates.size());
}
BENCHMARK(BM_VacationPlanner)->Arg(1)->Arg(2);

// The same two-year period with every weekday as a start (what a period under 61 days
// does), to show the search itself at its largest.
void BM_VacationSearchEveryWeekday(benchmark::State& state) {
    const HolidayRules rules = ThirtyRules(state);
    const int mode = static_cast<int>(state.range(0));
    PeriodTable table;
    BuildPeriodTable(table, 1992, rules);
    PlanPeriod period = PeriodPositions(table, "01.01.1992", "31.12.1993");
    period.everyWeekday = true;
    std::vector<VacationCandidate> candidates;
    candidates.reserve(PeriodTable::Capacity);
    for (auto _ : state) {
        CollectCandidates(table, period, mode, 20, candidates);
        OrderCandidates(candidates, mode);
        benchmark::DoNotOptimize(ShownVacationCount(candidates));
    }
    state.counters["candidates"] = static_cast<double>(candidates.size());
}
BENCHMARK(BM_VacationSearchEveryWeekday)->Arg(1)->Arg(2);

}  // namespace
