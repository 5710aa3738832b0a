// The notes editor: the user's notes of one month, three lines a day, saved as the month
// notes file that the monthly printout and the monthly calendar read.
#pragma once

#include "formats/month_notes.h"

namespace zelo {

// "Notizen" of the file editor menu: asks for the month, edits its days, saves on ESC.
void NotesEditor();

// Reading another calendar's file lies above this layer; whoever offers it installs it at
// start-up. Without it the editor offers no import key. The hook adds to notes what the user
// chose to import for the month (the editor shows and saves it like typed notes) and says
// what it did itself; false when nothing was added.
struct NotesEditorHookSet {
    bool (*importNotes)(int month, int year, MonthNotes& notes) = nullptr;
};
NotesEditorHookSet& NotesEditorHooks();

}  // namespace zelo
