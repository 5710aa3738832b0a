// The program on a pseudo-terminal, as a whole process: start to the drawn main menu (beside
// `ncal -y`, and in steps), the first frame's bytes against its text, bytes and write() calls per key, and wake-ups
// while it waits idle for 5 s. Writes and wake-ups are read from /proc (syscw, voluntary context switches).
// ZELO_BENCH_BINARY names another build of the program to measure, for before and after.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/program.h"
#include "ui/terminal.h"

namespace {

using Clock = std::chrono::steady_clock;

class Pty {
public:
    // Starts argv in dir on an 80 x 25 terminal, in the locale lang.
    Pty(const std::vector<std::string>& argv, const std::filesystem::path& dir, const char* lang = "C.UTF-8")
        : Pty(
              dir,
              [&argv] {
              std::vector<char*> args;
              for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
              args.push_back(nullptr);
              execv(args[0], args.data());
              return 127;
              },
              lang) {}
    // Runs `child` in a fork of this process, without a new program image.
    template <typename Child>
    Pty(const std::filesystem::path& dir, Child child, const char* lang = "C.UTF-8") {
        winsize size{25, 80, 0, 0};
        std::fflush(nullptr);  // or a fork without exec writes this program's pending output again
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            std::filesystem::current_path(dir);
            setenv("TERM", "xterm-256color", 1);
            setenv("LANG", lang, 1);
            for (const char* other : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(other);
            _exit(child());
        }
    }
    ~Pty() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Drain(0);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }
    // Reads until nothing came for quietMs; the bytes read.
    std::size_t Drain(int quietMs) {
        std::size_t total = 0;
        char buffer[65536];
        pollfd fd{master_, POLLIN, 0};
        while (poll(&fd, 1, quietMs) > 0) {
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            total += static_cast<std::size_t>(n);
            output.append(buffer, static_cast<std::size_t>(n));
            lastOutput = Clock::now();
        }
        return total;
    }
    // Reads until `text` has come (or 5 s passed).
    bool WaitFor(const std::string& text) {
        std::string seen;
        char buffer[65536];
        const auto end = Clock::now() + std::chrono::seconds(5);
        pollfd fd{master_, POLLIN, 0};
        while (Clock::now() < end && poll(&fd, 1, 50) >= 0) {
            if (!(fd.revents & POLLIN)) continue;
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) return false;
            seen.append(buffer, static_cast<std::size_t>(n));
            output.append(buffer, static_cast<std::size_t>(n));
            lastOutput = Clock::now();
            if (seen.find(text) != std::string::npos) return true;
        }
        return false;
    }
    void Send(const std::string& bytes) { [[maybe_unused]] auto n = write(master_, bytes.data(), bytes.size()); }
    int WaitExit() {
        int status = -1;
        while (waitpid(pid_, &status, WNOHANG) == 0) Drain(5);
        pid_ = -1;
        return status;
    }
    // A field of /proc/<pid>/io or /proc/<pid>/status ("syscw:", "voluntary_ctxt_switches:").
    long Proc(const char* file, const std::string& field) const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/" + file);
        std::string name;
        long value = 0;
        while (in >> name) {
            if (name == field) {
                in >> value;
                return value;
            }
        }
        return -1;
    }
    Clock::time_point lastOutput;
    std::string output;  // everything the program wrote

private:
    int master_ = -1;
    pid_t pid_ = -1;
};

// The program measured: ZELO_BENCH_BINARY, else the one of this build (as shipped when the
// build is a Release build, which links differently). The report's head names it.
std::string Program() {
    const char* other = std::getenv("ZELO_BENCH_BINARY");
    return other != nullptr ? other : ZELO_BINARY;
}

const bool ProgramNamed = [] {
    benchmark::AddCustomContext("program", Program());
    if (std::getenv("ZELO_BENCH_BINARY") == nullptr) benchmark::AddCustomContext("program_build", ZELO_BUILD_TYPE);
    return true;
}();

std::filesystem::path DataDir() {
    const auto dir = std::filesystem::temp_directory_path() / ("zelo-bench-" + std::to_string(getpid()));
    if (!std::filesystem::exists(dir)) {
        std::filesystem::create_directories(dir);
        for (const char* name : {"FEIERTAG.DAT", "FAELLIG.DAT", "ZELOPAR.DAT"})
            std::filesystem::copy_file(std::filesystem::path(ZELO_SAMPLE_DATA) / name, dir / name);
    }
    return dir;
}

