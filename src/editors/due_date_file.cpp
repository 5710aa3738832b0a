/*
 * Converts between the bytes of the due-date file and the editor's fixed-width record table.
 * Loading parses the entries, pads each field to its column width and notes what did not fit;
 * saving strips the padding and writes quoted, comma-separated lines closed by ENDE. Records and
 * their fields count from 1 in both directions. Faults and losses travel in EditingLoad, whose
 * stamp is meant to come back at saving.
 */
#include "editors/due_date_file.h"

#include <algorithm>

#include "base/cp437.h"
#include "base/files.h"
#include "base/items.h"
#include "base/numbers.h"
#include "base/translation.h"
#include "ui/data_file_editing.h"
#include "ui/toolkit.h"

namespace zelo {

namespace {

// Nothing is escaped here, so the text must not contain a double quote itself.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// An unquoted field of a hand-made file may hold a double quote, which the quoted fields
// this editor writes cannot: saved as it is, the rest of the field would be lost.
std::string WithoutQuotes(std::string text) {
    // For example, Miete "Hof" becomes Miete 'Hof', with its length unchanged.
    std::replace(text.begin(), text.end(), '"', '\'');
    return text;
}

}  // namespace

RecordTable CreateDueDateTable() {
    // Each entry starts with width and screen column, matching the box drawn from column 3: the
    // date takes columns 5 to 14, then blank, rule and blank put the next field at 18. Widths must
    // also agree with the padding in LoadDueDateFile.
    return CreateRecordTable(MaxDueDateRecords, {
                                                    {10, 5, InputType::Date, "", "99.99.9999"},
                                                    {3, 18, InputType::UpperText, "0123456789MJE", "R99X"},
                                                    {3, 24, InputType::UpperText, "", "RXXX"},
                                                    {8, 30, InputType::Decimal, "", "F308.2"},
                                                    {35, 41, InputType::Text, "", ""},
                                                });
}

int LoadDueDateFile(std::string_view name, RecordTable& table, EditingLoad* load) {
    EditingLoad local;
    EditingLoad& result = load ? *load : local;
    // Cleared first, so that a retry after a failed read does not inherit the error or the notes
    // of the earlier attempt.
    result = EditingLoad{};
    ShowStatus(Tr(" Daten werden geladen "));
    const FileLoad file = LoadFile(std::string(name), MaxDueDateFileBytes + 1);
    ShowStatus("");
    result.stamp = file.stamp;
    result.error = file.error;
    // Stamp and error are already stored, and the table is still untouched. The -1 lets
    // LoadForEditing offer a retry instead of editing an empty table.
    if (file.error != 0) return -1;
    DueDateFileRead read = ReadDueDateFile(file.bytes, static_cast<std::size_t>(table.maxRecords));
    result.recordsLeftOut = read.longer;
    const std::vector<DueDateEntry>& entries = read.entries;
    int count = 0;
    for (const DueDateEntry& e : entries) {
        // Incrementing first puts the first entry into record 1 and leaves count at the number of
        // entries when the loop ends.
        auto& record = table.records[static_cast<std::size_t>(++count)];
        const std::string fields[] = {WithoutQuotes(e.startDate), WithoutQuotes(e.period), WithoutQuotes(e.kind),
                                      WithoutQuotes(e.amount), WithoutQuotes(e.description)};
        record[1] = PadRight(fields[0], 10);
        record[2] = AlignRight(fields[1], 3);
        record[3] = AlignRight(fields[2], 3);
        record[4] = AlignRight(fields[3], 8);
        record[5] = PadRight(fields[4], 35);
        // The unpadded texts are compared with what the record holds; fields counts from 0 and
        // record from 1, hence f - 1.
        for (int f = 1; f <= 5; ++f)
            result.tooLong.Note(RecordName(count), fields[f - 1], record[static_cast<std::size_t>(f)]);
    }
    if (result.recordsLeftOut)
        ShowMessage(Fill(Tr("{ %1 }  nur die ersten %2 Einträge werden bearbeitet"_cp),
                         {name, std::to_string(table.maxRecords)}),
                    "0");
    TellTooLongValues(result.tooLong, name);
    return count;
}

std::string DueDateFileBytes(const RecordTable& table, int count) {
    std::string bytes;
    for (int r = 1; r <= count; ++r) {
        const auto& record = table.records[static_cast<std::size_t>(r)];
        // The first four fields lose the leading blanks that alignment gave them: period " 12" and
        // kind "  M" are written as "12","M". The description is padded on the right, so it is
        // trimmed there.
        for (int f = 1; f <= 4; ++f) bytes += Quoted(TrimLeft(record[f])) + ",";
        bytes += Quoted(TrimRight(record[5])) + "\r\n";
    }
    bytes += QuotedLine("ENDE");
    return bytes;
}

int SaveDueDateFile(std::string_view name, const RecordTable& table, int count, FileStamp* stamp) {
    // Returning 0 counts as success although nothing is written; SaveChanges writes an emptied
    // file itself.
    if (count < 1) return 0;
    ShowStatus(Tr(" Daten werden gespeichert "));
    FileStamp unchecked;
    const int error = SaveEditedFile(std::string(name), DueDateFileBytes(table, count), stamp ? *stamp : unchecked);
    ShowStatus("");
    return error;
}

}  // namespace zelo
