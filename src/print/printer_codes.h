// Printer functions and their control sequences for the selected printer model, and the
// capabilities that follow from the model.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zelo {

// A printer function: its code, the slot of the user definition that holds its sequence,
// and the label the printer definition editor shows (15 characters).
struct PrinterFunction {
    int code;
    int slot;
    std::string_view label;
};
extern const std::array<PrinterFunction, 25> kPrinterFunctions;

// Slot of the user definition for a function code; 0 when the code has none.
int PrinterFunctionSlot(int code);

// Side outputs of the last PrinterCode call: set for the CITIZEN SWIFT, empty / 0 otherwise.
inline std::string extraInitSequence;   // appended to the initialisation by PrintStart
inline std::string swiftResetSequence;  // sent after the final form feed of a printout
inline int swiftMode = 0;

// Bytes the selected printer (settings.PrinterModel; PrinterDefs for model 9) needs for a
// function code; empty for codes the printer lacks. Functions 80, 90, 91 and 92 take their
// argument from the caller, appended after the sequence.
std::string PrinterCode(int code);

// Sets PrinterName and the capability flags from PrinterModel; for model 9 also copies the
// definition into ParamList items 1..6. Other models than 1..5 and 9 change nothing.
void ApplyPrinterModel();

}  // namespace zelo
