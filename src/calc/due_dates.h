// The due dates of one year: the entries of the due-date file expanded into lines, sorted
// by day and month, with the bounds of each month's lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/holidays.h"
#include "formats/due_date_format.h"

namespace zelo {

// Every due date of a year is listed; this only keeps a huge hand-made file from taking the
// memory of the machine (2000 monthly payments fit), and a cut list is reported.
inline constexpr int MaxDueDateLines = 24000;

// The lines of one year: DD.MM. (6), the amount right-aligned in 8, the kind code
// right-aligned in 3, the description (its first 35 characters, all that is ever shown).
struct DueDateList {
    std::vector<std::string> lines;  // positions 1..n of the list are lines[0..n-1]
    std::array<int, 13> monthEnd{};  // monthEnd[m]: the number of lines of the months 1..m; [0] = 0
    std::vector<bool> moved;         // on pay days: whether line i moved to a working day; else empty
};

// Field views of a line.
std::string LineDate(std::string_view line);
std::string LineAmount(std::string_view line);
std::string LineKind(std::string_view line);
std::string LineDescription(std::string_view line);
// The amount of a line (8 characters) in hundredths, as the printout adds it up: the digits
// of its first five characters followed by its last two.
long long AmountHundredths(const std::string& amount);

// Expands the entries for year into list and bounds: unit M every count months, J and E
// once a year, anything else never; equal dates keep the order of the entries. Returns
// false when the year holds more than MaxDueDateLines lines (the list then holds the
// first ones in file order).
bool ExpandDueDates(const std::vector<DueDateEntry>& entries, int year, std::vector<std::string>& list,
                    std::array<int, 13>& bounds);
// The months of year that entry (starting on start) is due in as ExpandDueDates counts them,
// bit m - 1 for month m: the same for every year after the start year.
std::uint16_t DueMonthBits(const DueDateEntry& entry, const DateParts& start, int year);

// A line of ExpandDueDates' list without its text: the entry it comes from and the month it
// is due in. For a caller that goes through a long year once and makes each line only when
// it needs it.
struct DueDateKey {
    std::uint32_t entry = 0;  // index into the entries
    std::int16_t order = 0;   // MMDD, as the list sorts
    std::uint8_t month = 0;
};

// The keys of ExpandDueDates' list, in its order; returns what ExpandDueDates returns.
bool OrderDueDates(const std::vector<DueDateEntry>& entries, int year, std::vector<DueDateKey>& keys);
// The list's line of a key: the same bytes ExpandDueDates puts there.
std::string DueDateLine(const DueDateEntry& entry, int month);

// The due-date file for a year of the schedule: the entries read, the year's lines and,
// when asked for, the next year's (for the next payments seen from November and December).
struct DueDateSchedule {
    std::vector<DueDateEntry> entries;
    int year = 0;
    bool withNextYear = false;
    DueDateList thisYear;
    DueDateList nextYear;
    bool cut = false;         // a year held more due dates than the list takes
    bool fileLonger = false;  // the file went on beyond what its format holds
    int refused = 0;          // entries whose numbers no schedule can count with, passed over
};
// Expands the file's entries for year and, with withNextYear and below MaxYear, year + 1.
DueDateSchedule ScheduleDueDates(DueDateFileRead read, int year, bool withNextYear);

// A due date on the day it is really paid: a day the month does not have becomes the
// month's last day, and a day that is no working day (Saturday, Sunday or a day off of
// the rules) moves on to the next working day, across the end of a month or year.
struct PayDay {
    int day = 0;
    int month = 0;
    int year = 0;
    bool moved = false;  // moved on to a working day (a shortened month alone is no move)
};
PayDay PayDayOf(int day, int month, int year, const HolidayRules& rules);
// Forgets the days off worked out so far (after the rules changed).
void ForgetDaysOff();

// The lines of a year on their pay days, re-sorted by them (equal days keep their order),
// with new month bounds: lines that move into the next year leave the list, lines of the
// previous year (previousYear, expanded for year - 1) that move into this one come first.
// moved[i] tells whether line i moved to a working day.
void ToPayDays(std::vector<std::string>& list, std::array<int, 13>& bounds, std::vector<bool>& moved, int year,
               const std::vector<std::string>& previousYear, const HolidayRules& rules);
// Both years of a schedule on their pay days, marked where moved; the previous year's
// December is expanded from its entries.
void ToPayDays(DueDateSchedule& schedule, const HolidayRules& rules);

}  // namespace zelo
