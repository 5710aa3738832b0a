/*
 * Pins down the bytes PrinterCode returns for each function code and the settings
 * ApplyPrinterModel derives from the chosen model. Both read settings.printerModel: built-in
 * models are compared with fixed tables, while model 9 takes its sequences and capabilities from
 * settings.printerDefs. PrinterCode also sets the globals swiftMode, extraInitSequence and
 * swiftResetSequence on the way. The tests therefore put settings and runState back to fresh
 * values before they choose a model.
 */
#include <gtest/gtest.h>

#include <map>

#include "base/cp437.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "print/printer_codes.h"

namespace zelo {
namespace {

using Table = std::map<int, std::string>;
using namespace std::string_literals;

// Where the character after ESC is a hex digit, as in "\033E" or "\0332", the escape is octal: it
// ends after three digits, whereas \x1b would swallow the E or the 2. Strings holding a NUL need
// the s suffix to keep their full length.
const Table Common = {
    {0, "\x1b@\x12\x1bP\x1bl\x00"s},
    {1, "\x0c"},
    {20, "\033E"},
    {21, "\033F"},
    {22, "\033G"},
    {23, "\033H"},
    {30, "\x1bR\x00"s},
    {32, "\x1bR\x02"},
    {50, "\x1bU\x01"},
    {51, "\x1bU\x00"s},
    {60, "\0332"},
    {61, "\0333\x18"},
    {62, "\0333\x06"},
    {70, "\x12\x1bP"},
    {71, "\x12\x1bM"},
    {72, "\x0f"},
    {73, "\x12"},
    {74, "\x0f"},
    {75, "\x12"},
    {80, "\033C"},
    {90, "\x1bL"},
    {91, "\x1b*\x04"},
    {92, "\x1b*\x05"},
};

// Overwrites or adds entries in a copy of Common. It cannot remove any, so a model lacking a code
// needs a table of its own, as model 10 does.
Table WithReplacements(const Table& replacements) {
    Table t = Common;
    for (const auto& [code, bytes] : replacements) t[code] = bytes;
    return t;
}

// Every model's sequence for every code -5..200 (codes outside the table are empty).
TEST(PrinterCode, TableOfEveryBuiltInModel) {
    // Models 0 and 7 answer like model 1, with the common sequences, while model 10 gives an empty
    // string for every code. Model 9 is left out because its answers come from the user's
    // definition.
    const std::map<int, Table> models = {
        {0, Common},
        {1, Common},
        {2, WithReplacements({{40, "\x1bx0"},
                              {41, "\x1bx1"},
                              {61, "\0333\x14"},
                              {62, "\0333\x05"},
                              {74, "\x12\x1bg"},
                              {75, "\x12\x1bP"},
                              {90, "\x1b*\x21"}})},
        {3, WithReplacements({{0, "\x1b@\x1b~50\x1bt1\x1bP\x1bl\x01"},
                              {40, "\x1bx0"},
                              {41, "\x1bx1"},
                              {61, "\0333\x14"},
                              {62, "\0333\x05"},
                              {74, "\x12\x1bg"},
                              {75, "\x12\x1bP"},
                              {90, "\x1b*\x21"}})},
        {4, WithReplacements({{0, "\x1b@\x12\x1bP"},
                              {40, "\x1bx0"},
                              {41, "\x1bx1"},
                              {60, "\0333\x24"},
                              {61, "\0333\x18"},
                              {62, "\0333\x06"},
                              {74, "\x0f"},
                              {75, "\x12"},
                              {90, "\x1b*\x21"}})},
        {5, WithReplacements({{40, "\x1bx0"},
                              {41, "\x1bx1"},
                              {61, "\0333\x18"},
                              {62, "\0333\x06"},
                              {74, "\x0f"},
                              {75, "\x12"},
                              {90, "\x1bL"}})},
        {7, Common},
        {10, Table{}},
    };
    for (const auto& [model, table] : models) {
        settings = Settings{};
        runState = RunState{};
        settings.printerModel = model;
        // The range goes beyond the table on both sides, so negative and unused codes are shown to
        // give an empty string.
        for (int code = -5; code <= 200; ++code) {
            const auto it = table.find(code);
            EXPECT_EQ(PrinterCode(code), it == table.end() ? "" : it->second) << "model " << model << " code " << code;
        }
    }
}

TEST(PrinterCode, SwiftSideOutputsFollowTheModelOfEachCall) {
    settings = Settings{};
    runState = RunState{};
    settings.printerModel = 3;
    for (int code : {0, 2, 999}) {
        // Spoiled before each call, so the values seen afterwards come from that call. Codes 2 and
        // 999 have no sequence of their own, yet the side outputs are set just the same.
        swiftMode = false;
        extraInitSequence.clear();
        PrinterCode(code);
        EXPECT_TRUE(swiftMode);
        EXPECT_EQ(extraInitSequence, "\x1bR\x02");
        EXPECT_EQ(swiftResetSequence, "\x1b@\x1b~51");
    }
    for (int model : {2, 9}) {
        // Model 3 fills the three globals first; the call under the other model must then clear
        // them, or Swift bytes would end up in another printer's output.
        settings.printerModel = 3;
        PrinterCode(1);
        settings.printerModel = model;
        PrinterCode(1);
        EXPECT_FALSE(swiftMode);
        EXPECT_EQ(extraInitSequence, "");
        EXPECT_EQ(swiftResetSequence, "");
    }
}

TEST(PrinterCode, UserDefinitionTakesEachFunctionFromItsSlot) {
    settings = Settings{};
    runState = RunState{};
    settings.printerModel = 9;
    // Every slot holds its own number, so each answer tells which slot it was read from. Slots 1
    // to 5 never appear, as they hold the name and capabilities.
    for (int slot = 1; slot <= 30; ++slot) settings.printerDefs[slot] = "S" + std::to_string(slot);
    const std::map<int, std::string> expected = {
        {0, "S6"},   {1, "S7"},   {70, "\x12S8"}, {71, "\x12S9"}, {74, "\x12S10"}, {75, "S11"}, {72, "S12"},
        {73, "S13"}, {41, "S14"}, {40, "S15"},    {20, "S16"},    {21, "S17"},     {22, "S18"}, {23, "S19"},
        {30, "S20"}, {32, "S21"}, {80, "S22"},    {50, "S23"},    {51, "S24"},     {60, "S25"}, {61, "S26"},
        {62, "S27"}, {90, "S28"}, {91, "S29"},    {92, "S30"},
    };
    for (int code = -5; code <= 200; ++code) {
        const auto it = expected.find(code);
        EXPECT_EQ(PrinterCode(code), it == expected.end() ? "" : it->second) << code;
    }
    // Definitions are read at each call, so a change counts at once. Code 70 always puts \x12 in
    // front, which leaves the bare \x12 when the slot is empty; code 0 has no such prefix and
    // becomes empty.
    settings.printerDefs[8] = "\x1bP";
    EXPECT_EQ(PrinterCode(70), "\x12\x1bP");
    settings.printerDefs[8] = "";
    EXPECT_EQ(PrinterCode(70), "\x12");
    settings.printerDefs[6] = "";
    EXPECT_EQ(PrinterCode(0), "");
}

TEST(PrinterCode, FunctionTableLabelsAreFifteenCharacters) {
    for (const auto& f : PrinterFunctions) {
        // size() counts bytes, so an umlaut must be a single byte. "Blattlänge" with five spaces
        // makes 15 after _cp, but would be 16 in UTF-8.
        EXPECT_EQ(f.label.size(), 15u) << f.code;
        EXPECT_EQ(PrinterFunctionSlot(f.code), f.slot);
    }
    EXPECT_EQ(PrinterFunctions[16].label, "Blattlänge     "_cp);
    // Slot 0 is the answer for a code that has no function.
    EXPECT_EQ(PrinterFunctionSlot(52), 0);
}

TEST(ApplyPrinterModel, BuiltInModelsSetNameAndCapabilities) {
    struct Case {
        int model;
        const char* name;
        int charset, nlq, pins, frames;
    } cases[] = {
        {1, "EPSON FX-80/100", 0, 0, 9, 1}, {2, "EPSON LQ/SQ", 1, 1, 24, 0}, {3, "CITIZEN SWIFT", 1, 1, 24, 0},
        {4, "STAR LC 24-10", 1, 1, 24, 0},  {5, "EPSON LX-800", 1, 1, 9, 0},
    };
    for (const auto& c : cases) {
        settings = Settings{};
        runState = RunState{};
        // Set to false first, so that the later check proves ApplyPrinterModel turns it on.
        settings.largeLetteringPossible = false;
        settings.printerModel = c.model;
        ApplyPrinterModel();
        EXPECT_EQ(settings.printerName, c.name);
        EXPECT_EQ(settings.printerCharset, c.charset) << c.model;
        EXPECT_EQ(settings.printerNLQ, c.nlq) << c.model;
        EXPECT_EQ(settings.printerPins, c.pins) << c.model;
        EXPECT_EQ(settings.printerGraphicFrames, c.frames) << c.model;
        EXPECT_TRUE(settings.largeLetteringPossible) << c.model;
        EXPECT_EQ(settings.paramList[1], "") << "only the user printer touches ParamList";
    }
    // Numbers without a printer behind them change nothing: the name set beforehand stays.
    for (int model : {0, 6, 8, 10}) {
        settings = Settings{};
        runState = RunState{};
        settings.printerName = "keep";
        settings.printerModel = model;
        ApplyPrinterModel();
        EXPECT_EQ(settings.printerName, "keep") << model;
        EXPECT_EQ(settings.printerPins, 9) << model;
    }
}

// A user printer with no gaps: name, four capability numbers with a leading blank, and a non-empty
// sequence in each slot from 6 to 30. Tests empty single slots from here.
void FillCompleteDefinition() {
    auto& d = settings.printerDefs;
    d[1] = "MEIN DRUCKER MIT LANGEM NAMEN";
    d[2] = " 0";
    d[3] = " 1";
    d[4] = " 24";
    d[5] = " 1";
    for (int slot = 6; slot <= 30; ++slot) d[slot] = "\x1b" + std::to_string(slot);
}

TEST(ApplyPrinterModel, UserDefinitionAndItsParameterImage) {
    settings = Settings{};
    runState = RunState{};
    FillCompleteDefinition();
    settings.printerModel = 9;
    ApplyPrinterModel();
    // The name is cut to 15 characters for display settings, while the copy in paramList[6] keeps
    // all 29. The numbers are copied there as text, leading blank included.
    EXPECT_EQ(settings.printerName, "MEIN DRUCKER MI");
    EXPECT_EQ(settings.printerCharset, 0);
    EXPECT_EQ(settings.printerNLQ, 1);
    EXPECT_EQ(settings.printerPins, 24);
    EXPECT_EQ(settings.printerGraphicFrames, 1);
    EXPECT_TRUE(settings.largeLetteringPossible);
    const auto& p = settings.paramList;
    EXPECT_EQ(p[1], " 9");
    EXPECT_EQ(p[2], " 1");
    EXPECT_EQ(p[3], " 1");
    EXPECT_EQ(p[4], " 0");
    EXPECT_EQ(p[5], " 24");
    EXPECT_EQ(p[6], "MEIN DRUCKER MIT LANGEM NAMEN");
}

// A capability needs its sequences. NLQ needs slots 14 and 15, graphic frames need 26, 27 and 29,
// and large lettering needs 26 and 28. Slot 26 therefore switches off two at once, and slot 30
// none. Case 0 leaves the definition complete.
TEST(ApplyPrinterModel, MissingSequencesSwitchCapabilitiesOff) {
    struct Case {
        int emptySlot;
        int nlq, frames, lettering;
    } cases[] = {
        {0, 1, 1, 1},  {14, 0, 1, 1}, {15, 0, 1, 1}, {26, 1, 0, 0},
        {27, 1, 0, 1}, {29, 1, 0, 1}, {28, 1, 1, 0}, {30, 1, 1, 1},
    };
    for (const auto& c : cases) {
        settings = Settings{};
        runState = RunState{};
        FillCompleteDefinition();
        if (c.emptySlot) settings.printerDefs[c.emptySlot] = "";
        settings.printerModel = 9;
        ApplyPrinterModel();
        EXPECT_EQ(settings.printerNLQ, c.nlq) << c.emptySlot;
        EXPECT_EQ(settings.printerGraphicFrames, c.frames) << c.emptySlot;
        EXPECT_EQ(settings.largeLetteringPossible, c.lettering) << c.emptySlot;
        // The parameter image keeps the values as the user entered them, even when the capability
        // in settings has been switched off.
        EXPECT_EQ(settings.paramList[2], " 1") << "stored before the corrections";
    }
    // A built-in model afterwards brings large lettering back.
    settings.printerDefs[26] = "";
    // Settings are not reset between the two models here, so the false left by the user printer is
    // what model 2 has to overwrite.
    settings.printerModel = 9;
    ApplyPrinterModel();
    EXPECT_FALSE(settings.largeLetteringPossible);
    settings.printerModel = 2;
    ApplyPrinterModel();
    EXPECT_TRUE(settings.largeLetteringPossible);
}

}  // namespace
}  // namespace zelo
