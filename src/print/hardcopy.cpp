#include "print/hardcopy.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "base/errors.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/settings.h"
#include "base/translation.h"
#include "print/print_output.h"
#include "print/printer_codes.h"
#include "print/printer_port.h"
#include "print/printer_text.h"
#include "ui/file_dialogs.h"
#include "ui/keyboard.h"
#include "ui/video.h"

namespace zelo {

namespace fs = std::filesystem;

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
        pitchOn = PrinterCode(PrintFunction::Elite);
        pitchOff = PrinterCode(PrintFunction::Pica);
        lineWidth = 96;
    }
    const int margin = lineWidth > columns ? static_cast<int>(RoundHalfEven((lineWidth - columns) / 2.0)) : 0;
    // The paper stays where it is, but the printout is over: the month grid must draw for
    // the screen again.
    const PrintJobScope job;
    NamePrintJob(Tr("Bildschirm"));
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
    else EndPrintJob();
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

std::string HotkeyPrinterBytes(const std::string& screenText) {
    // Elite, left margin 10, unidirectional: the whole 79-column screen fits the page.
    std::string bytes = "\x1bM\x1bl\x0a\x1bU1";
    std::string text = screenText;
    // A chosen printer gets its text as every printout does: an ASCII printer with its
    // frame substitutes and the umlauts of the German set, which is selected here as the
    // printouts' initialisation selects it. Without a chosen printer nothing is known.
    if (settings.printerModel > 0) {
        const std::string germanSet = PrinterCode(PrintFunction::CharsetGermany);  // also sets the Swift's state
        bytes += settings.printerCharset == 0 ? germanSet : extraInitSequence;
        text = ConvertForPrinter(screenText);
    }
    bytes += "\r\n";
    bytes += text;
    bytes += "\r\n";
    return bytes;
}

int HighestHardcopyNumber() {
    int highest = 0;
    std::error_code error;
    for (fs::directory_iterator it(".", error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() != 7 || name.compare(0, 4, "BILD") != 0) continue;
        if (const std::optional<int> number = DigitsValue(std::string_view(name).substr(4, 3)))
            highest = std::max(highest, *number == 0 ? 1000 : *number);
    }
    return highest;
}

namespace {

// The screen into the next BILD file that does not exist yet: after the last one of this
// run, or at the start of a run after the highest one there, so that nothing of an earlier
// run is overwritten. The user is told the name, or why nothing was written.
void HardcopyIntoFile(const std::string& bytes) {
    const int start = hardcopyCounter > 0 ? hardcopyCounter : HighestHardcopyNumber();
    for (int step = 1; step <= 1000; ++step) {
        const int number = (start + step - 1) % 1000 + 1;  // 1000 stands for BILD000
        const std::string name = HardcopyFileName(number);
        std::error_code ignored;
        if (fs::exists(fs::symlink_status(name, ignored))) continue;  // cheaper than a try
        const int error = WriteNewFile(name, bytes);
        if (error == ErrFileExists) continue;
        if (error == 0) {
            hardcopyCounter = number;
            // TRANSLATORS: width free (a note sized from its text)
            ShowNoteUntilNextKey(Fill(Tr(" Bildschirm in Datei %1 gespeichert "), {name}));
            return;
        }
        if (!AskFileRetry(error, name)) return;
        --step;
    }
    ShowMessage(Tr("{ BILD000 bis BILD999 sind belegt }  Bildschirm nicht gespeichert"), "0");
}

}  // namespace

void HotkeyHardcopy() {
    // F9 inside this hardcopy's own message copies nothing more.
    static bool running = false;
    if (running) return;
    running = true;
    struct Done {
        ~Done() { running = false; }
    } done;
    const std::string text = HardcopyScreenText();
    if (!settings.hardcopyToFile) {
        const int error = SendToPrinterPort("LPT1:", HotkeyPrinterBytes(text), PrinterTimeoutRetries);
        if (error == ErrDeviceUnavailable && !PrinterPortPresent("LPT1:"))
            ShowMessage(MissingPortMessage("LPT1:"), "0");
        else if (error) ShowMessage("{ " + PrinterErrorText(error) + " }", "0");
        else TellFiledPrintout();
        return;
    }
    HardcopyIntoFile(text + "\r\n");
}

}  // namespace zelo
