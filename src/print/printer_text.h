// Texts on their way to the printer: the character conversion for printers without the IBM
// character set, and the German texts of the printer error numbers.
#pragma once

#include <string>
#include <string_view>

namespace zelo {

// A CP437 screen text as the selected printer prints it: unchanged for an IBM printer;
// umlauts only for the CITIZEN SWIFT (German national set); for an ASCII printer umlauts to
// their German-set bytes, frame lines to | = - +, shading to blanks. A vertical line goes
// out as "|" between a switch to the US set and back to the German set.
std::string ConvertForPrinter(std::string_view text);

// "Drucker meldet sich nicht", "Papier fehlt", ...; others "Druckerfehler" + number text.
std::string PrinterErrorText(int number);

}  // namespace zelo
