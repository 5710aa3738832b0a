// The one road to the printer: the start of a printout with its quality choice and the
// printer initialisation, the line operations, and the end of a printout.
//
// Every operation returns a print status: 0 done, 1 no printer chosen, 27 cancelled by the
// user (PrintStart, or ESC between two lines) or paper out, any other value a printer error
// number. A printout stops on anything above 0; it then still calls EndPrintout, unless
// PrintStart itself failed.
// A printer that does not answer is retried silently up to 100 times; every other fault,
// or the 101st time-out, is shown in a message box and returned.
#pragma once

#include <string>
#include <string_view>

#include "print/print_job.h"
#include "print/print_state.h"

namespace zelo {

inline constexpr int PrinterTimeoutRetries = 100;

// Asks for draft or letter quality (or just for the go-ahead) and initialises the printer.
// Nothing is sent when the result is above 0.
int PrintStart();
// The text converted for the printer (ConvertForPrinter), then CR LF.
int PrintLine(std::string_view text);
// The text unchanged (control sequences, bit-image data), then CR LF.
int PrintRawLine(std::string_view text);
// The bytes unchanged, no line end.
int PrintRaw(std::string_view bytes);

// The end of every printout that started: form feed, the CITIZEN SWIFT's reset, and the
// print state cleared. Sends both even after a fault (then once each, without retries or
// a further message); returns the first status above 0. A printout stopped with ESC is
// told so here, after its form feed.
int EndPrintout();

// True after ESC stopped the running printout between two lines (the line operations then
// return 27), until its EndPrintout.
bool PrintoutCancelled();

// Held by every printout: leaving it in any way, an error thrown from a key wait included,
// clears the print state, so that the calendars are drawn for the screen again, and files
// what a directory port collected.
struct PrintJobScope {
    PrintJobScope() = default;
    PrintJobScope(const PrintJobScope&) = delete;
    PrintJobScope& operator=(const PrintJobScope&) = delete;
    ~PrintJobScope() {
        printJobActive = false;
        printCharMode = 0;
        AbandonPrintJob();
    }
};

// A look at the printer without sending anything: true when PrinterPort is ready.
bool PrinterReady();
// False when the port names nothing at all: no entry for it here and no kernel device.
bool PrinterPortPresent(const std::string& port);

// The message for a port that is not there, with the two places looked at.
std::string MissingPortMessage(const std::string& port);

// The message for a printout asked for while no printer model is chosen, with where to
// choose one.
std::string NoPrinterMessage();

}  // namespace zelo
