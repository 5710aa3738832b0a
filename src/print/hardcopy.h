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
// (HardcopyToFile false) or into the next BILDnnn file that does not exist yet, whose name a
// note on rows 23-25 shows until the next key. A printer or file fault is shown in a
// message; then the key wait that F9 interrupted goes on.
void HotkeyHardcopy();

// "BILD" and the last three digits of the counter.
std::string HardcopyFileName(int counter);
// Rows 1-25, columns 1-79, each ended by CR LF, arrows and control characters replaced.
std::string HardcopyScreenText();
// What F9 sends to the printer: the elite, margin and unidirectional prefix, and the screen
// text converted for the chosen printer as the printouts convert theirs.
std::string HotkeyPrinterBytes(const std::string& screenText);
// The highest number among the BILDnnn files of the working directory (BILD000 counts as
// 1000, the number after 999), 0 when there is none.
int HighestHardcopyNumber();

}  // namespace zelo
