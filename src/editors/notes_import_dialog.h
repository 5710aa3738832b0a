// The import key of the notes editor: an iCalendar file's events of the month edited, added
// to its notes as the command line's `zelo import` adds them; the editor saves them.
#pragma once

#include "formats/month_notes.h"

namespace zelo {

// Asks for the file on the key bar row, reads it and tells in a message what was taken;
// true when notes were added. Installed as the notes editor's import hook.
bool ImportNotesInteractive(int month, int year, MonthNotes& notes);

}  // namespace zelo
