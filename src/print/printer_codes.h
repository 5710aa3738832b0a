// Printer functions and their control sequences for the selected printer model, and the
// capabilities that follow from the model.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zelo {

// Printer function codes; the numbers are those of the printer definition file's order.
namespace PrintFunction {
inline constexpr int Reset = 0;
inline constexpr int FormFeed = 1;
inline constexpr int BoldOn = 20;
inline constexpr int BoldOff = 21;
inline constexpr int DoubleStrikeOn = 22;
inline constexpr int DoubleStrikeOff = 23;
inline constexpr int CharsetUsa = 30;
inline constexpr int CharsetGermany = 32;
inline constexpr int LetterQualityOff = 40;  // draft
inline constexpr int LetterQualityOn = 41;
inline constexpr int UnidirectionalOn = 50;
inline constexpr int UnidirectionalOff = 51;
inline constexpr int LineSpacingSixthInch = 60;
inline constexpr int LineSpacingNinthInch = 61;  // one graphic row of 8 dots
inline constexpr int LineSpacing36thInch = 62;   // 2 dots
inline constexpr int Pica = 70;                  // 10 characters per inch
inline constexpr int Elite = 71;                 // 12 characters per inch
inline constexpr int CondensedOn = 72;
inline constexpr int CondensedOff = 73;
inline constexpr int NarrowOn = 74;
inline constexpr int NarrowOff = 75;
// The caller appends the argument: the line count, or the graphic column count.
inline constexpr int PageLength = 80;
inline constexpr int Graphics120Dpi = 90;
inline constexpr int Graphics80Dpi = 91;
inline constexpr int Graphics72Dpi = 92;
}  // namespace PrintFunction

// A printer function: its code, the slot of the user definition that holds its sequence,
// and the label the printer definition editor shows (15 characters, translated where it is shown).
struct PrinterFunction {
    int code;
    int slot;
    std::string_view label;
};
extern const std::array<PrinterFunction, 25> PrinterFunctions;

// Slot of the user definition for a function code; 0 when the code has none.
int PrinterFunctionSlot(int code);

// Side outputs of the last PrinterCode call: set for the CITIZEN SWIFT, empty / false otherwise.
inline std::string extraInitSequence;   // appended to the initialisation by PrintStart
inline std::string swiftResetSequence;  // sent after the final form feed of a printout
inline bool swiftMode = false;

// Bytes the selected printer (settings.printerModel; PrinterDefs for model 9) needs for a
// function code; empty for codes the printer lacks. Functions 80, 90, 91 and 92 take their
// argument from the caller, appended after the sequence.
std::string PrinterCode(int code);

// Sets PrinterName and the capability flags from PrinterModel; for model 9 also copies the
// definition into ParamList items 1..6. Other models than 1..5 and 9 change nothing.
void ApplyPrinterModel();

}  // namespace zelo
