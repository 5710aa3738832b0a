// The due-date file FAELLIG.DAT: one line of five quoted fields per payment (start date,
// period, kind, amount, description), ended by the line "ENDE". Reading stops at the end
// of the bytes or at an entry whose first field has the numeric value 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editors/record_browser.h"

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

// At most maxEntries entries (0: all); moreFollow tells whether the file held more.
std::vector<DueDateEntry> ReadDueDateEntries(std::string_view bytes, std::size_t maxEntries = 0,
                                             bool* moreFollow = nullptr);

// The record table of the due-date editor (fields at their full widths).
RecordTable CreateDueDateTable();
// Reads the file into records 1..count of the table and returns count. A file longer than
// the table is read up to its limit, the user is told, and cutOff is set. A file that cannot
// be read is reported; the result is then -1.
int LoadDueDateFile(std::string_view name, RecordTable& table, bool* cutOff = nullptr);
// The file bytes of records 1..count, in table order.
std::string DueDateFileBytes(const RecordTable& table, int count);
// Writes records 1..count atomically; a count below 1 writes nothing. A failed write is
// reported with the choice to retry; returns 0 or the error number.
int SaveDueDateFile(std::string_view name, const RecordTable& table, int count);

}  // namespace zelo
