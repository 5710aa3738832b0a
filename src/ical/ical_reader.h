// The reader of iCalendar files (RFC 5545) behind the import of day notes: libical parses
// the file, expands the recurrences (RRULE, RDATE, EXDATE, changed and cancelled instances)
// and resolves the time zones (VTIMEZONE or a known TZID); the times are shown as the local
// time of this computer (TZ). Linked only into the module zelo-ical.so and the tests.
#pragma once

#include <string_view>

#include "formats/notes_import.h"

namespace zelo {

CalendarRead ReadICalendar(std::string_view fileBytes, const MonthSpan& span);

}  // namespace zelo
