// State of a running printout, shared with the month-grid routine that draws day cells in
// their print form while a printout runs.
#pragma once

namespace zelo {

// From a successful start of a printout until its end or a printer error.
inline bool printJobActive = false;
// Set by PrintStart: 2 the printer shows IBM characters, 1 ASCII printer or graphic frames,
// 0 after an error or cancel.
inline int printCharMode = 0;
// Lines sent so far in this printout.
inline int printedLineCount = 0;

}  // namespace zelo
