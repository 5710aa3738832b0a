// Opening the monthly calendar, from the call to the drawn month, without a month notes file,
// with one of eight days of one or two lines, and with one of 31 full days (each beside the
// holiday file); and a key between two months with notes.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "base/clock.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "ui/backend.h"
#include "ui/keys.h"
#include "views/calendar_views.h"

namespace {

using namespace zelo;
namespace fs = std::filesystem;

// Ends the view at its first wait for a key (opening), or hands it the two keys in turn.
class BenchKeys : public ScreenBackend {
public:
    BenchKeys(benchmark::State& state, bool keys) : state_(state), keys_(keys) {}
    int PollKey() override { return -1; }
    int WaitKey() override {
        if (!keys_ || !state_.KeepRunning()) throw ScriptExhausted{};
        return next_++ % 2 == 0 ? KeyDown : KeyUp;
    }
    void Beep() override {}
    void Refresh() override {}
    int ColorCount() const override { return 16; }

private:
    benchmark::State& state_;
    bool keys_;
    unsigned next_ = 0;
};

// A working directory of its own with the sample holiday file and, when wanted, full notes
// for June and July 1993.
class Directory {
public:
    explicit Directory(int notes) : dir_(fs::temp_directory_path() / ("zelo-bench-notes-" + std::to_string(getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy_file(std::string(ZELO_BENCH_DATA) + "/sample/FEIERTAG.DAT", dir_ / "FEIERTAG.DAT");
        if (notes > 0) {
            for (const char* name : {" 61993.DAT", " 71993.DAT"}) {
                std::ofstream file(dir_ / name, std::ios::binary);
                file << "Notizen\r\nTermine\r\n";
                if (notes == 1) {
                    for (int day = 3; day <= 31; day += 4)
                        file << (day < 10 ? "0" : "") << day << "09:30 Zahnarzt\\Anruf Versicherung\r\n";
                    continue;
                }
                for (int day = 1; day <= 31; ++day)
                    file << (day < 10 ? "0" : "") << day << "09:30 Zahnarzt Dr. Mueller, Hauptstr. 1\\"
                         << "Anruf bei der Versicherung wegen Auto\\Geburtstag von Tante Erna nicht vergessen\r\n";
            }
        }
        previous_ = fs::current_path();
        fs::current_path(dir_);
    }
    ~Directory() {
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }

private:
    fs::path dir_, previous_;
};

void Prepare() {
    settings = Settings{};
    runState = RunState{};
    settings.colorDisplay = true;
    SetTodayForTesting({15, 6, 1993});
}

const char* const Labels[] = {"without notes", "8 days with notes", "31 full days"};

void BM_MonthlyCalendarOpens(benchmark::State& state) {
    const int notes = static_cast<int>(state.range(0));
    const Directory dir(notes);
    Prepare();
    SetBackend(std::make_unique<BenchKeys>(state, false));
    ShownYear shown;  // kept from opening to opening, as the program keeps it
    for (auto _ : state) {
        try {
            MonthlyCalendar(shown);
        } catch (const ScriptExhausted&) {}
    }
    SetBackend(nullptr);
    state.SetLabel(Labels[notes]);
}
BENCHMARK(BM_MonthlyCalendarOpens)->Arg(0)->Arg(1)->Arg(2);

void BM_MonthlyCalendarKey(benchmark::State& state) {
    const int notes = static_cast<int>(state.range(0));
    const Directory dir(notes);
    Prepare();
    SetBackend(std::make_unique<BenchKeys>(state, true));
    ShownYear shown;
    try {
        MonthlyCalendar(shown);
    } catch (const ScriptExhausted&) {}
    SetBackend(nullptr);
    state.SetLabel(std::string("Down/Up, ") + Labels[notes]);
}
BENCHMARK(BM_MonthlyCalendarKey)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
