// A year's payment schedule from a file of 100 payments: reading the entries and expanding
// them into the sorted lines of the year, as a change of the shown year does; with the
// next year as well, as the next payments seen from November and December need it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/files.h"
#include "calc/due_dates.h"
#include "calendar/holiday_file.h"
#include "calendar/holidays.h"
#include "editors/due_date_file.h"

namespace {

using namespace zelo;

// Monthly, quarterly, five-monthly and yearly payments on days spread over the month.
std::string Payments(int count) {
    const char* periods[] = {"1M", "3M", "5M", "J"};
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        const int day = 1 + i % 28, month = 1 + i % 12;
        bytes += "\"" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "." + (month < 10 ? "0" : "") +
                 std::to_string(month) + ".2020\",\"" + periods[i % 4] + "\",\"MIE\",\"" + std::to_string(10 + i) +
                 ",00\",\"Zahlung " + std::to_string(i) + "\"\r\n";
    }
    return bytes + "\"ENDE\"\r\n";
}
std::string HundredPayments() { return Payments(100); }

// Expanding alone, from entries already read: how the sort grows from 10 to 100 payments.
void BM_ExpandPayments(benchmark::State& state) {
    const std::vector<DueDateEntry> entries = ReadDueDateEntries(Payments(static_cast<int>(state.range(0))));
    std::vector<std::string> list;
    std::array<int, 13> bounds{};
    for (auto _ : state) {
        ExpandDueDates(entries, 2026, list, bounds);
        benchmark::DoNotOptimize(bounds[12]);
    }
    state.counters["lines"] = static_cast<double>(list.size());
}
BENCHMARK(BM_ExpandPayments)->Arg(10)->Arg(100);

void BM_ScheduleOfAYear(benchmark::State& state) {
    const std::string bytes = HundredPayments();
    const bool nextYear = state.range(0) == 1;
    std::vector<std::string> list, next;
    std::array<int, 13> bounds{}, nextBounds{};
    for (auto _ : state) {
        const std::vector<DueDateEntry> entries = ReadDueDateEntries(bytes);
        ExpandDueDates(entries, 2026, list, bounds);
        if (nextYear) ExpandDueDates(entries, 2027, next, nextBounds);
        benchmark::DoNotOptimize(bounds[12]);
    }
    state.counters["lines"] = static_cast<double>(list.size());
}
BENCHMARK(BM_ScheduleOfAYear)->Arg(0)->Arg(1);

// The same year on pay days (F8), with Bavaria's holidays: the previous year's December
// expanded too, every line moved to its working day and the list sorted again. The days off
// are worked out once per year and kept, as on the screen.
void BM_ScheduleOnPayDays(benchmark::State& state) {
    const std::string bytes = HundredPayments();
    const auto rules = ReadWholeFile(std::string(ZELO_BENCH_DATA) + "/holidays/FEIERTAG.BY");
    if (!rules) {
        state.SkipWithError("no holiday file");
        return;
    }
    HolidayRules bavaria;
    ParseHolidayRules(*rules, bavaria);
    ForgetDaysOff();
    std::vector<std::string> list, previous;
    std::array<int, 13> bounds{}, previousBounds{};
    std::vector<bool> moved;
    for (auto _ : state) {
        const std::vector<DueDateEntry> entries = ReadDueDateEntries(bytes);
        ExpandDueDates(entries, 2026, list, bounds);
        ExpandDueDates(entries, 2025, previous, previousBounds);
        ToPayDays(list, bounds, moved, 2026, previous, bavaria);
        benchmark::DoNotOptimize(bounds[12]);
    }
    state.counters["lines"] = static_cast<double>(list.size());
}
BENCHMARK(BM_ScheduleOnPayDays);

}  // namespace

namespace {
void BM_ReadHundredPayments(benchmark::State& state) {
    const std::string bytes = HundredPayments();
    for (auto _ : state) benchmark::DoNotOptimize(ReadDueDateEntries(bytes).size());
}
BENCHMARK(BM_ReadHundredPayments);
}  // namespace
