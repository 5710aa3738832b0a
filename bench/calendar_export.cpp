// The calendar export of 1901-2099 with a full FAELLIG.DAT (4,000 payments): monthly ones,
// which become one series each, or five-monthly ones, which are an event for every due date.
// The output is handed on as it is made; the counters say how much and in what pieces.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli.h"

namespace {

using namespace zelo;

// A working directory of its own with FAELLIG.DAT of 4,000 entries of the period.
void FullDueDateFile(const char* period) {
    static std::string dir;
    if (dir.empty()) {
        char name[] = "/tmp/zelo-bench-XXXXXX";
        if (::mkdtemp(name) == nullptr) return;
        dir = name;
    }
    if (::chdir(dir.c_str()) != 0) return;
    std::string bytes;
    for (int i = 0; i < 4000; ++i)
        bytes += "\"" + std::string(i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1) + ".01.1990\",\"" + period +
                 "\",\"MIE\",\"1250,00\",\"Zahlung " + std::to_string(i) + "\"\r\n";
    bytes += "\"ENDE\"\r\n";
    std::string rules = "\"Neujahr\",\"F\",\"1\",\" 1\"\r\n\"Karfreitag\",\"O\",\"-2\",\"FR\"\r\n"
                              "\"Ostermontag\",\"O\",\"1\",\"MO\"\r\n\"1. Weihnachtstag\",\"F\",\"25\",\"12\"\r\n"
                              "\"ENDE\"\r\n";
    for (const auto& [name, content] : {std::pair{"FAELLIG.DAT", &bytes}, std::pair{"FEIERTAG.DAT", &rules}}) {
        if (std::FILE* f = std::fopen(name, "wb")) {
            std::fwrite(content->data(), 1, content->size(), f);
            std::fclose(f);
        }
    }
}

void BM_ExportAllYears(benchmark::State& state) {
    FullDueDateFile(state.range(0) == 1 ? "1M" : "5M");
    std::size_t bytes = 0;
    std::size_t largest = 0;
    const cli::OutputSink sink = [&](std::string_view piece) {
        bytes += piece.size();
        largest = std::max(largest, piece.size());
        return true;
    };
    const std::vector<std::string> args = {"ics", "--jahre", "1901-2099"};
    for (auto _ : state) {
        bytes = 0;
        const cli::CommandResult result = cli::RunCommand(args, {}, sink);
        if (result.status != 0) state.SkipWithError(result.err.c_str());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["largest piece"] = static_cast<double>(largest);
}
BENCHMARK(BM_ExportAllYears)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
