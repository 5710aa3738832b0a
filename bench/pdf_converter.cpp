// zelo-pdf as a whole process on captured printouts, beside the peers that turn the same
// pages' text into PDF (cupsfilter, enscript | ps2pdf): a one-page conversion (time and, under
// callgrind, instructions), 100 pages of a 9-needle yearly calendar with bit-image frames, 100
// text pages, and the peak memory at 1, 300 graphic and 1,000 month pages. Rounds of ZELO and
// the peers alternate; the counters are medians. ZELO_PDF_BEFORE=path names another build of
// the converter to measure in the same rounds (before and after a change).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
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
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Run {
    double ms = 0;
    long peakKb = 0;
    bool ok = false;
};

// argv run to its end, its output thrown away; through sh -c for a pipe.
Run RunProcess(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    Run run;
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child < 0) return run;
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    run.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    run.peakKb = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

const fs::path& WorkDir() {
    static const fs::path dir = [] {
        char name[] = "/tmp/zelo-bench-pdf-XXXXXX";
        return fs::path(::mkdtemp(name) ? name : "/tmp");
    }();
    return dir;
}

// The capture of `pages` copies of a stored printout.
fs::path Capture(const char* printout, int pages) {
    const fs::path path = WorkDir() / (std::string(printout) + "-" + std::to_string(pages) + ".prn");
    if (!fs::exists(path)) {
        const std::string page = Read(fs::path(ZELO_GOLDEN_STREAMS) / (std::string(printout) + ".prn"));
        std::string stream;
        stream.reserve(page.size() * static_cast<std::size_t>(pages));
        for (int i = 0; i < pages; ++i) stream += page;
        Write(path, stream);
    }
    return path;
}

// The same pages as plain text, for the peers: the text layer of ZELO's PDF of one page,
// once per page.
fs::path PagesAsText(const char* printout, int needles, int pages) {
    const fs::path path = WorkDir() / (std::string(printout) + "-" + std::to_string(pages) + ".txt");
    if (!fs::exists(path)) {
        const fs::path pdf = WorkDir() / "one.pdf", text = WorkDir() / "one.txt";
        RunProcess({ZELO_PDF_CONVERTER, Capture(printout, 1).string(), pdf.string(), "--nadeln",
                    std::to_string(needles)});
        RunProcess({"/usr/bin/pdftotext", "-layout", pdf.string(), text.string()});
        std::string page = Read(text);
        while (!page.empty() && (page.back() == '\f' || page.back() == '\n')) page.pop_back();
        std::string all;
        for (int i = 0; i < pages; ++i) all += page + "\n\f";
        Write(path, all);
    }
    return path;
}

// The converter to compare with, when given.
const char* Before() {
    const char* path = std::getenv("ZELO_PDF_BEFORE");
    return path && fs::exists(path) ? path : nullptr;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// ZELO's conversion of the printout beside each peer that is installed, round by round.
void ConvertBesidePeers(benchmark::State& state, const char* printout, int needles, int pages) {
    const fs::path capture = Capture(printout, pages);
    const fs::path text = PagesAsText(printout, needles, pages);
    const std::string out = (WorkDir() / "out.pdf").string();
    const bool cups = fs::exists("/usr/sbin/cupsfilter");
    const bool enscript = fs::exists("/usr/bin/enscript") && fs::exists("/usr/bin/ps2pdf");
    std::vector<double> zelo, before, cupsfilter, enscriptPs2pdf;
    for (auto _ : state) {
        const Run run = RunProcess({ZELO_PDF_CONVERTER, capture.string(), out, "--nadeln", std::to_string(needles)});
        if (!run.ok) state.SkipWithError("zelo-pdf failed");
        zelo.push_back(run.ms);
        state.PauseTiming();
        if (Before()) before.push_back(RunProcess({Before(), capture.string(), out, "--nadeln", std::to_string(needles)}).ms);
        if (cups)
            cupsfilter.push_back(
                RunProcess({"/bin/sh", "-c", "/usr/sbin/cupsfilter -m application/pdf '" + text.string() + "' > " + out})
                    .ms);
        if (enscript)
            enscriptPs2pdf.push_back(RunProcess({"/bin/sh", "-c",
                                                 "/usr/bin/enscript -q -p - '" + text.string() +
                                                     "' | /usr/bin/ps2pdf - " + out})
                                         .ms);
        state.ResumeTiming();
    }
    const double perPage = Median(zelo) / pages;
    state.counters["zelo_ms_per_page"] = perPage;
    if (Before()) state.counters["before_ms_per_page"] = Median(before) / pages;
    // Without the peer the ratio stays 0: install cups (cupsfilter), enscript and ghostscript.
    if (cups) {
        state.counters["cupsfilter_ms_per_page"] = Median(cupsfilter) / pages;
        state.counters["per_cupsfilter"] = perPage / (Median(cupsfilter) / pages);
    }
    if (enscript) {
        state.counters["enscript_ps2pdf_ms_per_page"] = Median(enscriptPs2pdf) / pages;
        state.counters["per_enscript_ps2pdf"] = perPage / (Median(enscriptPs2pdf) / pages);
    }
}

void BM_GraphicPagesBesidePeers(benchmark::State& state) {
    ConvertBesidePeers(state, "year_fx80_graphic_weeks", 9, 100);
}
BENCHMARK(BM_GraphicPagesBesidePeers)->Unit(benchmark::kMillisecond)->Iterations(9)->UseRealTime();

void BM_TextPagesBesidePeers(benchmark::State& state) { ConvertBesidePeers(state, "year_text_layout", 9, 100); }
BENCHMARK(BM_TextPagesBesidePeers)->Unit(benchmark::kMillisecond)->Iterations(9)->UseRealTime();

// One page as a whole process; the instructions counted once under callgrind where valgrind
// is installed.
void BM_OnePageConversion(benchmark::State& state) {
    const fs::path capture = Capture("month_swift_31", 1);
    const std::string out = (WorkDir() / "out.pdf").string();
    // The same in memory (tmpfs): without the two flushes to the disk that the safe save
    // waits for, about a millisecond here, the converter's own time.
    const bool shm = fs::is_directory("/dev/shm");
    const std::string inMemory = "/dev/shm/zelo-bench-one-page.pdf";
    std::vector<double> times, before, memoryTimes, memoryBefore;
    for (auto _ : state) {
        times.push_back(RunProcess({ZELO_PDF_CONVERTER, capture.string(), out}).ms);
        state.PauseTiming();
        if (Before()) before.push_back(RunProcess({Before(), capture.string(), out}).ms);
        if (shm) memoryTimes.push_back(RunProcess({ZELO_PDF_CONVERTER, capture.string(), inMemory}).ms);
        if (shm && Before()) memoryBefore.push_back(RunProcess({Before(), capture.string(), inMemory}).ms);
        state.ResumeTiming();
    }
    if (shm) fs::remove(inMemory);
    state.counters["ms"] = Median(times);
    if (Before()) state.counters["before_ms"] = Median(before);
    if (shm) state.counters["ms_in_memory"] = Median(memoryTimes);
    if (shm && Before()) state.counters["before_ms_in_memory"] = Median(memoryBefore);
    if (!fs::exists("/usr/bin/valgrind")) return;
    const auto instructions = [&](const std::string& converter) {
        const fs::path log = WorkDir() / "callgrind.txt";
        RunProcess({"/bin/sh", "-c",
                    "/usr/bin/valgrind --tool=callgrind --callgrind-out-file=/dev/null " + converter + " " +
                        capture.string() + " " + out + " 2> " + log.string()});
        const std::string report = Read(log);
        const std::size_t at = report.find("Collected : ");
        return at == std::string::npos ? 0.0 : std::stod(report.substr(at + 12));
    };
    state.counters["instructions"] = instructions(ZELO_PDF_CONVERTER);
    if (Before()) state.counters["before_instructions"] = instructions(Before());
}
BENCHMARK(BM_OnePageConversion)->Unit(benchmark::kMillisecond)->Iterations(21)->UseRealTime();

// Peak resident memory of the converter, whatever the page count.
void BM_ConverterMemory(benchmark::State& state) {
    const struct {
        const char* printout;
        int needles, pages;
        const char* counter;
    } cases[] = {
        {"month_swift_31", 24, 1, "peak_mb_1_page"},
        {"year_fx80_graphic_weeks", 9, 300, "peak_mb_300_graphic_pages"},
        {"month_swift_31", 24, 1000, "peak_mb_1000_month_pages"},
    };
    const std::string out = (WorkDir() / "out.pdf").string();
    for (auto _ : state)
        for (const auto& c : cases) {
            const auto peak = [&](const char* converter) {
                return RunProcess({converter, Capture(c.printout, c.pages).string(), out, "--nadeln",
                                   std::to_string(c.needles)})
                           .peakKb /
                       1024.0;
            };
            state.counters[c.counter] = peak(ZELO_PDF_CONVERTER);
            if (Before()) state.counters[std::string("before_") + c.counter] = peak(Before());
        }
}
BENCHMARK(BM_ConverterMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
