// What the running program is doing right now, as against what it is set to do (settings.h).
// Nothing here is saved or read from a file or the command line.
//
// Owner: the screens write it as they open and close (the help page, the dialog and function
// flags, the cursor and the exit key of the field being edited, the error
// context); the key reader (F1, F9, F10) and the error handler read it from anywhere. Start-up
// sets the date, and every start and every restart after an error assigns a fresh
// RunState{} together with the fresh Settings{}, so nothing of an aborted screen survives.
#pragma once

#include <string>

#include "base/help_pages.h"

namespace zelo {

struct RunState {
    int helpContext = HelpPages::None;  // the page F1 shows
    bool inFunction = false;   // F1 shows help only while true: from the main loop on, off for its end question
    bool dialogOpen = false;   // a help window or the end question is open: F1 beeps, F10 is a plain key
    std::string errorContext;  // named in the error message: the editor that was open
    // The cursor in the field being edited, where a message puts it back.
    int fieldCursorRow = 1;
    int fieldCursorCol = 1;
    int lastExitKey = 0;    // how the last field input ended: its place in the exit keys, 0 for none
    std::string startDate;  // DD.MM.YYYY: today, set at start-up and after midnight
    // A day clicked in the monthly calendar, DD.MM.YYYY, for the first date field of the
    // date calculations the next time they open; "" when none.
    std::string pickedDate;
};

inline RunState runState;

}  // namespace zelo
