// State of a running printout, shared with the month-grid routine that draws day cells in
// their print form while a printout runs.
#pragma once

namespace zelo {

// 1 from the start of a printout until its end or a printer error.
inline int printJobActive = 0;
// Character form of the printout: 1 IBM graphics set, 2 Swift, 0 plain ASCII.
inline int printCharMode = 0;
// Lines sent so far in this printout.
inline int printedLineCount = 0;

}  // namespace zelo
