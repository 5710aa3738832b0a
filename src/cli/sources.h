// Where a command's holiday rules and due dates come from: FEIERTAG.DAT of the working
// directory, a file named with --datei, or a shipped state file named with --land.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "calendar/holidays.h"
#include "cli/arguments.h"
#include "formats/due_date_format.h"

namespace zelo::cli {

// The holiday rules to use. A missing FEIERTAG.DAT of the working directory is only noted in
// *warnings (the screens then show no holidays either), like a damaged file or rules that
// name no day; a missing or unreadable file the user named is a FileError, an unknown
// state code a UsageError.
HolidayRules LoadHolidayRules(const Arguments& arguments, std::string* warnings);

// The entries of the due-date file (--faellig, default FAELLIG.DAT); FileError when it
// cannot be read. With *found given, a missing default file only sets it false. A file
// longer than its format is read as far as it holds, and noted in *warnings.
std::vector<DueDateEntry> LoadDueDateEntries(const Arguments& arguments, bool* found = nullptr,
                                             std::string* warnings = nullptr);
// The same, each entry handed to take as it is read (take may move from it), none kept;
// false instead of no entries for a missing default file.
bool LoadDueDateEntries(const Arguments& arguments, const std::function<void(DueDateEntry&)>& take, bool* found,
                        std::string* warnings);

// A file fault in words, naming the path (UTF-8).
std::string FileFaultText(int number, const std::string& path);

}  // namespace zelo::cli
