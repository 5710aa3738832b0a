/*
 * Sends printout lines until the first failure. Lines keeps that status and skips all later
 * output, so callers can write several lines and check once.
 */
#include "print/printouts/printout_lines.h"

#include "base/settings.h"
#include "print/print_output.h"
#include "print/printer_codes.h"

namespace zelo::printout {

bool Lines::Line(std::string_view text) {
    if (status == 0) status = PrintLine(text);
    return status == 0;
}

bool Lines::RawLine(std::string_view text) {
    if (status == 0) status = PrintRawLine(text);
    return status == 0;
}

bool Lines::Raw(std::string_view bytes) {
    if (status == 0) status = PrintRaw(bytes);
    return status == 0;
}

void PageStart(Lines& lines) {
    const int pageLength = settings.pageLength;
    // The length follows its code as one raw byte: 72 goes out as 0x48, not as the digits "72".
    lines.Raw(PrinterCode(PrintFunction::PageLength) + static_cast<char>(pageLength & 0xFF) +
              PrinterCode(PrintFunction::Pica));
    for (int i = 0; i < settings.firstLineOffset; ++i) lines.Line("");
}

std::string FontFileName(int number) {
    // Number 2 gives "FXRM2.FNT" up to 9 pins, else "LQRM2.FNT"; numbers must be 0 to 9.
    return std::string(settings.printerPins <= 9 ? "FXRM" : "LQRM") + static_cast<char>('0' + number) + ".FNT";
}

int BytesPerColumn() { return settings.printerPins <= 9 ? 1 : 3; }

}  // namespace zelo::printout
