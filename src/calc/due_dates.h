// The due dates of one year: the entries of the due-date file expanded into lines, sorted
// by day and month, with the bounds of each month's lines.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "editors/due_date_file.h"

namespace zelo {

inline constexpr int MaxDueDateLines = 800;

// A line: DD.MM. (6), the amount right-aligned in 8, the kind code right-aligned in 3, the
// description. Positions 1..n of the list are DueDateList[0..n-1].
inline std::vector<std::string> DueDateList;
// monthEnd[m]: the number of lines of the months 1..m; monthEnd[0] = 0.
inline std::array<int, 13> monthEnd{};
// 1 after a missing or unreadable file.
inline int scheduleError = 0;

// Field views of a line.
std::string LineDate(std::string_view line);
std::string LineAmount(std::string_view line);
std::string LineKind(std::string_view line);
std::string LineDescription(std::string_view line);

// Expands the entries for year into list and bounds: unit M every count months, J and E
// once a year, anything else never; at most MaxDueDateLines lines; equal dates keep the
// order of the entries.
void ExpandDueDates(const std::vector<DueDateEntry>& entries, int year, std::vector<std::string>& list,
                    std::array<int, 13>& bounds);

// Fills DueDateList and monthEnd for settings.SelectedYear from the file; sets
// scheduleError. A read error is shown as "{ Fehler nn }" and waits for a key.
void LoadDueDates(std::string_view fileName);

}  // namespace zelo
