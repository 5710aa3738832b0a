// zelo feiertage YEAR --land CODE --format json as a whole process for the heaviest shipped
// holiday files, beside ncal -y (Debian package ncal; without it the ratio is left out). Both
// run in turn, each to the end of its output and its exit, so that a machine whose speed
// drifts weighs on both alike; the counters give the medians of both and their quotient.
// The files: the German states' heaviest (DE-BY), a few named countries and the largest of
// data/holidays/world by rule count. ZELO_BENCH_BINARY names another build to measure.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "formats/holiday_format.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string Program() {
    const char* other = std::getenv("ZELO_BENCH_BINARY");
    return other != nullptr ? other : ZELO_BINARY;
}

// The processor time of the last child run to its end (user and system), in milliseconds:
// on a busy machine steadier than the time from start to exit.
double lastCpuMs = 0;

// argv run to its end, its output read from a pipe; the milliseconds from the start to its
// exit, -1 when it failed.
double RunToEnd(const std::vector<std::string>& argv) {
    int out[2];
    if (::pipe(out) != 0) return -1;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(out[1]);
    char buffer[65536];
    std::size_t bytes = 0;
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) bytes += static_cast<std::size_t>(n);
    ::close(out[0]);
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    lastCpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && bytes > 0 ? ms : -1;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

int RuleCount(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    static zelo::HolidayRules rules;
    zelo::ParseHolidayRules(bytes, rules);
    return rules.count;
}

void BM_HolidaysBesideNcal(benchmark::State& state, const std::string& code, int rules) {
    const bool withNcal = fs::exists("/usr/bin/ncal");
    const std::vector<std::string> zelo = {Program(), "feiertage", "2024", "--land", code, "--format", "json"};
    std::vector<double> program, programCpu;
    std::vector<double> ncal, ncalCpu;
    for (auto _ : state) {
        if (withNcal) {
            ncal.push_back(RunToEnd({"/usr/bin/ncal", "-y"}));
            ncalCpu.push_back(lastCpuMs);
        }
        program.push_back(RunToEnd(zelo));
        programCpu.push_back(lastCpuMs);
        if (program.back() < 0) {
            state.SkipWithError(("zelo feiertage --land " + code + " failed").c_str());
            return;
        }
        state.SetIterationTime(program.back() / 1000);
    }
    state.counters["rules"] = rules;
    state.counters["program_ms"] = Median(program);
    if (!withNcal) {
        state.SetLabel("ncal is not installed (Debian package ncal): no comparison");
        return;
    }
    state.counters["ncal_ms"] = Median(ncal);
    state.counters["program_per_ncal"] = Median(ncal) > 0 ? Median(program) / Median(ncal) : 0;
    // The processor time is counted in clock ticks of the kernel: the means of many runs.
    const auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v) sum += x;
        return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
    };
    state.counters["program_cpu_ms"] = mean(programCpu);
    state.counters["ncal_cpu_ms"] = mean(ncalCpu);
    state.counters["cpu_per_ncal"] = mean(ncalCpu) > 0 ? mean(programCpu) / mean(ncalCpu) : 0;
}

// The named files, then the six largest of the world files that are not among them.
const bool Registered = [] {
    std::vector<std::pair<std::string, int>> files;
    for (const char* code : {"DE-BY", "JP", "KR", "IL", "SA", "US-CA"}) {
        const std::string name = std::string("FEIERTAG.") + (code == std::string("DE-BY") ? "BY" : code);
        const fs::path folder = fs::path(ZELO_BENCH_DATA) / "holidays" / (code == std::string("DE-BY") ? "" : "world");
        files.emplace_back(code, RuleCount(folder / name));
    }
    std::vector<std::pair<std::string, int>> world;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fs::path(ZELO_BENCH_DATA) / "holidays" / "world", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("FEIERTAG.", 0) != 0) continue;
        const std::string code = name.substr(9);
        if (std::none_of(files.begin(), files.end(), [&](const auto& f) { return f.first == code; }))
            world.emplace_back(code, RuleCount(entry.path()));
    }
    std::sort(world.begin(), world.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    if (world.size() > 6) world.resize(6);
    files.insert(files.end(), world.begin(), world.end());
    for (const auto& [code, rules] : files)
        benchmark::RegisterBenchmark(("BM_HolidaysBesideNcal/" + code).c_str(), BM_HolidaysBesideNcal, code, rules)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(100);
    return true;
}();

}  // namespace
