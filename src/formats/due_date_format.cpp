#include "formats/due_date_format.h"

#include "base/cp437.h"
#include "base/items.h"
#include "base/numbers.h"

namespace zelo {

std::vector<DueDateEntry> ReadDueDateEntries(std::string_view fileBytes, std::size_t maxEntries,
                                             bool* moreFollow) {
    std::vector<DueDateEntry> entries;
    if (moreFollow) *moreFollow = false;
    const std::string bytes = DataFileText(fileBytes);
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

}  // namespace zelo
