#include "print/printer_codes.h"

#include "base/cp437.h"
#include "base/numbers.h"
#include "base/settings.h"
#include "base/translation.h"

namespace zelo {

const std::array<PrinterFunction, 25> PrinterFunctions = {{
    {PrintFunction::Reset, 6, TrNoop("Reset          ")},
    {PrintFunction::FormFeed, 7, TrNoop("Form Feed      ")},
    {PrintFunction::Pica, 8, TrNoop("Pica           ")},
    {PrintFunction::Elite, 9, TrNoop("Elite          ")},
    {PrintFunction::NarrowOn, 10, TrNoop("Schmalschr  ein")},
    {PrintFunction::NarrowOff, 11, TrNoop("Schmalschr  aus")},
    {PrintFunction::CondensedOn, 12, TrNoop("Condensed   ein")},
    {PrintFunction::CondensedOff, 13, TrNoop("Condensed   aus")},
    {PrintFunction::LetterQualityOn, 14, TrNoop("NLQ         ein")},
    {PrintFunction::LetterQualityOff, 15, TrNoop("NLQ         aus")},
    {PrintFunction::BoldOn, 16, TrNoop("Fettdruck   ein")},
    {PrintFunction::BoldOff, 17, TrNoop("Fettdruck   aus")},
    {PrintFunction::DoubleStrikeOn, 18, TrNoop("Doppeldr.   ein")},
    {PrintFunction::DoubleStrikeOff, 19, TrNoop("Doppeldr.   aus")},
    {PrintFunction::CharsetUsa, 20, TrNoop("Zeichensatz USA")},
    {PrintFunction::CharsetGermany, 21, TrNoop("Zeichensatz  DT")},
    {PrintFunction::PageLength, 22, TrNoop("Blattlänge     "_cp)},
    {PrintFunction::UnidirectionalOn, 23, TrNoop("UNI-Druck   ein")},
    {PrintFunction::UnidirectionalOff, 24, TrNoop("UNI-Druck   aus")},
    {PrintFunction::LineSpacingSixthInch, 25, TrNoop("Zeilenabst. 1/6")},
    {PrintFunction::LineSpacingNinthInch, 26, TrNoop("Zeilenabst. 1/9")},
    {PrintFunction::LineSpacing36thInch, 27, TrNoop("Zeilenabst.1/36")},
    {PrintFunction::Graphics120Dpi, 28, TrNoop("Grafik DD 120  ")},
    {PrintFunction::Graphics80Dpi, 29, TrNoop("Grafik 80      ")},
    {PrintFunction::Graphics72Dpi, 30, TrNoop("Grafik 72      ")},
}};

int PrinterFunctionSlot(int code) {
    for (const auto& f : PrinterFunctions)
        if (f.code == code) return f.slot;
    return 0;
}

namespace {

using namespace std::string_view_literals;

// Models 1-5 and 0 start from this table. \033 is ESC: an octal escape ends after three
// digits, so "\0333" is ESC and the digit 3.
std::string_view CommonSequence(int code) {
    switch (code) {
        case PrintFunction::Reset: return "\x1b@\x12\x1bP\x1bl\x00"sv;
        case PrintFunction::FormFeed: return "\x0c"sv;
        case PrintFunction::BoldOn: return "\033E"sv;
        case PrintFunction::BoldOff: return "\033F"sv;
        case PrintFunction::DoubleStrikeOn: return "\033G"sv;
        case PrintFunction::DoubleStrikeOff: return "\033H"sv;
        case PrintFunction::CharsetUsa: return "\x1bR\x00"sv;
        case PrintFunction::CharsetGermany: return "\x1bR\x02"sv;
        case PrintFunction::UnidirectionalOn: return "\x1bU\x01"sv;
        case PrintFunction::UnidirectionalOff: return "\x1bU\x00"sv;
        case PrintFunction::LineSpacingSixthInch: return "\0332"sv;
        case PrintFunction::LineSpacingNinthInch: return "\0333\x18"sv;
        case PrintFunction::LineSpacing36thInch: return "\0333\x06"sv;
        case PrintFunction::Pica: return "\x12\x1bP"sv;
        case PrintFunction::Elite: return "\x12\x1bM"sv;
        case PrintFunction::CondensedOn: return "\x0f"sv;
        case PrintFunction::CondensedOff: return "\x12"sv;
        case PrintFunction::NarrowOn: return "\x0f"sv;
        case PrintFunction::NarrowOff: return "\x12"sv;
        case PrintFunction::PageLength: return "\033C"sv;
        case PrintFunction::Graphics120Dpi: return "\x1bL"sv;
        case PrintFunction::Graphics80Dpi: return "\x1b*\x04"sv;
        case PrintFunction::Graphics72Dpi: return "\x1b*\x05"sv;
        default: return {};
    }
}

// Replacement of a model 2..5 for a code; found = false keeps the common entry.
std::string_view ModelSequence(int model, int code, bool& found) {
    found = true;
    switch (code) {
        case PrintFunction::Reset:
            if (model == 3) return "\x1b@\x1b~50\x1bt1\x1bP\x1bl\x01"sv;
            if (model == 4) return "\x1b@\x12\x1bP"sv;
            break;
        case PrintFunction::LetterQualityOff: return "\x1bx0"sv;
        case PrintFunction::LetterQualityOn: return "\x1bx1"sv;
        case PrintFunction::LineSpacingSixthInch:
            if (model == 4) return "\0333\x24"sv;
            break;
        case PrintFunction::LineSpacingNinthInch: return model <= 3 ? "\0333\x14"sv : "\0333\x18"sv;
        case PrintFunction::LineSpacing36thInch: return model <= 3 ? "\0333\x05"sv : "\0333\x06"sv;
        case PrintFunction::NarrowOn: return model <= 3 ? "\x12\x1bg"sv : "\x0f"sv;
        case PrintFunction::NarrowOff: return model <= 3 ? "\x12\x1bP"sv : "\x12"sv;
        case PrintFunction::Graphics120Dpi: return model == 5 ? "\x1bL"sv : "\x1b*\x21"sv;
        default: break;
    }
    found = false;
    return {};
}

std::string UserSequence(int code) {
    const int slot = PrinterFunctionSlot(code);
    if (slot == 0) return {};
    std::string sequence = settings.printerDefs[slot];
    // The user enters the pitch and narrow-lettering codes without the condensed-off byte.
    if (code == PrintFunction::Pica || code == PrintFunction::Elite || code == PrintFunction::NarrowOn)
        sequence.insert(0, 1, '\x12');
    return sequence;
}

}  // namespace

std::string PrinterCode(int code) {
    extraInitSequence.clear();
    swiftResetSequence.clear();
    swiftMode = false;
    const int model = settings.printerModel;
    std::string result;
    if (model < 9) result = std::string(CommonSequence(code));
    if (model >= 2 && model <= 5) {
        if (model == 3) {
            extraInitSequence = "\x1bR\x02"sv;
            swiftResetSequence = "\x1b@\x1b~51";
            swiftMode = true;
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
    static constexpr Model Models[] = {
        {"EPSON FX-80/100", 0, 0, 9, 1}, {"EPSON LQ/SQ", 1, 1, 24, 0}, {"CITIZEN SWIFT", 1, 1, 24, 0},
        {"STAR LC 24-10", 1, 1, 24, 0},  {"EPSON LX-800", 1, 1, 9, 0},
    };
    Settings& s = settings;
    if (s.printerModel >= 1 && s.printerModel <= 5) {
        const Model& m = Models[s.printerModel - 1];
        s.printerName = m.name;
        s.printerCharset = m.charset;
        s.printerNLQ = m.nlq;
        s.printerPins = m.pins;
        s.printerGraphicFrames = m.graphicFrames;
        s.largeLetteringPossible = true;
        return;
    }
    if (s.printerModel != 9) return;
    const auto& defs = s.printerDefs;
    s.printerName = defs[1].substr(0, 15);
    s.printerCharset = NumericInt(defs[2]);
    s.printerNLQ = NumericInt(defs[3]);
    s.printerPins = NumericInt(defs[4]);
    s.printerGraphicFrames = NumericInt(defs[5]);
    s.largeLetteringPossible = true;
    s.paramList[1] = NumberText(9);
    s.paramList[2] = defs[5];
    s.paramList[3] = defs[3];
    s.paramList[4] = defs[2];
    s.paramList[5] = defs[4];
    s.paramList[6] = defs[1];
    // Capabilities whose sequences the definition lacks are switched off.
    if (defs[14].empty() || defs[15].empty()) s.printerNLQ = 0;
    if (defs[26].empty()) {
        s.printerGraphicFrames = 0;
        s.largeLetteringPossible = false;
    }
    if (defs[27].empty() || defs[29].empty()) s.printerGraphicFrames = 0;
    if (defs[28].empty()) s.largeLetteringPossible = false;
}

}  // namespace zelo
