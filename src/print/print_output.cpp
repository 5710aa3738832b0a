#include "print/print_output.h"

#include <string>

#include "base/cp437.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/settings.h"
#include "base/translation.h"
#include "print/print_job.h"
#include "print/printer_codes.h"
#include "print/printer_port.h"
#include "print/printer_text.h"
#include "ui/backend.h"
#include "ui/draw.h"
#include "ui/keyboard.h"
#include "ui/keys.h"

namespace zelo {

namespace {

// The fault the user was shown in this printout, 0 while there was none. Once answered, the
// printout is over: what its end still sends is tried once, quietly, so a printer that went
// away costs one message and one wait, not one for every part of the page end.
int shownFault = 0;
// Set when the user stopped the printout with ESC; its page end then says so.
bool cancelledByUser = false;

// Sends through the port with the failure policy: time-outs retried silently, then the
// fault shown once and the printout's state cleared.
int Send(std::string_view bytes) {
    // The screen is otherwise only drawn while a key is awaited, and a slow printer keeps
    // the program here for a long time: the user must see that the printout runs.
    if (printJobActive) Backend().Refresh();
    const int error = SendToPrinterPort(settings.printerPort, bytes, PrinterTimeoutRetries);
    if (error == 0) return 0;
    // Cleared before the message waits for its key, which may be F10 or F9.
    printJobActive = false;
    printCharMode = 0;
    shownFault = error;
    ShowMessage("{ " + PrinterErrorText(error) + " }", "0");
    return error;
}

int SendQuietlyOnce(std::string_view bytes) { return SendToPrinterPort(settings.printerPort, bytes, 0); }

// In test mode the running line count stands in the title line.
void ShowLineCount() {
    const std::string text = "  " + NumberText(printedLineCount);
    WriteAt(2, 38, text.substr(text.size() - 3));
}

// ESC among the keys pressed while the printout ran; the others are dropped, as the key
// reader drops keys typed ahead.
bool EscapePressed() {
    bool escape = false;
    for (int i = 0; i < 64; ++i) {
        const int key = Backend().PollKey();
        if (key < 0) break;
        escape = escape || key == KeyEsc;
    }
    return escape;
}

int SendLine(std::string_view text) {
    if (settings.printerModel <= 0) return 1;
    if (printJobActive && EscapePressed()) {
        printJobActive = false;
        printCharMode = 0;
        cancelledByUser = true;
        return 27;
    }
    if (settings.testMode) ShowLineCount();
    std::string line(text);
    line += "\r\n";
    const int status = Send(line);
    if (status == 0) ++printedLineCount;
    return status;
}

}  // namespace

int PrintStart() {
    printedLineCount = 0;
    shownFault = 0;
    cancelledByUser = false;
    if (settings.printerModel <= 0) {
        ShowMessage(NoPrinterMessage(), "0");
        printJobActive = false;
        printCharMode = 0;
        return 1;
    }
    // Said before the quality question, which would otherwise be asked for nothing.
    if (!PrinterPortPresent(settings.printerPort)) {
        ShowMessage(MissingPortMessage(settings.printerPort), "0");
        printJobActive = false;
        printCharMode = 0;
        return ErrDeviceUnavailable;
    }
    std::string quality;
    bool cancelled;
    if (settings.printerNLQ == 1) {
        const int choice = ShowMessage(Tr("Entwurf { F2 }     Schönschrift { F3 }     Abbruch { ESC }"_cp),
                                       KeyList({KeyF2, KeyF3, KeyEsc}));
        cancelled = choice == 3;
        if (choice == 1) quality = PrinterCode(PrintFunction::LetterQualityOff);
        if (choice == 2) quality = PrinterCode(PrintFunction::LetterQualityOn);
    } else {
        const int choice = ShowMessage(Tr("Drucken { F2 }     Abbruch { ESC }"), KeyList({KeyF2, KeyEsc}));
        cancelled = choice == 2;
    }
    if (cancelled) {
        printJobActive = false;
        printCharMode = 0;
        return 27;
    }
    BeginPrintJob();
    std::string init = PrinterCode(PrintFunction::Reset) + PrinterCode(PrintFunction::UnidirectionalOn) +
                       PrinterCode(PrintFunction::Pica);
    printJobActive = true;
    if (settings.printerCharset == 0) {
        printCharMode = 1;
        init += PrinterCode(PrintFunction::CharsetGermany);
    } else {
        printCharMode = 2;
        init += PrinterCode(PrintFunction::CharsetUsa);
    }
    init += quality;
    init += extraInitSequence;
    if (settings.printerGraphicFrames == 1) printCharMode = 1;
    return Send(init);
}

int PrintLine(std::string_view text) { return SendLine(ConvertForPrinter(text)); }

int PrintRawLine(std::string_view text) { return SendLine(text); }

int PrintRaw(std::string_view bytes) {
    if (settings.printerModel <= 0) return 1;
    return Send(bytes);
}

int EndPrintout() {
    if (settings.printerModel <= 0) return 1;
    const std::string formFeed = PrinterCode(PrintFunction::FormFeed);
    int status = shownFault;
    for (const std::string_view bytes : {std::string_view(formFeed), std::string_view(swiftResetSequence)}) {
        const int sent = shownFault ? SendQuietlyOnce(bytes) : Send(bytes);
        if (status == 0) status = sent;
    }
    const bool tellCancel = cancelledByUser && shownFault == 0;
    shownFault = 0;
    cancelledByUser = false;
    printJobActive = false;
    printCharMode = 0;
    if (tellCancel) ShowMessage(Tr("{ Druckausgabe abgebrochen }"), "0");
    const int filed = EndPrintJob();
    return status != 0 ? status : filed;
}

std::string NoPrinterMessage() {
    return std::string(Tr("{ Kein Drucker definiert }  Drucker wählen unter \"Konfigurieren\", \"Drucker\""_cp));
}

bool PrintoutCancelled() { return cancelledByUser; }

bool PrinterReady() { return PortDriver().ready(settings.printerPort); }

bool PrinterPortPresent(const std::string& port) {
    const auto present = PortDriver().present;
    return present == nullptr || present(port);
}

std::string MissingPortMessage(const std::string& port) {
    std::string entry = port;
    if (!entry.empty() && entry.back() == ':') entry.pop_back();
    return Fill(Tr("{ Kein Drucker an %1 }  %2 im Arbeitsverzeichnis und %3 fehlen"),
                {port, entry, PortDevicePath(port)});
}

}  // namespace zelo
