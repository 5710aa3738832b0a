// What the editors of the data files share below their own layer (the holiday file's
// editor form lives with the calendar): a save that offers a retry or a way back, and what
// loading a file for editing found besides its records.
#pragma once

#include <string>
#include <string_view>

#include "base/files.h"

namespace zelo {

// Saves an editor's file when it is still the one loaded (stamp), with the question when
// another program changed it and a retry on each fault. Returns 0 when it was saved (also
// beside the file, as the user chose), else why not: the file is then as it was and the
// caller goes back to its editor.
int SaveEditedFile(const std::string& fileName, std::string_view bytes, FileStamp& stamp);

// Values of a file that were cut to fit their fields while it was loaded for editing.
struct TooLongValues {
    int count = 0;
    std::string first;  // where the first one stands and how it begins
    // Counts the value when its fitted form lost some of it; where names its record.
    void Note(std::string_view where, std::string_view original, std::string_view fitted);
};

// What loading a file for editing found besides its records.
struct EditingLoad {
    int error = 0;                // the file could not be read: its error number
    FileStamp stamp;              // the file as read, checked again before a save
    bool recordsLeftOut = false;  // it held more records than the table takes
    TooLongValues tooLong;
};

// Tells the user, once, that values of the file were cut; nothing when none was.
void TellTooLongValues(const TooLongValues& values, std::string_view fileName);

// Asks before a save that would lose what the load left out or cut; true to save.
// recordsLost is the text for records left out ("Regeln nach der 30. gehen verloren").
bool ConfirmSaveDespiteLosses(const EditingLoad& load, std::string_view recordsLost);

}  // namespace zelo
