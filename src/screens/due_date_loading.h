// The due-date file read for the payment schedule screen into the lists of calc/due_dates.h,
// and what the screen tells about it.
#pragma once

#include <string_view>

#include "calc/due_dates.h"

namespace zelo {

// The lists of a load, or why there are none: failed after a missing or unreadable file,
// fileError its error number.
struct DueDateLoad {
    DueDateSchedule schedule;
    bool failed = false;
    int fileError = 0;
};

// The file's due dates of year, with nextYear also those of the year after. A read error
// is shown as "{ Fehler nn }" and waits for a key.
DueDateLoad LoadDueDates(std::string_view fileName, int year, bool nextYear = false);
// Tells the user, after a load, that the file was longer than its format or that entries
// were passed over; nothing when neither.
void TellAboutDueDateFile(const DueDateSchedule& schedule);

}  // namespace zelo
