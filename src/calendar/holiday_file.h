// The holiday file FEIERTAG.DAT: four fields per rule (name, rule letter, weeks or day,
// weekday or month), at most 30 rules, ended by a name starting with "END" in any case.
// A silent reader for views and calculations, and the loader and writer of the editor.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "calendar/holidays.h"
#include "ui/data_file_editing.h"

namespace zelo {

inline constexpr std::string_view HolidayFileName = "FEIERTAG.DAT";
// 30 rules of short fields take about 1.5 KB; a huge file is read no further than this.
inline constexpr std::size_t MaxHolidayFileBytes = 1 << 20;

// Rules of a file image, fields exactly as read. Stops at the terminator, after the 30th
// rule, or at the end; a last rule cut short by the end of the file is dropped. Returns
// true when the file holds more rules than the table takes. damaged tells whether the
// file ended inside a rule or without its terminator (an empty file is no damage).
bool ParseHolidayRules(std::string_view bytes, HolidayRules& table, bool* damaged = nullptr);

// Reader of the views and calculations: empties HolidayRuleTable and fills it from
// FEIERTAG.DAT in the current directory; a missing or unreadable file leaves it empty,
// without a message. When the file does not exist and the program has installed a handler,
// the handler is called first (it may offer to create the file) and the file is read after
// it. Remembers whether the file was damaged, for HolidayFileNotice.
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
// The first words of that notice for a damaged file: its name and the rules read.
std::string DamagedHolidayFileText(int rulesRead);
// HolidayFileNotice in a message box that waits for a key; nothing when it is "".
void ShowHolidayFileNotice();

// Editor form of the rules: name padded or cut to 18 characters, the letter's last character
// (a blank if none), weeks or day right-aligned in 3 and weekday or month in 2 characters.
void PadRulesForEditing(HolidayRules& table);

// Stable sort by rule letter, descending: o, k, f, then O, K, F.
void SortRulesByLetter(HolidayRules& table);

// The file as the writer writes it: one line of four quoted fields per rule, then "ENDE".
std::string HolidayFileBytes(const HolidayRules& table);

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
