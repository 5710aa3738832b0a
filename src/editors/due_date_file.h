// The due-date file FAELLIG.DAT: one line of five quoted fields per payment (start date,
// period, kind, amount, description), ended by the line "ENDE". Reading stops at the end
// of the bytes or at an entry whose first field has the numeric value 0. A first field
// whose number lies beyond any range (0e380, 1e400) has no value and ends nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editors/record_browser.h"
#include "ui/data_file_editing.h"

namespace zelo {

inline constexpr std::string_view DueDateFileName = "FAELLIG.DAT";
inline constexpr int MaxDueDateRecords = 100;

struct DueDateEntry {
    std::string startDate;
    std::string period;
    std::string kind;
    std::string amount;
    std::string description;
};

// A hand-made file is read no further than this: twice the entries whose monthly due dates
// fill the schedule's list, at 128 bytes a line (the editor writes at most 75).
inline constexpr std::size_t MaxDueDateFileEntries = 4000;
inline constexpr std::size_t MaxDueDateFileBytes = MaxDueDateFileEntries * 128;

// At most maxEntries entries (0: all); moreFollow tells whether the file held more.
std::vector<DueDateEntry> ReadDueDateEntries(std::string_view bytes, std::size_t maxEntries = 0,
                                             bool* moreFollow = nullptr);
// The entries of the file as loaded with at most MaxDueDateFileBytes + 1 bytes, at most
// maxEntries of them; longer when the file went on beyond what was read.
struct DueDateFileRead {
    std::vector<DueDateEntry> entries;
    bool longer = false;
};
DueDateFileRead ReadDueDateFile(std::string_view loaded, std::size_t maxEntries = MaxDueDateFileEntries);

// Whether the numbers of an entry are ones a schedule can count with: its start date and
// its period hold no number beyond any range (1e400.01.1993, 1e400M). The schedule passes
// over the other entries; the editor shows them as they stand, for the user to mend.
bool DueDateNumbersInRange(const DueDateEntry& entry);

// The record table of the due-date editor (fields at their full widths).
RecordTable CreateDueDateTable();
// Reads the file into records 1..count of the table and returns count, or -1 when the
// file could not be read (load->error tells why; the caller reports it). Entries beyond the
// table and values cut to fit their fields are told to the user and noted in *load.
int LoadDueDateFile(std::string_view name, RecordTable& table, EditingLoad* load = nullptr);
// The file bytes of records 1..count, in table order.
std::string DueDateFileBytes(const RecordTable& table, int count);
// Writes records 1..count atomically when the file is still the one stamped at loading (no
// stamp: no check); a count below 1 writes nothing. Another program's change is asked
// about and each fault offers a retry; returns 0, or the error number when the user gave
// up (the file stays as it was).
int SaveDueDateFile(std::string_view name, const RecordTable& table, int count, FileStamp* stamp = nullptr);

}  // namespace zelo
