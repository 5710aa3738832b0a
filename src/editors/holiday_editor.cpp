#include "base/translation.h"
#include "calendar/holiday_file.h"
#include "editors/edit_session.h"
#include "editors/editor_screen.h"
#include "editors/editors.h"
#include "editors/record_browser.h"
#include "ui/data_file_editing.h"
#include "ui/holiday_file_editing.h"
#include "ui/toolkit.h"

namespace zelo {

namespace {

// The comment lines of the file being edited, written again at its head.
std::string comment;

// A name starting with "END" ends the holiday file when it is read again, so the rules
// behind it would be lost: such names are refused. With leading blanks the name is kept
// as typed and reads back.
bool NotTheFileEnd(std::string_view name) { return UpperAscii(name).compare(0, 3, "END") != 0; }

// Field 2 of the file holds the letter, then the years and moves; the editor shows the
// letter in its column and the years and moves in a field of their own beside the table.
std::string LetterField(const std::vector<std::string>& record) { return JoinLetterField(record[2], "", record[5]); }

// A rule must name a day: a real fixed date, or a day at most a year from Easter or Advent;
// years in order, moves that exist, a table that covers the years.
std::string RuleProblem(const std::vector<std::string>& record) {
    const std::string letter = TrimBoth(record[2]).empty() ? record[2] : LetterField(record);
    return HolidayRuleProblem({record[1], letter, record[3], record[4]}, true);
}

void RulesToRecords(const HolidayRules& rules, RecordTable& table) {
    for (int r = 1; r <= rules.count; ++r) {
        const HolidayRule& rule = rules.rules[static_cast<std::size_t>(r)];
        auto& record = table.records[static_cast<std::size_t>(r)];
        const LetterFieldParts parts = SplitLetterField(rule.letter);
        record[1] = rule.name;
        record[2] = parts.letter.empty() ? rule.letter : parts.letter;
        // Every rule in the widths of the language, its digits where they always stood.
        record[3] = AlignRight(rule.weeksOrDay, EditorDayWidth);
        record[4] = AlignRight(rule.weekdayOrMonth, EditorMonthWidth);
        record[5] = PadRight(WithoutLeadingBlanks(JoinLetterField("", parts.years, parts.moves)), EditorExtrasWidth);
    }
}

HolidayRules RecordsToRules(const RecordTable& table, int count) {
    HolidayRules rules;
    rules.count = count;
    for (int r = 1; r <= count; ++r) {
        const auto& record = table.records[static_cast<std::size_t>(r)];
        // A month or weekday of up to two characters keeps the form it always had (" 5").
        const std::string month = TrimBoth(record[4]);
        rules.rules[static_cast<std::size_t>(r)] = {record[1], LetterField(record), record[3],
                                                    month.size() < 2 ? AlignRight(month, 2) : month};
    }
    return rules;
}

int ReadHolidays(EditedFile& file) {
    HolidayRules rules;
    const int count = LoadHolidayFileForEditing(file.name, rules, &file.load);
    RulesToRecords(rules, file.table);
    comment = rules.comment;
    return count;
}

int WriteHolidays(EditedFile& file, int count) {
    HolidayRules edited = RecordsToRules(file.table, count);
    edited.comment = comment;
    return SaveHolidayFileFromEditing(file.name, edited, &file.load.stamp);
}

}  // namespace

void HolidayFileEditor() {
    EditedFile file;
    file.name = HolidayFileName;
    file.table = CreateRecordTable(MaxHolidayRules, {
                                                        {18, 15, InputType::Text, "", "", NotTheFileEnd},
                                                        {1, 38, InputType::Text, "OKFWJTokfwjt", ""},
                                                        {EditorDayWidth, 44, InputType::SignedDecimal, "", "RXXXXX"},
                                                        {EditorMonthWidth, 57, InputType::Text, "", "RXXX"},
                                                        {EditorExtrasWidth, 67, InputType::Text,
                                                         "0123456789-/+<> MODIFRSATmodifrsat", "", nullptr, false},
                                                    });
    file.table.recordProblem = RuleProblem;
    runState.helpContext = HelpPages::HolidayEditor;
    PrepareEditorScreen(Tr("FEIERTAGSDATEI BEARBEITEN"), 6, 13,
                        {
                            "╔════════════════════╤═══════╤══════════╤═══════════╗"_cp,
                            // The rule letters O K F are the file's own: they stay in every language.
                            Tr("║ Feiertag           │ Bezug │ +/-Woche │ Wochentag ║  Jahre und"_cp),
                            Tr("║                    │O,K,(F)│   (Tag)  │  (Monat)  ║  Verlegung"_cp),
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
    const SaveForm form{Tr("Alle Regeln gelöscht  -  leere Datei speichern ? { J } { N }"_cp),
                        Fill(Tr("Regeln nach der %1. gehen verloren"), {std::to_string(MaxHolidayRules)}),
                        HolidayFileBytes(HolidayRules{}), WriteHolidays};
    comment.clear();
    EditRecordFile(file, ReadHolidays, form,
                   [&] { BrowseRecords(file.table, 10, file.count, 9, ColorRole::TableEntry, "1234", 4); });
}

}  // namespace zelo
