#include <optional>

#include "base/files.h"
#include "calendar/holiday_file.h"
#include "ui/keyboard.h"

namespace zelo {

int LoadHolidayFileForEditing(const std::string& fileName, HolidayRules& table) {
    ShowStatus(" Daten werden geladen ");
    table.count = 0;
    if (const std::optional<std::string> bytes = ReadWholeFile(fileName)) ParseHolidayRules(*bytes, table);
    PadRulesForEditing(table);
    ShowStatus("");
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
