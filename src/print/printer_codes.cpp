#include "print/printer_codes.h"

#include "base/cp437.h"
#include "base/numbers.h"
#include "base/settings.h"

namespace zelo {

const std::array<PrinterFunction, 25> kPrinterFunctions = {{
    {0, 6, "Reset          "},
    {1, 7, "Form Feed      "},
    {70, 8, "Pica           "},
    {71, 9, "Elite          "},
    {74, 10, "Schmalschr  ein"},
    {75, 11, "Schmalschr  aus"},
    {72, 12, "Condensed   ein"},
    {73, 13, "Condensed   aus"},
    {41, 14, "NLQ         ein"},
    {40, 15, "NLQ         aus"},
    {20, 16, "Fettdruck   ein"},
    {21, 17, "Fettdruck   aus"},
    {22, 18, "Doppeldr.   ein"},
    {23, 19, "Doppeldr.   aus"},
    {30, 20, "Zeichensatz USA"},
    {32, 21, "Zeichensatz  DT"},
    {80, 22, "Blattlänge     "_cp},
    {50, 23, "UNI-Druck   ein"},
    {51, 24, "UNI-Druck   aus"},
    {60, 25, "Zeilenabst. 1/6"},
    {61, 26, "Zeilenabst. 1/9"},
    {62, 27, "Zeilenabst.1/36"},
    {90, 28, "Grafik DD 120  "},
    {91, 29, "Grafik 80      "},
    {92, 30, "Grafik 72      "},
}};

int PrinterFunctionSlot(int code) {
    for (const auto& f : kPrinterFunctions)
        if (f.code == code) return f.slot;
    return 0;
}

namespace {

using namespace std::string_view_literals;

// Models 1-5 and 0 start from this table.
std::string_view CommonSequence(int code) {
    switch (code) {
        case 0: return "\x1b@\x12\x1bP\x1bl\x00"sv;
        case 1: return "\x0c"sv;
        case 20: return "\x1b" "E"sv;
        case 21: return "\x1b" "F"sv;
        case 22: return "\x1b" "G"sv;
        case 23: return "\x1b" "H"sv;
        case 30: return "\x1bR\x00"sv;
        case 32: return "\x1bR\x02"sv;
        case 50: return "\x1bU\x01"sv;
        case 51: return "\x1bU\x00"sv;
        case 60: return "\x1b" "2"sv;
        case 61: return "\x1b" "3\x18"sv;
        case 62: return "\x1b" "3\x06"sv;
        case 70: return "\x12\x1bP"sv;
        case 71: return "\x12\x1bM"sv;
        case 72: return "\x0f"sv;
        case 73: return "\x12"sv;
        case 74: return "\x0f"sv;
        case 75: return "\x12"sv;
        case 80: return "\x1b" "C"sv;
        case 90: return "\x1bL"sv;
        case 91: return "\x1b*\x04"sv;
        case 92: return "\x1b*\x05"sv;
        default: return {};
    }
}

// Replacement of a model 2..5 for a code; found = false keeps the common entry.
std::string_view ModelSequence(int model, int code, bool& found) {
    found = true;
    switch (code) {
        case 0:
            if (model == 3) return "\x1b@\x1b~50\x1bt1\x1bP\x1bl\x01"sv;
            if (model == 4) return "\x1b@\x12\x1bP"sv;
            break;
        case 40: return "\x1bx0"sv;
        case 41: return "\x1bx1"sv;
        case 60:
            if (model == 4) return "\x1b" "3\x24"sv;
            break;
        case 61: return model <= 3 ? "\x1b" "3\x14"sv : "\x1b" "3\x18"sv;
        case 62: return model <= 3 ? "\x1b" "3\x05"sv : "\x1b" "3\x06"sv;
        case 74: return model <= 3 ? "\x12\x1bg"sv : "\x0f"sv;
        case 75: return model <= 3 ? "\x12\x1bP"sv : "\x12"sv;
        case 90: return model == 5 ? "\x1bL"sv : "\x1b*\x21"sv;
        default: break;
    }
    found = false;
    return {};
}

std::string UserSequence(int code) {
    const int slot = PrinterFunctionSlot(code);
    if (slot == 0) return {};
    std::string sequence = settings.PrinterDefs[slot];
    // The user enters the pitch and narrow-lettering codes without the condensed-off byte.
    if (code == 70 || code == 71 || code == 74) sequence.insert(0, 1, '\x12');
    return sequence;
}

}  // namespace

std::string PrinterCode(int code) {
    extraInitSequence.clear();
    swiftResetSequence.clear();
    swiftMode = 0;
    const int model = settings.PrinterModel;
    std::string result;
    if (model < 9) result = std::string(CommonSequence(code));
    if (model >= 2 && model <= 5) {
        if (model == 3) {
            extraInitSequence = "\x1bR\x02"sv;
            swiftResetSequence = "\x1b@\x1b~51";
            swiftMode = 1;
        }
        bool found = false;
        const std::string_view replacement = ModelSequence(model, code, found);
        if (found) result = std::string(replacement);
    }
    if (model == 9) result = UserSequence(code);
    return result;
}

void ApplyPrinterModel() {
    struct Model {
        const char* name;
        int charset, nlq, pins, graphicFrames;
    };
    static constexpr Model kModels[] = {
        {"EPSON FX-80/100", 0, 0, 9, 1}, {"EPSON LQ/SQ", 1, 1, 24, 0},
        {"CITIZEN SWIFT", 1, 1, 24, 0},  {"STAR LC 24-10", 1, 1, 24, 0},
        {"EPSON LX-800", 1, 1, 9, 0},
    };
    Settings& s = settings;
    if (s.PrinterModel >= 1 && s.PrinterModel <= 5) {
        const Model& m = kModels[s.PrinterModel - 1];
        s.PrinterName = m.name;
        s.PrinterCharset = m.charset;
        s.PrinterNLQ = m.nlq;
        s.PrinterPins = m.pins;
        s.PrinterGraphicFrames = m.graphicFrames;
        s.LargeLetteringPossible = 1;
        return;
    }
    if (s.PrinterModel != 9) return;
    const auto& defs = s.PrinterDefs;
    s.PrinterName = defs[1].substr(0, 15);
    s.PrinterCharset = NumericInt(defs[2]);
    s.PrinterNLQ = NumericInt(defs[3]);
    s.PrinterPins = NumericInt(defs[4]);
    s.PrinterGraphicFrames = NumericInt(defs[5]);
    s.LargeLetteringPossible = 1;
    s.ParamList[1] = NumberText(9);
    s.ParamList[2] = defs[5];
    s.ParamList[3] = defs[3];
    s.ParamList[4] = defs[2];
    s.ParamList[5] = defs[4];
    s.ParamList[6] = defs[1];
    // Capabilities whose sequences the definition lacks are switched off.
    if (defs[14].empty() || defs[15].empty()) s.PrinterNLQ = 0;
    if (defs[26].empty()) {
        s.PrinterGraphicFrames = 0;
        s.LargeLetteringPossible = 0;
    }
    if (defs[27].empty() || defs[29].empty()) s.PrinterGraphicFrames = 0;
    if (defs[28].empty()) s.LargeLetteringPossible = 0;
}

}  // namespace zelo