// Start to the last byte of the drawn main menu, and the ending after F10.
void BM_ProgramStartToMainMenu(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = Clock::now();
        Pty pty({Program()}, DataDir());
        if (!pty.WaitFor("Erste Zeile")) state.SkipWithError("no main menu");
        pty.Drain(30);
        state.SetIterationTime(std::chrono::duration<double>(pty.lastOutput - start).count());
        pty.Send("\x1b[21~");
        pty.Drain(30);
        pty.Send("j");
        pty.WaitExit();
    }
}
BENCHMARK(BM_ProgramStartToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The steps of the start-up, each as the difference of two of these: a program that does
// nothing (fork, exec and the pseudo-terminal, which every whole-process measure here
// includes), and the program's own start in a fork of this process (locale, terminal
// description, data files, the first frame; no exec, no dynamic loading). The whole start
// less the fork is what loading the program costs.
void BM_NothingOnTerminal(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = Clock::now();
        Pty pty({"/bin/true"}, DataDir());
        pty.WaitExit();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_NothingOnTerminal)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ForkedStartToMainMenu(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = Clock::now();
        Pty pty(DataDir(), [] {
            char name[] = "zelo";
            char* argv[] = {name, nullptr};
            return zelo::RunProgram(1, argv, zelo::MakeTerminalBackend);
        });
        if (!pty.WaitFor("Erste Zeile")) state.SkipWithError("no main menu");
        pty.Drain(30);
        state.SetIterationTime(std::chrono::duration<double>(pty.lastOutput - start).count());
    }
}
BENCHMARK(BM_ForkedStartToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The same whole-process measure for ncal -y, the yardstick of the start-up: to the last
// byte of its calendar.
void BM_NcalYear(benchmark::State& state) {
    if (!std::filesystem::exists("/usr/bin/ncal")) {
        state.SkipWithError("ncal is not installed");
        return;
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        Pty pty({"/usr/bin/ncal", "-y"}, DataDir());
        pty.Drain(30);
        state.SetIterationTime(std::chrono::duration<double>(pty.lastOutput - start).count());
        pty.WaitExit();
    }
}
BENCHMARK(BM_NcalYear)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Both starts in turn, each to its last byte, so that a machine whose speed drifts (other
// work, frequency) weighs on both alike. The time is the program's; the counters give the
// medians of both and their quotient.
void BM_StartBesideNcal(benchmark::State& state) {
    if (!std::filesystem::exists("/usr/bin/ncal")) {
        state.SkipWithError("ncal is not installed");
        return;
    }
    std::vector<double> program;
    std::vector<double> ncal;
    for (auto _ : state) {
        auto start = Clock::now();
        {
            Pty pty({"/usr/bin/ncal", "-y"}, DataDir());
            pty.Drain(30);
            ncal.push_back(std::chrono::duration<double, std::milli>(pty.lastOutput - start).count());
            pty.WaitExit();
        }
        start = Clock::now();
        Pty pty({Program()}, DataDir());
        if (!pty.WaitFor("Erste Zeile")) state.SkipWithError("no main menu");
        pty.Drain(30);
        program.push_back(std::chrono::duration<double, std::milli>(pty.lastOutput - start).count());
        state.SetIterationTime(program.back() / 1000);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["program_ms"] = median(program);
    state.counters["ncal_ms"] = median(ncal);
    state.counters["program_per_ncal"] = median(ncal) > 0 ? median(program) / median(ncal) : 0;
}
BENCHMARK(BM_StartBesideNcal)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// The start to the drawn main menu in English beside the start in German, in turn; the
// English start reads the catalog. The counters give both medians and their quotient.
void BM_EnglishStartBesideGerman(benchmark::State& state) {
    std::vector<double> german;
    std::vector<double> english;
    for (auto _ : state) {
        for (const char* lang : {"de_DE.UTF-8", "en_US.UTF-8"}) {
            const auto start = Clock::now();
            Pty pty({Program()}, DataDir(), lang);
            if (!pty.WaitFor(lang[0] == 'd' ? "Erste Zeile" : "First line")) state.SkipWithError("no main menu");
            pty.Drain(30);
            const double ms = std::chrono::duration<double, std::milli>(pty.lastOutput - start).count();
            (lang[0] == 'd' ? german : english).push_back(ms);
        }
        state.SetIterationTime(english.back() / 1000);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["german_ms"] = median(german);
    state.counters["english_ms"] = median(english);
    state.counters["english_per_german"] = median(german) > 0 ? median(english) / median(german) : 0;
}
BENCHMARK(BM_EnglishStartBesideGerman)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

// The bytes of the characters in what a terminal received: all but the escape sequences and
// control characters.
std::size_t TextBytes(const std::string& wire) {
    std::size_t text = 0;
    for (std::size_t i = 0; i < wire.size();) {
        const auto byte = static_cast<unsigned char>(wire[i]);
        if (byte == 0x1b && i + 1 < wire.size() && wire[i + 1] == '[') {
            i += 2;
            while (i < wire.size() && (wire[i] < 0x40 || wire[i] > 0x7e)) ++i;
            ++i;
        } else if (byte == 0x1b) {
            i += i + 1 < wire.size() && (wire[i + 1] == '(' || wire[i + 1] == ')') ? 3 : 2;
        } else {
            if (byte >= 0x20 && byte != 0x7f) ++text;
            ++i;
        }
    }
    return text;
}

// The first frame of the main menu on xterm-256color, from the take-over to the last byte:
// its bytes, the bytes of the characters in it, and their quotient.
void BM_FirstFrameBytes(benchmark::State& state) {
    std::size_t frame = 0;
    std::size_t text = 0;
    for (auto _ : state) {
        Pty pty({Program()}, DataDir());
        if (!pty.WaitFor("Erste Zeile")) state.SkipWithError("no main menu");
        pty.Drain(100);
        frame = pty.output.size();
        text = TextBytes(pty.output);
    }
    state.counters["frame_bytes"] = static_cast<double>(frame);
    state.counters["text_bytes"] = static_cast<double>(text);
    state.counters["frame_per_text"] = text > 0 ? static_cast<double>(frame) / static_cast<double>(text) : 0;
}
BENCHMARK(BM_FirstFrameBytes)->Iterations(1)->Unit(benchmark::kMillisecond);

// Down and Up in the main menu: what each key costs on the wire.
void BM_MenuKeyOnTheTerminal(benchmark::State& state) {
    Pty pty({Program()}, DataDir());
    if (!pty.WaitFor("Erste Zeile")) state.SkipWithError("no main menu");
    pty.Drain(100);
    const long writesBefore = pty.Proc("io", "syscw:");
    std::size_t bytes = 0;
    long keys = 0;
    for (auto _ : state) {
        pty.Send(keys % 2 == 0 ? "\x1b[B" : "\x1b[A");
        bytes += pty.Drain(30);
        ++keys;
    }
    state.counters["bytes_per_key"] = static_cast<double>(bytes) / static_cast<double>(keys);
    state.counters["write_calls_per_key"] =
        static_cast<double>(pty.Proc("io", "syscw:") - writesBefore) / static_cast<double>(keys);
}
BENCHMARK(BM_MenuKeyOnTheTerminal)->Iterations(40);

// The same keys with the program under strace -y: the write() calls that reach the terminal.
void BM_MenuKeyTerminalWrites(benchmark::State& state) {
    if (!std::filesystem::exists("/usr/bin/strace")) {
        state.SkipWithError("strace is not installed");
        return;
    }
    const auto trace = DataDir() / "trace";
    long keys = 0;
    long frameWrites = 0;
    for (auto _ : state) {
        std::filesystem::remove(trace);
        {
            Pty pty({"/usr/bin/strace", "-qq", "-y", "-e", "trace=write", "-o", trace.string(), Program()}, DataDir());
            if (!pty.WaitFor("Erste Zeile")) state.SkipWithError("no main menu");
            pty.Drain(200);
            std::ifstream in(trace);
            const long before = std::count(std::istreambuf_iterator<char>(in), {}, '\n');
            for (int i = 0; i < 20; ++i, ++keys) {
                pty.Send(i % 2 == 0 ? "\x1b[B" : "\x1b[A");
                pty.Drain(30);
            }
            std::ifstream again(trace);
            std::string line;
            for (long n = 0; std::getline(again, line); ++n)
                if (n >= before && line.find("</dev/pts/") != std::string::npos) ++frameWrites;
        }
    }
    state.counters["terminal_writes_per_key"] = static_cast<double>(frameWrites) / static_cast<double>(keys);
}
BENCHMARK(BM_MenuKeyTerminalWrites)->Iterations(1)->Unit(benchmark::kMillisecond);

// Waiting in the main menu for 5 s: every wake-up is a voluntary context switch.
void BM_IdleWakeUps(benchmark::State& state) {
    for (auto _ : state) {
        Pty pty({Program()}, DataDir());
        if (!pty.WaitFor("Erste Zeile")) state.SkipWithError("no main menu");
        pty.Drain(200);
        const long before = pty.Proc("status", "voluntary_ctxt_switches:");
        const long readsBefore = pty.Proc("io", "syscr:");
        std::this_thread::sleep_for(std::chrono::seconds(5));
        state.counters["wakeups_in_5s"] = static_cast<double>(pty.Proc("status", "voluntary_ctxt_switches:") - before);
        state.counters["reads_in_5s"] = static_cast<double>(pty.Proc("io", "syscr:") - readsBefore);
    }
}
BENCHMARK(BM_IdleWakeUps)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
