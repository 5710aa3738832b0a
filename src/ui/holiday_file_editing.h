// The holiday file loaded for its editor and saved from it, telling the user what the load
// found and asking on a save that another program or a fault gets in the way of.
#pragma once

#include <string>

#include "calendar/holidays.h"
#include "ui/data_file_editing.h"

namespace zelo {

// Loader of the holiday file editor, with the status box " Daten werden geladen ".
// Returns the number of rules, or -1 when the file could not be read (load->error tells
// why; the caller reports it). A damaged file, more rules than the table takes, and values
// cut to fit their fields, are told to the user and noted in *load.
int LoadHolidayFileForEditing(const std::string& fileName, HolidayRules& table, EditingLoad* load = nullptr);

// Writer of the holiday file editor: with no rule nothing is written. Sorts the table and
// replaces the file atomically when it is still the one stamped at loading (no stamp: no
// check), asking when another program changed it and offering a retry on each fault.
// Returns 0, or the error number when the user gave up: the file then stays as it was.
int SaveHolidayFileFromEditing(const std::string& fileName, HolidayRules& table, FileStamp* stamp = nullptr);

}  // namespace zelo
