// The holiday file FEIERTAG.DAT: four fields per rule (name, rule letter, weeks or day,
// weekday or month), at most 30 rules, ended by a name starting with "END" in any case.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zelo {

inline constexpr std::string_view HolidayFileName = "FEIERTAG.DAT";
// 30 rules of short fields take about 1.5 KB; a huge file is read no further than this.
inline constexpr std::size_t MaxHolidayFileBytes = 1 << 20;

inline constexpr int MaxHolidayRules = 30;

// Four text fields as read from the file. letter: O relative to Easter Sunday, K relative to
// the first Sunday of Advent, F fixed day and month; lower case o, k, f are listed only.
struct HolidayRule {
    std::string name;
    std::string letter;
    std::string weeksOrDay;
    std::string weekdayOrMonth;
};

// rules[1..count]; entry 0 is unused.
struct HolidayRules {
    int count = 0;
    std::array<HolidayRule, MaxHolidayRules + 1> rules{};
};

// Rules of a file image, fields exactly as read. Stops at the terminator, after the 30th
// rule, or at the end; a last rule cut short by the end of the file is dropped. Returns
// true when the file holds more rules than the table takes. damaged tells whether the
// file ended inside a rule or without its terminator (an empty file is no damage).
bool ParseHolidayRules(std::string_view bytes, HolidayRules& table, bool* damaged = nullptr);

// Editor form of the rules: name padded or cut to 18 characters, the letter's last character
// (a blank if none), weeks or day right-aligned in 3 and weekday or month in 2 characters.
void PadRulesForEditing(HolidayRules& table);

// Stable sort by rule letter, descending: o, k, f, then O, K, F.
void SortRulesByLetter(HolidayRules& table);

// The file as the writer writes it: one line of four quoted fields per rule, then "ENDE".
std::string HolidayFileBytes(const HolidayRules& table);

}  // namespace zelo
