// What a screen tells the user about the holiday file it read (ReadShownHolidayFile).
#pragma once

#include "calendar/holiday_file.h"

namespace zelo {

// HolidayFileNotice in a message box that waits for a key; nothing when it is "".
void ShowHolidayFileNotice(const HolidayRulesFile& file);
// The same for a calendar, which reads the file without a dialog of its own: a file that is
// there but could not be read is told as well (its name, the cause, no holidays shown).
void ShowHolidayFileProblems(const HolidayRulesFile& file);

}  // namespace zelo
