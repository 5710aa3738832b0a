#include "calendar/holiday_file.h"

#include <optional>

#include "base/cp437.h"
#include "base/errors.h"
#include "base/file_errors.h"
#include "base/files.h"
#include "base/items.h"
#include "base/numbers.h"

namespace zelo {

namespace {

int RuleCount(const HolidayRules& table) {
    return table.count < 0 ? 0 : table.count > MaxHolidayRules ? MaxHolidayRules : table.count;
}

}  // namespace

HolidayRulesFile HolidayRulesOf(std::string_view bytes) {
    HolidayRulesFile file;
    file.tooMany = ParseHolidayRules(bytes, file.rules, &file.damaged);
    for (int i = 1; i <= RuleCount(file.rules); ++i)
        file.invalid += !HolidayRuleProblem(file.rules.rules[static_cast<std::size_t>(i)]).empty();
    return file;
}

HolidayRulesFile ReadHolidayRulesFile(const std::string& path) {
    int error = 0;
    const std::optional<std::string> bytes = ReadFilePrefix(path, MaxHolidayFileBytes, &error);
    if (!bytes) {
        HolidayRulesFile file;
        file.error = error;
        return file;
    }
    return HolidayRulesOf(*bytes);
}

MissingHolidayFileHook& MissingHolidayFileHandler() {
    static MissingHolidayFileHook handler = nullptr;
    return handler;
}

void OfferMissingHolidayFile() {
    if (MissingHolidayFileHandler() && CheckReadable(std::string(HolidayFileName)) == ErrFileNotFound)
        MissingHolidayFileHandler()();
}

HolidayRulesFile ReadShownHolidayFile() {
    const std::string name(HolidayFileName);
    HolidayRulesFile file = ReadHolidayRulesFile(name);
    if (file.error == ErrFileNotFound && MissingHolidayFileHandler()) {
        MissingHolidayFileHandler()();
        file = ReadHolidayRulesFile(name);
    }
    if (file.error != 0 && file.error != ErrFileNotFound) file.fault = FileErrorMessage(file.error, name);
    return file;
}

std::string DamagedHolidayFileText(int rulesRead) {
    return "{ " + std::string(HolidayFileName) + std::string(" ist beschädigt }  "_cp) + std::to_string(rulesRead) +
           (rulesRead == 1 ? " Regel" : " Regeln") + " gelesen";
}

std::string HolidayFileNotice(const HolidayRulesFile& read) {
    const int count = RuleCount(read.rules);
    const int invalid = read.invalid;
    const std::string file = "{ " + std::string(HolidayFileName);
    if (read.damaged) {
        std::string text = DamagedHolidayFileText(count);
        if (invalid > 0) text += ", davon " + std::to_string(invalid) + std::string(" ungültig"_cp);
        return text;
    }
    if (read.tooMany) {
        std::string text =
            file + std::string(" }  nur die ersten "_cp) + std::to_string(MaxHolidayRules) + " Regeln gelesen";
        if (invalid > 0) text += ", davon " + std::to_string(invalid) + std::string(" ungültig"_cp);
        return text;
    }
    if (invalid == 0) return {};
    return file + " }  " + std::to_string(invalid) +
           std::string(invalid == 1 ? " ungültige Regel"_cp : " ungültige Regeln"_cp) +
           std::string(", für sie ist kein Tag markiert"_cp);
}

}  // namespace zelo
