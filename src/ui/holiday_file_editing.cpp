/*
 * Moves holiday rules between the file and the editor's table. Loading parses the bytes, pads the
 * fields for editing and compares each rule before and after the padding to find values that were
 * cut. Saving sorts the table and writes it through SaveEditedFile, checked against the stamp the
 * load noted.
 */
#include "ui/holiday_file_editing.h"

#include "base/cp437.h"
#include "base/files.h"
#include "base/translation.h"
#include "calendar/holiday_file.h"
#include "formats/holiday_format.h"
#include "ui/keyboard.h"

namespace zelo {

int LoadHolidayFileForEditing(const std::string& fileName, HolidayRules& table, EditingLoad* load) {
    EditingLoad local;
    EditingLoad& result = load ? *load : local;
    // Clears what an earlier load left in the caller's object, so its counts do not add up.
    result = EditingLoad{};
    ShowStatus(Tr(" Daten werden geladen "));
    // Emptied before the read: after a failed load the table has no rules, and a save of it writes
    // nothing.
    table.count = 0;
    const FileLoad file = LoadFile(fileName, MaxHolidayFileBytes);
    result.stamp = file.stamp;
    if (file.error != 0) {
        ShowStatus("");
        result.error = file.error;
        return -1;
    }
    bool damaged = false;
    result.recordsLeftOut = ParseHolidayRules(file.bytes, table, &damaged);
    // Copied between parsing and padding, because the padding works in place and the uncut values
    // would be gone.
    const HolidayRules asRead = table;
    PadRulesForEditing(table);
    for (int r = 1; r <= table.count; ++r) {
        const HolidayRule& read = asRead.rules[static_cast<std::size_t>(r)];
        const HolidayRule& fitted = table.rules[static_cast<std::size_t>(r)];
        const std::string where = Fill(Tr("Satz %1"), {std::to_string(r)});
        result.tooLong.Note(where, read.name, fitted.name);
        // Blanks between the years and moves are no part of them: only a cut is told.
        const LetterFieldParts parts = SplitLetterField(read.letter);
        const bool grown = !parts.years.empty() || !parts.moves.empty();
        result.tooLong.Note(where, grown ? JoinLetterField(parts.letter, parts.years, parts.moves) : read.letter,
                            fitted.letter);
        result.tooLong.Note(where, read.weeksOrDay, fitted.weeksOrDay);
        result.tooLong.Note(where, read.weekdayOrMonth, fitted.weekdayOrMonth);
    }
    // Removed before the messages, which use the same rows and would put the status box back when
    // they close.
    ShowStatus("");
    // A save writes what was read: the user must know that the cut rule is not among it.
    if (damaged) ShowMessage(DamagedHolidayFileText(table.count), "0");
    if (result.recordsLeftOut)
        ShowMessage(
            Fill(Tr("{ %1 }  nur die ersten %2 Regeln werden bearbeitet"), {fileName, std::to_string(MaxHolidayRules)}),
            "0");
    TellTooLongValues(result.tooLong, fileName);
    return table.count;
}

int SaveHolidayFileFromEditing(const std::string& fileName, HolidayRules& table, FileStamp* stamp) {
    // An empty table also returns 0, so 0 alone does not prove that a file was written.
    if (table.count < 1) return 0;
    ShowStatus(Tr(" Daten werden gespeichert "));
    // Sorts the caller's own table, so the new order stays even when the save is given up.
    SortRulesByLetter(table);
    FileStamp unchecked;
    const int result = SaveEditedFile(fileName, HolidayFileBytes(table), stamp ? *stamp : unchecked);
    ShowStatus("");
    return result;
}

}  // namespace zelo
