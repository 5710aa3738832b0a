// Screen hardcopies: a screen rectangle as a printout (the result areas of the calculations
// and the vacation plan), and the F9 hardcopy of the whole screen to the first printer port
// or into numbered files BILD001, BILD002, ...
#pragma once

#include <string>

namespace zelo {

// Number of the last hardcopy file written in this run.
inline int hardcopyCounter = 0;

// Prints screen rows top .. top+rows-1, columns left .. left+columns-1, centred on a pica
// line (elite for areas wider than 69 columns), through PrintStart and PrintLine. Stops
// quietly when the start is refused or a line fails; no form feed follows.
void ScreenHardcopy(int top, int left, int rows, int columns);

// The F9 key (install into KeyHooks().hardcopy): rows 1-25, columns 1-79 to "LPT1:"
// (HardcopyToFile 0) or into the next BILDnnn file. A printer or file fault is thrown as a
// RuntimeError for the general error handling.
void HotkeyHardcopy();

// "BILD" and the last three digits of the counter.
std::string HardcopyFileName(int counter);
// Rows 1-25, columns 1-79, each ended by CR LF, arrows and control characters replaced.
std::string HardcopyScreenText();

}  // namespace zelo
