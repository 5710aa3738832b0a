/*
 * Edits the holiday rules as a table of four columns. HolidayRules is the form the file functions
 * work with and RecordTable the one the browser works with; two converters copy between them, both
 * counting from 1. Input is checked twice, a name by the check of its field and the rule as a
 * whole by recordProblem. EditRecordFile then drives loading, browsing and saving through
 * ReadHolidays and WriteHolidays.
 */
#include "calendar/holiday_file.h"
#include "editors/edit_session.h"
#include "editors/editor_screen.h"
#include "editors/editors.h"
#include "editors/record_browser.h"
#include "ui/data_file_editing.h"
#include "ui/toolkit.h"

namespace zelo {

namespace {

// A name starting with "END" ends the holiday file when it is read again, so the rules
// behind it would be lost: such names are refused. With leading blanks the name is kept
// as typed and reads back.
bool NotTheFileEnd(std::string_view name) { return UpperAscii(name).compare(0, 3, "END") != 0; }

// A rule must name a day: a real fixed date, or a day at most a year from Easter or Advent.
std::string RuleProblem(const std::vector<std::string>& record) {
    // Field 0 is no part of a rule. The order of the four texts is the one RecordsToRules also
    // uses to build a HolidayRule.
    return HolidayRuleProblem({record[1], record[2], record[3], record[4]}, true);
}

// The texts go over unchanged, neither filled nor trimmed, so the later check for changes compares
// them just as the loader gave them. The table needs room for rules.count records.
void RulesToRecords(const HolidayRules& rules, RecordTable& table) {
    for (int r = 1; r <= rules.count; ++r) {
        const HolidayRule& rule = rules.rules[static_cast<std::size_t>(r)];
        auto& record = table.records[static_cast<std::size_t>(r)];
        record[1] = rule.name;
        record[2] = rule.letter;
        record[3] = rule.weeksOrDay;
        record[4] = rule.weekdayOrMonth;
    }
}

// The reverse of RulesToRecords, for records 1 to count. The count must stay within
// MaxHolidayRules, the size the table was created with.
HolidayRules RecordsToRules(const RecordTable& table, int count) {
    HolidayRules rules;
    rules.count = count;
    for (int r = 1; r <= count; ++r) {
        const auto& record = table.records[static_cast<std::size_t>(r)];
        rules.rules[static_cast<std::size_t>(r)] = {record[1], record[2], record[3], record[4]};
    }
    return rules;
}

int ReadHolidays(EditedFile& file) {
    HolidayRules rules;
    const int count = LoadHolidayFileForEditing(file.name, rules, &file.load);
    RulesToRecords(rules, file.table);
    // A count of -1 is passed through, and LoadForEditing then asks about a retry with the error
    // from file.load.
    return count;
}

int WriteHolidays(EditedFile& file, int count) {
    // Built anew for each save, so whatever the save does with it, the table on screen stays as
    // the user left it and can be edited further after a cancelled save.
    HolidayRules edited = RecordsToRules(file.table, count);
    return SaveHolidayFileFromEditing(file.name, edited, &file.load.stamp);
}

}  // namespace

void HolidayFileEditor() {
    EditedFile file;
    file.name = HolidayFileName;
    // Widths and screen columns match the frame drawn below, whose left edge is at column 13: the
    // name takes 18 characters from column 15.
    file.table = CreateRecordTable(MaxHolidayRules, {
                                                        {18, 15, InputType::Text, "", "", NotTheFileEnd},
                                                        {1, 38, InputType::Text, "OKFokf", ""},
                                                        {3, 46, InputType::SignedDecimal, "", "RXXX"},
                                                        {2, 58, InputType::Text, "", "RXX"},
                                                    });
    // Some faults show only when the fields are seen together: a fixed date of day 31 and month 2
    // has two plausible numbers but names no real day.
    file.table.recordProblem = RuleProblem;
    runState.helpContext = HelpPages::HolidayEditor;
    PrepareEditorScreen("FEIERTAGSDATEI BEARBEITEN", 6, 13,
                        {
                            "╔════════════════════╤═══════╤══════════╤═══════════╗"_cp,
                            "║ Feiertag           │ Bezug │ +/-Woche │ Wochentag ║"_cp,
                            "║                    │O,K,(F)│   (Tag)  │  (Monat)  ║"_cp,
                            "╠════════════════════╪═══════╪══════════╪═══════════╣"_cp,
                            "║                    │       │          │           ║"_cp,
                            "║                    │       │          │           ║"_cp,
                            "║                    │       │          │           ║"_cp,
                            "║                    │       │          │           ║"_cp,
                            "║                    │       │          │           ║"_cp,
                            "║                    │       │          │           ║"_cp,
                            "║                    │       │          │           ║"_cp,
                            "║                    │       │          │           ║"_cp,
                            "║                    │       │          │           ║"_cp,
                            "╚════════════════════╧═══════╧══════════╧═══════════╝"_cp,
                        });
    const SaveForm form{"Alle Regeln gelöscht  -  leere Datei speichern ? { J } { N }"_cp,
                        "Regeln nach der " + std::to_string(MaxHolidayRules) + std::string(". gehen verloren"_cp),
                        HolidayFileBytes(HolidayRules{}), WriteHolidays};
    // Here the heading takes four rows from row 6 on, so the records start at row 10 and nine fit
    // into the frame.
    EditRecordFile(file, ReadHolidays, form,
                   [&] { BrowseRecords(file.table, 10, file.count, 9, ColorRole::TableEntry, "1234", 4); });
}

}  // namespace zelo
