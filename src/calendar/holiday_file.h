// Reading and writing FEIERTAG.DAT (its format is in formats/holiday_format.h): a silent
// reader for views and calculations, and the loader and writer of the editor.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "calendar/holidays.h"
#include "formats/holiday_format.h"
#include "ui/data_file_editing.h"

namespace zelo {

// The rules of a holiday file as a value, with what was wrong in it.
struct HolidayRulesFile {
    HolidayRules rules;
    int error = 0;         // 0 read; 53 no such file; else why it could not be read
    bool damaged = false;  // it ended inside a rule or without its terminator
    bool tooMany = false;  // more rules than the table takes; the first ones are kept
    int invalid = 0;       // rules that name no day
};
HolidayRulesFile HolidayRulesOf(std::string_view bytes);
// The file at path, read silently (no message, no offer of a shipped file).
HolidayRulesFile ReadHolidayRulesFile(const std::string& path);

// Reader of the views and calculations: empties holidayRuleTable and fills it from
// FEIERTAG.DAT in the current directory; a missing or unreadable file leaves it empty,
// without a message. When the file does not exist and the program has installed a handler,
// the handler is called first (it may offer to create the file) and the file is read after
// it. Remembers whether the file was damaged, for HolidayFileNotice, and why it could not
// be read, for ShowHolidayFileProblems.
void ReadHolidayRules();
using MissingHolidayFileHook = void (*)();
MissingHolidayFileHook& MissingHolidayFileHandler();
// Calls the handler when FEIERTAG.DAT does not exist (for a screen that checks the file
// with its own dialog before reading it).
void OfferMissingHolidayFile();

// What a view tells once when it has read the rules: a damaged file and how many rules
// were read, a file with more rules than the table takes, and rules that name no day.
// "" when there is nothing to tell.
std::string HolidayFileNotice();
std::string HolidayFileNotice(const HolidayRulesFile& file);
// The first words of that notice for a damaged file: its name and the rules read.
std::string DamagedHolidayFileText(int rulesRead);
// HolidayFileNotice in a message box that waits for a key; nothing when it is "".
void ShowHolidayFileNotice();
// The same for a calendar, which reads the file without a dialog of its own: a file that is
// there but could not be read is told as well (its name, the cause, no holidays shown).
void ShowHolidayFileProblems();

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
