// Rebuilding the holiday state of a year from a full rule table, as a change of year does.
#include <benchmark/benchmark.h>

#include "base/run_state.h"
#include "calendar/holiday_file.h"
#include "calendar/holidays.h"
#include "thirty_rules.h"

namespace {

using namespace zelo;

void BM_RebuildYear(benchmark::State& state) {
    bench::LoadThirtyRules(state);
    int year = 1901;
    for (auto _ : state) {
        runState.selectedYear = year;
        BuildYearDayTable();
        BuildHolidayList();
        ComputeMonthStatistics();
        benchmark::DoNotOptimize(monthStatistics.yearWorkingDays);
        year = year == 2099 ? 1901 : year + 1;
    }
}
BENCHMARK(BM_RebuildYear);

// The same as a value, as the commands build their years.
void BM_BuildYearValue(benchmark::State& state) {
    bench::LoadThirtyRules(state);
    const HolidayRules rules = holidayRuleTable;
    YearHolidays built;
    int year = 1901;
    for (auto _ : state) {
        BuildYearInto(year, rules, built);
        benchmark::DoNotOptimize(built.statistics.yearWorkingDays);
        year = year == 2099 ? 1901 : year + 1;
    }
}
BENCHMARK(BM_BuildYearValue);

}  // namespace
