// The start in English beside the start in German, as whole processes: zelo --version (no
// text to translate) and zelo datum, whose English output reads the catalog. German and
// English run in turn, so that a machine whose speed drifts weighs on both alike; the
// counters give the medians of both and their quotient (the target: at most 1.10).
// ZELO_BENCH_BINARY names another build to measure.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string Program() {
    const char* other = std::getenv("ZELO_BENCH_BINARY");
    return other != nullptr ? other : ZELO_BINARY;
}

// argv run to its end in the locale, its output read from a pipe; the milliseconds from
// the start to its exit, -1 when it failed.
double RunToEnd(const std::vector<std::string>& argv, const std::string& lang) {
    int out[2];
    if (::pipe(out) != 0) return -1;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::string langVariable = "LANG=" + lang;
    std::string path = "PATH=/usr/bin:/bin";
    char* env[] = {langVariable.data(), path.data(), nullptr};
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        ::execve(args[0], args.data(), env);
        ::_exit(127);
    }
    ::close(out[1]);
    char buffer[4096];
    std::size_t bytes = 0;
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) bytes += static_cast<std::size_t>(n);
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && bytes > 0 ? ms : -1;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_EnglishBesideGerman(benchmark::State& state, std::vector<std::string> words) {
    std::vector<std::string> argv{Program()};
    argv.insert(argv.end(), words.begin(), words.end());
    std::vector<double> german;
    std::vector<double> english;
    for (auto _ : state) {
        german.push_back(RunToEnd(argv, "de_DE.UTF-8"));
        english.push_back(RunToEnd(argv, "en_US.UTF-8"));
        if (german.back() < 0 || english.back() < 0) {
            state.SkipWithError("zelo failed");
            return;
        }
        state.SetIterationTime(english.back() / 1000);
    }
    state.counters["german_ms"] = Median(german);
    state.counters["english_ms"] = Median(english);
    state.counters["english_per_german"] = Median(german) > 0 ? Median(english) / Median(german) : 0;
}

BENCHMARK_CAPTURE(BM_EnglishBesideGerman, version, std::vector<std::string>{"--version"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);
BENCHMARK_CAPTURE(BM_EnglishBesideGerman, date, std::vector<std::string>{"datum", "17.11.2027"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace
