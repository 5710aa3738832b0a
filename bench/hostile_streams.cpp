// Small hostile printer streams, whose work must stay bounded by their size: long sheets
// with one mark each turned into pictures, and long feeds over very short sheets.
#include <benchmark/benchmark.h>

#include <string>

#include "render/escp_interpreter.h"
#include "render/page_output.h"

namespace {

using namespace zelo;
using namespace std::string_literals;

// 4.6 KB: 2,300 sheets of 22 inches, one letter on each.
std::string LongSheets() {
    std::string stream = "\x1b@\x1b"
                         "C\x00\x16"s;
    for (int i = 0; i < 2300; ++i) stream += "A\x0c";
    return stream;
}

// 100 KB: sheets of 1/360 inch, each ESC f feeding 255 lines of 255/360 inch.
std::string FeedsOverShortSheets() {
    std::string stream = "\x1b@\x1b+\x01\x1b"
                         "C\x01\x1b+\xff"s;
    for (int i = 0; i < 25000; ++i) stream += "\x1b"
                                              "f\x01\xff";
    return stream + "A";
}

void BM_LongSheetsToPictures(benchmark::State& state) {
    const std::string stream = LongSheets();
    std::size_t pictures = 0;
    for (auto _ : state) {
        render::InterpretResult result;
        benchmark::DoNotOptimize(render::StreamToRasters(stream, render::PrinterOptions{}, 150, &result).data());
        pictures = result.pages;
    }
    state.counters["stream_bytes"] = static_cast<double>(stream.size());
    state.counters["pictures"] = static_cast<double>(pictures);
}
BENCHMARK(BM_LongSheetsToPictures)->Unit(benchmark::kMillisecond);

void BM_FeedsOverShortSheetsToPages(benchmark::State& state) {
    const std::string stream = FeedsOverShortSheets();
    std::size_t pages = 0;
    for (auto _ : state) {
        pages = render::InterpretStream(stream, render::PrinterOptions{}, [](const render::Page&) {}).pages;
    }
    state.counters["stream_bytes"] = static_cast<double>(stream.size());
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_FeedsOverShortSheetsToPages)->Unit(benchmark::kMillisecond);

}  // namespace
