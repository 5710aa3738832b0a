// The streams ZELO itself sends: every code of its five printer models is interpreted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/run_state.h"
#include "base/settings.h"
#include "print/printer_codes.h"
#include "render/escp_interpreter.h"

namespace zelo::render {
namespace {

InterpretResult Interpret(const std::string& stream, int needles, std::size_t* marks = nullptr) {
    PrinterOptions options;
    options.needles = needles;
    std::size_t n = 0;
    const InterpretResult result =
        InterpretStream(stream, options, [&](const Page& page) { n += page.glyphs.size() + page.images.size(); });
    if (marks) *marks = n;
    return result;
}

// Every function of every built-in model, with the count or length byte its caller appends:
// nothing is left over as an unknown code, and none of it prints a character.
TEST(ZeloPrinterStreams, EveryCodeOfTheBuiltInModelsIsKnown) {
    for (int model = 1; model <= 5; ++model) {
        settings = Settings{};
        runState = RunState{};
        settings.printerModel = model;
        ApplyPrinterModel();
        std::string stream;
        for (int code = 0; code <= 92; ++code) {
            stream += PrinterCode(code);
            if (code == 80) stream += '\x46';  // 70 lines
            if (code >= 90 && code <= 92) stream += std::string("\x02\x00", 2) + std::string(6, '\0');
        }
        stream += extraInitSequence + swiftResetSequence;
        std::size_t marks = 0;
        const InterpretResult result = Interpret(stream, settings.printerPins, &marks);
        EXPECT_EQ(result.unknownCodes, 0u) << "model " << model;
        EXPECT_EQ(marks, 0u) << "model " << model;
    }
    settings = Settings{};
    runState = RunState{};
}

// The stored printouts of the print tests: one page each, every byte understood.
TEST(ZeloPrinterStreams, CalendarPrintoutsAreOnePageWithoutUnknownCodes) {
    const auto golden = std::filesystem::path(ZELO_TEST_SOURCE_DIR) / "print" / "golden";
    int streams = 0;
    for (const auto& entry : std::filesystem::directory_iterator(golden)) {
        const std::string name = entry.path().filename().string();
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string stream((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const int needles = name.find("fx80") != std::string::npos || name.find("text") != std::string::npos ? 9 : 24;
        std::size_t marks = 0;
        const InterpretResult result = Interpret(stream, needles, &marks);
        EXPECT_EQ(result.unknownCodes, 0u) << name;
        EXPECT_EQ(result.pages, 1u) << name;
        EXPECT_FALSE(result.truncated) << name;
        EXPECT_GT(marks, 100u) << name;
        ++streams;
    }
    EXPECT_GE(streams, 7);
}

}  // namespace
}  // namespace zelo::render
