// Rebuilding the holiday state of a year from a full rule table, as a change of year does.
#include <benchmark/benchmark.h>

#include "base/settings.h"
#include "thirty_rules.h"
#include "calendar/holiday_file.h"
#include "calendar/holidays.h"

namespace {

using namespace zelo;

void BM_RebuildYear(benchmark::State& state) {
    bench::LoadThirtyRules(state);
    int year = 1901;
    for (auto _ : state) {
        settings.SelectedYear = year;
        BuildYearDayTable();
        BuildHolidayList();
        ComputeMonthStatistics();
        benchmark::DoNotOptimize(MonthStatistics.yearWorkingDays);
        year = year == 2099 ? 1901 : year + 1;
    }
}
BENCHMARK(BM_RebuildYear);

}  // namespace

