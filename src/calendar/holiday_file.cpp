#include "calendar/holiday_file.h"

#include <optional>

#include "base/cp437.h"
#include "base/errors.h"
#include "base/file_errors.h"
#include "base/files.h"
#include "base/items.h"
#include "base/numbers.h"
#include "base/translation.h"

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

HolidayRulesFile ReadShownHolidayFile() {
    const std::string name(HolidayFileName);
    HolidayRulesFile file = ReadHolidayRulesFile(name);
    if (file.error != 0 && file.error != ErrFileNotFound) file.fault = FileErrorMessage(file.error, name);
    return file;
}

std::string DamagedHolidayFileText(int rulesRead) {
    return Fill(rulesRead == 1 ? Tr("{ %1 ist beschädigt }  %2 Regel gelesen"_cp)
                               : Tr("{ %1 ist beschädigt }  %2 Regeln gelesen"_cp),
                {HolidayFileName, std::to_string(rulesRead)});
}

std::string HolidayFileNotice(const HolidayRulesFile& read) {
    const int count = RuleCount(read.rules);
    const int invalid = read.invalid;
    const std::string invalidPart = invalid > 0 ? Fill(Tr(", davon %1 ungültig"_cp), {std::to_string(invalid)}) : "";
    if (read.damaged) return DamagedHolidayFileText(count) + invalidPart;
    if (read.tooMany)
        return Fill(Tr("{ %1 }  nur die ersten %2 Regeln gelesen"),
                    {HolidayFileName, std::to_string(MaxHolidayRules)}) +
               invalidPart;
    if (invalid == 0) return {};
    return Fill(invalid == 1 ? Tr("{ %1 }  %2 ungültige Regel, für sie ist kein Tag markiert"_cp)
                             : Tr("{ %1 }  %2 ungültige Regeln, für sie ist kein Tag markiert"_cp),
                {HolidayFileName, std::to_string(invalid)});
}

}  // namespace zelo
