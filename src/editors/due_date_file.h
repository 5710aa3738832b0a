// The due-date editor's side of FAELLIG.DAT (its format is in formats/due_date_format.h):
// the record table, its loading and its saving.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editors/record_browser.h"
#include "formats/due_date_format.h"
#include "ui/data_file_editing.h"

namespace zelo {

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
