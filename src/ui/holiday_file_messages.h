// What a screen tells the user about the holiday file that ReadHolidayRules read last.
#pragma once

namespace zelo {

// HolidayFileNotice in a message box that waits for a key; nothing when it is "".
void ShowHolidayFileNotice();
// The same for a calendar, which reads the file without a dialog of its own: a file that is
// there but could not be read is told as well (its name, the cause, no holidays shown).
void ShowHolidayFileProblems();

}  // namespace zelo
