// One key in the monthly calendar, from the key to the drawn cells, on a headless screen.
#include <memory>

#include <benchmark/benchmark.h>

#include "base/clock.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "ui/backend.h"
#include "ui/colors.h"
#include "ui/keys.h"
#include "views/calendar_views.h"

namespace {

using namespace zelo;

// Hands the view a key each time it waits; each wait ends one measured iteration.
class BenchKeys : public ScreenBackend {
public:
    BenchKeys(benchmark::State& state, int first, int second) : state_(state), keys_{first, second} {}
    int PollKey() override { return -1; }
    int WaitKey() override {
        if (!state_.KeepRunning()) throw ScriptExhausted{};
        return keys_[next_++ % 2];
    }
    void Beep() override {}
    void Refresh() override {}
    int ColorCount() const override { return 16; }

private:
    benchmark::State& state_;
    int keys_[2];
    unsigned next_ = 0;
};

void BM_MonthlyViewKey(benchmark::State& state) {
    settings = Settings{};
    runState = RunState{};
    settings.colorDisplay = true;
    SetTodayForTesting({15, 6, 1993});
    const bool year = state.range(0) == 1;
    SetBackend(std::make_unique<BenchKeys>(state, year ? KeyPgDn : KeyDown, year ? KeyPgUp : KeyUp));
    ShownYear shown;
    try {
        MonthlyCalendar(shown);
    } catch (const ScriptExhausted&) {}
    SetBackend(nullptr);
    state.SetLabel(year ? "PgDn/PgUp (new year)" : "Down/Up (same year)");
}
BENCHMARK(BM_MonthlyViewKey)->Arg(0)->Arg(1);

}  // namespace
