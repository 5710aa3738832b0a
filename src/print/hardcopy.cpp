#include "print/hardcopy.h"

#include <string_view>

#include "base/errors.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/settings.h"
#include "print/print_output.h"
#include "print/printer_codes.h"
#include "print/printer_port.h"
#include "ui/video.h"

namespace zelo {

namespace {

// Arrows become lines; other control characters, which a printer would act on, blanks.
char PrintableCell(unsigned char c) {
    if (c == 24 || c == 25) return '|';
    if (c == 26 || c == 27) return '-';
    if (c < 32) return ' ';
    return static_cast<char>(c);
}

}  // namespace

void ScreenHardcopy(int top, int left, int rows, int columns) {
    std::string pitchOn, pitchOff;
    int lineWidth = 80;
    if (columns > 69) {
        pitchOn = PrinterCode(71);
        pitchOff = PrinterCode(70);
        lineWidth = 96;
    }
    const int margin =
        lineWidth > columns ? static_cast<int>(RoundHalfEven((lineWidth - columns) / 2.0)) : 0;
    // The paper stays where it is, but the printout is over: the month grid must draw for
    // the screen again.
    const PrintJobScope job;
    if (PrintStart() > 0) return;
    for (int row = top; row < top + rows; ++row) {
        std::string line(static_cast<std::size_t>(margin), ' ');
        for (int col = left; col < left + columns; ++col) {
            const unsigned char c = Video().CharAt(row, col);
            line += (c >= 176 && c <= 178) ? ' ' : PrintableCell(c);
        }
        if (PrintRaw(pitchOn) > 0 || PrintLine(line) > 0 || PrintRaw(pitchOff) > 0) break;
    }
    // Only a stopped hardcopy moves the paper on: the user broke off that page.
    if (PrintoutCancelled()) EndPrintout();
}

std::string HardcopyFileName(int counter) {
    const int digits = ((counter % 1000) + 1000) % 1000;
    std::string name = "BILD";
    name += static_cast<char>('0' + digits / 100);
    name += static_cast<char>('0' + digits / 10 % 10);
    name += static_cast<char>('0' + digits % 10);
    return name;
}

std::string HardcopyScreenText() {
    std::string text;
    text.reserve(25 * 81);
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 79; ++col) text += PrintableCell(Video().CharAt(row, col));
        text += "\r\n";
    }
    return text;
}

void HotkeyHardcopy() {
    const std::string text = HardcopyScreenText();
    if (settings.HardcopyToFile == 0) {
        // Elite, left margin 10, unidirectional: the whole 79-column screen fits the page.
        std::string bytes = "\x1bM\x1bl\x0a\x1bU1\r\n";
        bytes += text;
        bytes += "\r\n";
        const int error = SendToPrinterPort("LPT1:", bytes, kPrinterTimeoutRetries);
        if (error) throw RuntimeError(error, 0, "screen hardcopy to LPT1:");
        return;
    }
    ++hardcopyCounter;
    const std::string name = HardcopyFileName(hardcopyCounter);
    const int error = WriteFileAtomically(name, text + "\r\n");
    if (error) throw RuntimeError(error, 0, "screen hardcopy to " + name);
}

}  // namespace zelo
