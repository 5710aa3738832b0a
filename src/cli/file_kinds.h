// Whether a file named on the command line is of the kind asked for: a due-date file given as
// holiday rules, or a holiday file, a program or any text given as due dates, would list
// invented holidays or nothing at all as if it were the answer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calendar/holiday_file.h"
#include "formats/due_date_format.h"

namespace zelo::cli {

// Why the file read as holiday rules is none (UTF-8, "" when it is one): it is damaged and
// no rule of it names a day. A damaged file with one good rule, or a whole one with bad
// rules, is a holiday file and is told as such.
std::string NoHolidayFileReason(const HolidayRulesFile& read);

// Why the bytes are no due-date file ("" when they are one, or empty): its first entry does
// not start with a date, or no entry has a period that the schedule knows (1M, 12M, J, E).
std::string NoDueDateFileReason(std::string_view bytes, const std::vector<DueDateEntry>& entries);

}  // namespace zelo::cli
