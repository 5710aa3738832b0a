#include <optional>

#include "base/cp437.h"
#include "base/files.h"
#include "calendar/holiday_file.h"
#include "ui/keyboard.h"

namespace zelo {

int LoadHolidayFileForEditing(const std::string& fileName, HolidayRules& table, bool* cutOff) {
    ShowStatus(" Daten werden geladen ");
    table.count = 0;
    bool more = false;
    if (const std::optional<std::string> bytes = ReadFilePrefix(fileName, MaxHolidayFileBytes)) more = ParseHolidayRules(*bytes, table);
    PadRulesForEditing(table);
    ShowStatus("");
    if (more) {
        ShowMessage("{ " + fileName + " }  nur die ersten " + std::to_string(MaxHolidayRules) +
                        std::string(" Regeln werden bearbeitet"_cp),
                    "0");
        if (cutOff) *cutOff = true;
    }
    return table.count;
}

int SaveHolidayFileFromEditing(const std::string& fileName, HolidayRules& table) {
    if (table.count < 1) return 0;
    ShowStatus(" Daten werden gespeichert ");
    SortRulesByLetter(table);
    int result = TryOpenFile("1" + fileName);
    if (result == 0) {
        result = WriteFileAtomically(fileName, HolidayFileBytes(table));
        if (result != 0) {
            ShowStatus("");
            ShowMessage(FileErrorMessage(result, fileName), "0");
            return result;
        }
    }
    ShowStatus("");
    return result;
}

}  // namespace zelo
