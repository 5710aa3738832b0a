// The calendar printouts as the PDF port target renders them: the stream of a yearly
// printout with weeks (the largest: frames as bit images on a 9-needle printer) and of a
// monthly printout with large digits, each turned into one PDF page.
#include <benchmark/benchmark.h>

#include <string>

#include "base/run_state.h"
#include "base/settings.h"
#include "calendar/holidays.h"
#include "print/printer_codes.h"
#include "print/printer_port.h"
#include "print/printouts/calendar_printouts.h"
#include "render/page_output.h"
#include "thirty_rules.h"
#include "ui/backend.h"
#include "ui/keys.h"

namespace {

using namespace zelo;

std::string captured;

int CaptureOpen(const std::string&, int& channel) {
    channel = 1;
    return 0;
}
int CaptureWrite(int, std::string_view bytes, std::size_t& taken) {
    captured.append(bytes);
    taken = bytes.size();
    return 0;
}
int CaptureClose(int) { return 0; }
bool CaptureReady(const std::string&) { return true; }

// The bytes a printout sends, with the real font files and thirty holiday rules.
std::string Capture(benchmark::State& state, int model, void (*printout)(const YearHolidays&), int qualityKey = KeyF2) {
    settings = Settings{};
    runState = RunState{};
    settings.printerModel = model;
    ApplyPrinterModel();
    const YearHolidays year = BuildYear(2027, bench::ThirtyRules(state));
    PortDriver() = {CaptureOpen, CaptureWrite, CaptureClose, CaptureReady};
    SetBackend(nullptr);
    auto* keys = dynamic_cast<HeadlessBackend*>(&Backend());
    keys->Type(qualityKey);  // F2 draft, F3 letter quality
    captured.clear();
    printout(year);
    PortDriver() = SystemPortDriver();
    if (captured.size() < 1000) state.SkipWithError("printout not captured");
    return captured;
}

void RenderToPdf(benchmark::State& state, const std::string& stream, int needles) {
    render::PrinterOptions options;
    options.needles = needles;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string pdf = render::StreamToPdf(stream, options);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["stream_bytes"] = static_cast<double>(stream.size());
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}

void BM_YearWithWeeksToPdf(benchmark::State& state) {
    const std::string stream = Capture(state, 1, [](const YearHolidays& year) { PrintYearCalendar(year, 1); });
    RenderToPdf(state, stream, 9);
}
BENCHMARK(BM_YearWithWeeksToPdf)->Unit(benchmark::kMillisecond);

void BM_MonthToPdf(benchmark::State& state) {
    const std::string stream = Capture(state, 2, [](const YearHolidays& year) { PrintMonthCalendar(year, "Mai", 5); });
    RenderToPdf(state, stream, 24);
}
BENCHMARK(BM_MonthToPdf)->Unit(benchmark::kMillisecond);

void BM_MonthLetterQualityToPdf(benchmark::State& state) {
    const std::string stream = Capture(
        state, 2, [](const YearHolidays& year) { PrintMonthCalendar(year, "Mai", 5); }, KeyF3);
    RenderToPdf(state, stream, 24);
}
BENCHMARK(BM_MonthLetterQualityToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
