// Reading FEIERTAG.DAT (its format is in formats/holiday_format.h): a silent reader for views
// and calculations, and what it found. What the user is told about it, and the editor's
// loader and writer, are in ui/holiday_file_messages.h and ui/holiday_file_editing.h.
#pragma once

#include <string>
#include <string_view>

#include "calendar/holidays.h"
#include "formats/holiday_format.h"

namespace zelo {

// The rules of a holiday file as a value, with what was wrong in it.
struct HolidayRulesFile {
    HolidayRules rules;
    int error = 0;         // 0 read; 53 no such file; else why it could not be read
    bool damaged = false;  // it ended inside a rule or without its terminator
    bool tooMany = false;  // more rules than the table takes; the first ones are kept
    int invalid = 0;       // rules that name no day
    // Why a file that is there could not be read, worded with its name and cause while the
    // cause was known; "" when it was read or does not exist. Set by ReadShownHolidayFile only.
    std::string fault;
};
HolidayRulesFile HolidayRulesOf(std::string_view bytes);
// The file at path, read silently (no message, no offer of a shipped file).
HolidayRulesFile ReadHolidayRulesFile(const std::string& path);

// Reader of the views and calculations: the rules of FEIERTAG.DAT in the current directory;
// a missing or unreadable file gives none, without a message (fault says why a file that is
// there could not be read). The screens offer a missing file first (ui/shown_year.h).
HolidayRulesFile ReadShownHolidayFile();

// What a view tells once when it has read the rules: a damaged file and how many rules
// were read, a file with more rules than the table takes, and rules that name no day.
// "" when there is nothing to tell.
std::string HolidayFileNotice(const HolidayRulesFile& file);
// The first words of that notice for a damaged file: its name and the rules read.
std::string DamagedHolidayFileText(int rulesRead);

}  // namespace zelo
