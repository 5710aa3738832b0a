// Start-up to the drawn main menu, and one key in a menu, without the terminal.
#include <benchmark/benchmark.h>

#include "app/program.h"
#include "base/settings.h"
#include "ui/toolkit.h"

namespace zelo {
namespace {

void BM_StartToMainMenu(benchmark::State& state) {
    char name[] = "zelo";
    char* argv[] = {name, nullptr};
    for (auto _ : state) {
        SetBackend(nullptr);
        try {
            RunProgram(1, argv, nullptr);  // the empty key script stops it in the main menu
        } catch (const ScriptExhausted&) {}
        benchmark::DoNotOptimize(Video().Bytes());
    }
}
BENCHMARK(BM_StartToMainMenu);

void BM_MenuKey(benchmark::State& state) {
    MenuTexts entries{""};
    MenuTexts helps{""};
    for (int i = 1; i <= 9; ++i) {
        entries.push_back(" Eintrag " + std::to_string(i) + "       ");
        helps.push_back(std::to_string(i));
    }
    constexpr int Keys = 100;
    for (auto _ : state) {
        SetBackend(nullptr);
        for (int i = 0; i < Keys; ++i) Headless()->Type(KeyDown);
        Headless()->Type(KeyEsc);
        int choice = 1;
        SelectFromMenu({.row = 14, .column = 7, .frameSet = FrameDouble}, 9, entries, helps, choice);
    }
    state.SetItemsProcessed(state.iterations() * (Keys + 1));
}
BENCHMARK(BM_MenuKey);

}  // namespace
}  // namespace zelo
