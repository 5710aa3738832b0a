#include "editors/due_date_file.h"

#include <algorithm>

#include "base/files.h"
#include "base/items.h"
#include "base/numbers.h"
#include "ui/toolkit.h"

namespace zelo {

std::vector<DueDateEntry> ReadDueDateEntries(std::string_view bytes, std::size_t maxEntries,
                                             bool* moreFollow) {
    std::vector<DueDateEntry> entries;
    if (moreFollow) *moreFollow = false;
    ItemReader reader(bytes);
    while (auto first = reader.Next()) {
        if (NumericValue(*first) == 0) break;
        if (maxEntries > 0 && entries.size() >= maxEntries) {
            if (moreFollow) *moreFollow = true;
            break;
        }
        DueDateEntry e;
        e.startDate = *first;
        e.period = reader.Next().value_or("");
        e.kind = reader.Next().value_or("");
        e.amount = reader.Next().value_or("");
        e.description = reader.Next().value_or("");
        entries.push_back(std::move(e));
    }
    return entries;
}

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// An unquoted field of a hand-made file may hold a double quote, which the quoted fields
// this editor writes cannot: saved as it is, the rest of the field would be lost.
std::string WithoutQuotes(std::string text) {
    std::replace(text.begin(), text.end(), '"', '\'');
    return text;
}

}  // namespace

RecordTable CreateDueDateTable() {
    return CreateRecordTable(MaxDueDateRecords, {
                                                    {10, 5, 9, "", "99.99.9999"},
                                                    {3, 18, 4, "0123456789MJE", "R99X"},
                                                    {3, 24, 4, "", "RXXX"},
                                                    {8, 30, 1, "", "F308.2"},
                                                    {35, 41, 3, "", ""},
                                                });
}

int LoadDueDateFile(std::string_view name, RecordTable& table, bool* cutOff) {
    if (cutOff) *cutOff = false;
    ShowStatus(" Daten werden geladen ");
    int error = 0;
    const auto bytes = ReadWholeFile(std::string(name), &error);
    ShowStatus("");
    if (!bytes) {
        ShowMessage("{ " + FileErrorMessage(error, name) + " }", "0");
        return -1;
    }
    bool more = false;
    const auto entries = ReadDueDateEntries(*bytes, static_cast<std::size_t>(table.MaxRecords), &more);
    int count = 0;
    for (const DueDateEntry& e : entries) {
        auto& record = table.records[static_cast<std::size_t>(++count)];
        record[1] = PadRight(WithoutQuotes(e.startDate), 10);
        record[2] = AlignRight(WithoutQuotes(e.period), 3);
        record[3] = AlignRight(WithoutQuotes(e.kind), 3);
        record[4] = AlignRight(WithoutQuotes(e.amount), 8);
        record[5] = PadRight(WithoutQuotes(e.description), 35);
    }
    if (more) {
        ShowMessage("{ " + std::string(name) + " }  nur die ersten " + std::to_string(table.MaxRecords) +
                        std::string(" Einträge werden bearbeitet"_cp),
                    "0");
        if (cutOff) *cutOff = true;
    }
    return count;
}

std::string DueDateFileBytes(const RecordTable& table, int count) {
    std::string bytes;
    for (int r = 1; r <= count; ++r) {
        const auto& record = table.records[static_cast<std::size_t>(r)];
        for (int f = 1; f <= 4; ++f) bytes += Quoted(TrimLeft(record[f])) + ",";
        bytes += Quoted(TrimRight(record[5])) + "\r\n";
    }
    bytes += QuotedLine("ENDE");
    return bytes;
}

int SaveDueDateFile(std::string_view name, const RecordTable& table, int count) {
    if (count < 1) return 0;
    ShowStatus(" Daten werden gespeichert ");
    const std::string bytes = DueDateFileBytes(table, count);
    int error = 0;
    for (;;) {
        error = WriteFileAtomically(std::string(name), bytes);
        if (error == 0) break;
        const std::string message = FileErrorMessage(error, name) + "    Wiederholen { F2 }   Abbruch { ESC }";
        if (ShowMessage(message, KeyList({kKeyF2, kKeyEsc})) == 2) break;
    }
    ShowStatus("");
    return error;
}

}  // namespace zelo
