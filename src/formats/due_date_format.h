// The due-date file FAELLIG.DAT: one line of five quoted fields per payment (start date,
// period, kind, amount, description), ended by the line "ENDE". Reading stops at the end
// of the bytes or at an entry whose first field has the numeric value 0.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zelo {

inline constexpr std::string_view DueDateFileName = "FAELLIG.DAT";
inline constexpr int MaxDueDateRecords = 100;

struct DueDateEntry {
    std::string startDate;
    std::string period;
    std::string kind;
    std::string amount;
    std::string description;
};

// At most maxEntries entries (0: all); moreFollow tells whether the file held more.
std::vector<DueDateEntry> ReadDueDateEntries(std::string_view bytes, std::size_t maxEntries = 0,
                                             bool* moreFollow = nullptr);

}  // namespace zelo
