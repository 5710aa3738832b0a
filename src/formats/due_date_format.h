// The due-date file FAELLIG.DAT: one line of five quoted fields per payment (start date,
// period, kind, amount, description), ended by the line "ENDE". Reading stops at the end
// of the bytes or at an entry whose first field has the numeric value 0. A first field
// whose number lies beyond any range (0e380, 1e400) has no value and ends nothing.
#pragma once

#include <cstddef>
#include <functional>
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

// A hand-made file is read no further than this: twice the entries whose monthly due dates
// fill the schedule's list, at 128 bytes a line (the editor writes at most 75).
inline constexpr std::size_t MaxDueDateFileEntries = 4000;
inline constexpr std::size_t MaxDueDateFileBytes = MaxDueDateFileEntries * 128;

// At most maxEntries entries (0: all); moreFollow tells whether the file held more.
std::vector<DueDateEntry> ReadDueDateEntries(std::string_view bytes, std::size_t maxEntries = 0,
                                             bool* moreFollow = nullptr);
// The entries of the file as loaded with at most MaxDueDateFileBytes + 1 bytes, at most
// maxEntries of them; longer when the file went on beyond what was read.
struct DueDateFileRead {
    std::vector<DueDateEntry> entries;
    bool longer = false;
};
DueDateFileRead ReadDueDateFile(std::string_view loaded, std::size_t maxEntries = MaxDueDateFileEntries);
// The same entries handed to take one by one, none kept (take may move from them), for a
// reader that keeps less of each; returns DueDateFileRead's longer.
bool ReadDueDateFile(std::string_view loaded, const std::function<void(DueDateEntry&)>& take,
                     std::size_t maxEntries = MaxDueDateFileEntries);

// Whether the numbers of an entry are ones a schedule can count with: its start date and
// its period hold no number beyond any range (1e400.01.1993, 1e400M), and its amount is
// counted as it is shown (no exponent as in 1e3, no nan or inf). The schedule passes over
// the other entries; the editor shows them as they stand, for the user to mend.
bool DueDateNumbersInRange(const DueDateEntry& entry);

}  // namespace zelo
