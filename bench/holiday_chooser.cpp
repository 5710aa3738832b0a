// The holiday file chooser with every country: from the call to the drawn list of all
// countries (the first menu, "Andere Länder", the sorted list), on a headless screen; and the
// one reading of the index that the first list of a run costs besides.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/holiday_chooser.h"
#include "base/files.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "calendar/holiday_regions.h"
#include "ui/backend.h"
#include "ui/keys.h"

namespace {

using namespace zelo;

// Up and Enter in the first menu; the list's first wait for a key ends the iteration.
class ToTheList : public ScreenBackend {
public:
    int PollKey() override { return -1; }
    int WaitKey() override {
        static constexpr int Keys[] = {KeyUp, KeyEnter};
        if (next_ == 2) {
            next_ = 0;
            throw ScriptExhausted{};
        }
        return Keys[next_++];
    }
    void Beep() override {}
    void Refresh() override {}
    int ColorCount() const override { return 16; }

private:
    int next_ = 0;
};

void BM_ChooserFirstFrameOfAllCountries(benchmark::State& state) {
    settings = Settings{};
    runState = RunState{};
    settings.colorDisplay = true;
    SetBackend(std::make_unique<ToTheList>());
    for (auto _ : state) {
        try {
            ChooseHolidayRegion();
        } catch (const ScriptExhausted&) {}
    }
    SetBackend(nullptr);
    state.SetLabel(std::to_string(WorldHolidayRegions().size()) + " entries in the index");
}
BENCHMARK(BM_ChooserFirstFrameOfAllCountries)->Unit(benchmark::kMicrosecond);

void BM_ReadRegionIndex(benchmark::State& state) {
    const auto bytes = ReadWholeFile(FindResourceFile(std::string(RegionIndexFile)));
    if (!bytes) {
        state.SkipWithError("the index is not installed");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(ReadRegionIndex(*bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes->size()));
}
BENCHMARK(BM_ReadRegionIndex)->Unit(benchmark::kMicrosecond);

}  // namespace
