// The due-date file read for the payment schedule screen into the lists of calc/due_dates.h,
// and what the screen tells about it.
#pragma once

#include <string_view>

namespace zelo {

// Fills dueDateList and monthEnd for runState.selectedYear from the file, with nextYear
// also nextYearDueDateList and nextYearMonthEnd for the year after; sets scheduleError,
// scheduleFileError, dueDatesCut, dueDateFileLonger and dueDatesRefused. A read error is
// shown as "{ Fehler nn }" and waits for a key.
void LoadDueDates(std::string_view fileName, bool nextYear = false);
// Tells the user, after a load, that the file was longer than its format or that entries
// were passed over; nothing when neither.
void TellAboutDueDateFile();

}  // namespace zelo
