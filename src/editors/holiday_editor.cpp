#include "base/errors.h"
#include "calendar/holiday_file.h"
#include "editors/editor_screen.h"
#include "editors/editors.h"
#include "editors/record_browser.h"
#include "ui/toolkit.h"

namespace zelo {

namespace {

// A name starting with "END" ends the holiday file when it is read again, so the rules
// behind it would be lost: such names are refused.
bool NotTheFileEnd(std::string_view name) {
    const std::string upper = UpperAscii(TrimLeft(name));
    return upper.compare(0, 3, "END") != 0;
}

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

HolidayRules RecordsToRules(const RecordTable& table, int count) {
    HolidayRules rules;
    rules.count = count;
    for (int r = 1; r <= count; ++r) {
        const auto& record = table.records[static_cast<std::size_t>(r)];
        rules.rules[static_cast<std::size_t>(r)] = {record[1], record[2], record[3], record[4]};
    }
    return rules;
}

}  // namespace

void HolidayFileEditor() {
    RecordTable table = CreateRecordTable(MaxHolidayRules, {
                                                               {18, 15, 3, "", "", NotTheFileEnd},
                                                               {1, 38, 3, "OKFokf", ""},
                                                               {3, 46, 2, "", "RXXX"},
                                                               {2, 58, 3, "", "RXX"},
                                                           });
    settings.HelpContext = 12;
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
    HolidayRules rules;
    bool cutOff = false;
    for (;;) {
        const int result = TryOpenFile(HolidayFileName);
        if (result == 0) {
            LoadHolidayFileForEditing(std::string(HolidayFileName), rules, &cutOff);
            break;
        }
        if (result == kErrFileNotFound) break;
    }
    RulesToRecords(rules, table);
    int count = rules.count;
    BrowseRecords(table, 10, count, 9, 23, "1234", 4);
    // Rules beyond the table would be lost by saving; the old file stays unless confirmed.
    if (cutOff && count >= 1 &&
        !AskYesNo("Regeln nach der " + std::to_string(MaxHolidayRules) +
                   std::string(". gehen verloren  -  Speichern { J } { N }"_cp)))
        return;
    HolidayRules edited = RecordsToRules(table, count);
    SaveHolidayFileFromEditing(std::string(HolidayFileName), edited);
}

}  // namespace zelo
