// The calendar export of 1901-2099 with a full FAELLIG.DAT (4,000 payments): monthly ones,
// which become one series each, or five-monthly ones, which are an event for every due date.
// The output is handed on as it is made; the counters say how much and in what pieces.
// Then zelo ics as a whole process: the instructions per event under callgrind beside gcal
// listing as many fixed dates for the same years, and the peak memory at one year and at
// 199. ZELO_ICS_BEFORE=path names another build of zelo to measure beside it.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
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

namespace fs = std::filesystem;

// argv run to its end in the working directory, its output into out; the peak resident
// memory in KiB, -1 when it failed.
long RunProcess(const std::vector<std::string>& argv, const std::string& out = "/dev/null") {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        const int to = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(to, 1);
        ::dup2(null, 2);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// The instructions of argv counted by callgrind; 0 without valgrind.
double Instructions(const std::vector<std::string>& argv, const std::string& out) {
    if (!fs::exists("/usr/bin/valgrind")) return 0;
    std::string line = "/usr/bin/valgrind --tool=callgrind --callgrind-out-file=/dev/null";
    for (const std::string& a : argv) line += " '" + a + "'";
    const std::string log = out + ".callgrind";
    RunProcess({"/bin/sh", "-c", line + " > '" + out + "' 2> '" + log + "'"});
    const std::string report = Read(log);
    const std::size_t at = report.find("Collected : ");
    return at == std::string::npos ? 0.0 : std::stod(report.substr(at + 12));
}

// The build of zelo to compare with, when given.
const char* Before() {
    const char* path = std::getenv("ZELO_ICS_BEFORE");
    return path && fs::exists(path) ? path : nullptr;
}

// 1990-1994 of the five-monthly payments: an event for each of 44,000 due dates. gcal lists
// 4,000 monthly fixed dates of its own resource file for the same years (240,000), each a
// line; per event both include the start and the reading of the file.
void BM_InstructionsPerEvent(benchmark::State& state) {
    FullDueDateFile("5M");
    const std::string out = fs::current_path() / "out.ics";
    const auto perEvent = [&](const char* zelo) {
        const double instructions = Instructions({zelo, "ics", "--jahre", "1990-1994"}, out);
        const std::size_t events = Count(Read(out), "BEGIN:VEVENT");
        return events == 0 ? 0.0 : instructions / static_cast<double>(events);
    };
    for (auto _ : state) {
        state.counters["instructions_per_event"] = perEvent(ZELO_BINARY);
        if (Before()) state.counters["before_instructions_per_event"] = perEvent(Before());
    }
    // Without gcal the ratio stays 0: install gcal.
    if (!fs::exists("/usr/bin/gcal")) return;
    const std::string rc = fs::current_path() / "payments.rc";
    if (std::FILE* f = std::fopen(rc.c_str(), "wb")) {
        for (int i = 0; i < 4000; ++i)
            for (int month = 1; month <= 12; ++month)
                std::fprintf(f, "0000%02d%02d Zahlung %d (1250,00)\n", month, i % 28 + 1, i);
        std::fclose(f);
    }
    const std::string list = fs::current_path() / "gcal.txt";
    const double gcal = Instructions({"/usr/bin/gcal", "-u", "-f", rc, "-c", "1990+1994"}, list);
    const std::size_t dates = Count(Read(list), ": ");
    if (dates == 0 || gcal == 0) return;
    state.counters["gcal_instructions_per_event"] = gcal / static_cast<double>(dates);
    state.counters["per_gcal"] =
        state.counters["instructions_per_event"] / state.counters["gcal_instructions_per_event"];
}
BENCHMARK(BM_InstructionsPerEvent)->Unit(benchmark::kMillisecond)->Iterations(1);

// Peak resident memory of zelo ics for one year and for 199, into a file and to standard
// output, beside the start of the program alone (zelo --version): the span must not matter.
void BM_ExportMemory(benchmark::State& state) {
    FullDueDateFile("5M");
    const std::string file = fs::current_path() / "out.ics";
    const auto peak = [&](const char* zelo, const std::vector<std::string>& args) {
        std::vector<std::string> argv = {zelo};
        argv.insert(argv.end(), args.begin(), args.end());
        return static_cast<double>(RunProcess(argv)) / 1024.0;
    };
    const auto measure = [&](const char* zelo, const std::string& prefix) {
        const double start = peak(zelo, {"--version"});
        const double allYears = peak(zelo, {"ics", "--jahre", "1901-2099", "--ausgabe", file});
        state.counters[prefix + "start_mb"] = start;
        state.counters[prefix + "peak_mb_1_year"] = peak(zelo, {"ics", "--jahre", "1990", "--ausgabe", file});
        state.counters[prefix + "peak_mb_199_years"] = allYears;
        state.counters[prefix + "peak_mb_199_years_stdout"] = peak(zelo, {"ics", "--jahre", "1901-2099"});
        state.counters[prefix + "above_start_mb_199_years"] = allYears - start;
    };
    for (auto _ : state) {
        measure(ZELO_BINARY, "");
        if (Before()) measure(Before(), "before_");
    }
}
BENCHMARK(BM_ExportMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
