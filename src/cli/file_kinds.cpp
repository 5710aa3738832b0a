#include "cli/file_kinds.h"

#include <algorithm>

#include "base/cp437.h"
#include "base/items.h"
#include "base/numbers.h"
#include "base/translation.h"

namespace zelo::cli {

std::string NoHolidayFileReason(const HolidayRulesFile& read) {
    if (!read.damaged || read.invalid < read.rules.count) return {};
    return std::string(read.rules.count == 0 ? TrUtf8("keine Feiertagsregel darin")
                                             : TrUtf8("keine Regel darin nennt einen Tag, und das \"ENDE\" fehlt"));
}

std::string NoDueDateFileReason(std::string_view bytes, const std::vector<DueDateEntry>& entries) {
    ItemReader reader = ItemReader::OfDataFile(bytes);
    const std::optional<std::string> first = reader.Next();
    if (!first) return {};
    // The reader ends at a first field of the value 0: "ENDE" does that, a name as well.
    if (entries.empty())
        return UpperAscii(WithoutLeadingBlanks(*first)).rfind("END", 0) == 0
                   ? std::string()
                   : std::string(TrUtf8("der erste Eintrag beginnt nicht mit einem Datum"));
    const bool known = std::any_of(entries.begin(), entries.end(), [](const DueDateEntry& entry) {
        const char unit = entry.period.empty() ? ' ' : UpperAscii(entry.period.back());
        return unit == 'M' || unit == 'J' || unit == 'E';
    });
    return known ? std::string() : std::string(TrUtf8("kein Eintrag hat einen Zeitraum wie 1M, 12M, J oder E"));
}

}  // namespace zelo::cli
