// Month notes files: the user's own notes for the days of one month, which the monthly
// printout prints beside the days, the monthly calendar marks and the notes editor writes.
// Line 1 a title (the printout's question), line 2 a heading, then at most 31 day lines:
// two characters day number, then the day's text, its three note lines joined by
// backslashes. Lines end with CR LF; the text is CP437, or UTF-8 as a Linux editor writes it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zelo {

// The printout cuts every note line but the first to this length; the editor keeps all three to it.
inline constexpr std::size_t MonthNoteLength = 39;
inline constexpr int MonthNoteLines = 3;
// The title, the heading and 31 day lines never need more.
inline constexpr std::size_t MaxMonthNotesFileBytes = 1 << 20;

inline constexpr std::string_view ImportRecordMark = "#ICS ";

using DayNotes = std::array<std::string, MonthNoteLines>;

// The notes of a month: the title of the question, the heading and three note lines per day.
struct MonthNotes {
    std::string title;
    std::string heading;
    std::array<DayNotes, 32> days{};  // days[1..31]
    // Which events of other calendars were imported into the month, so that a second import
    // adds none twice: lines beginning with ImportRecordMark, kept as read and written after
    // the day lines. The printout reads 31 lines at most and skips those that name no day,
    // so these never take a day line's place.
    std::vector<std::string> importRecords;

    // A day has notes when one of its lines holds more than blanks.
    bool HasNotes(int day) const;
    // No day has notes (title and heading do not count).
    bool Empty() const;
};

// A month notes file as read, with what was wrong in it: the lines (counted from 1 in the
// file) that were passed over because they name no day 1-31, and whether day lines followed
// beyond the 31 that are read. Empty lines are no damage.
struct MonthNotesRead {
    MonthNotes notes;
    std::vector<int> skippedLines;
    bool moreLines = false;
    int firstUnreadLine = 0;  // with moreLines
    bool Damaged() const { return !skippedLines.empty() || moreLines; }
};

// Line 1 the title, line 2 the heading (trailing blanks removed), then at most 31 day lines:
// two characters day number, then the text of that day. A line with a day outside 1-31 is
// skipped but counts toward the 31; a later line for a day replaces an earlier one.
MonthNotesRead ReadMonthNotes(std::string_view fileBytes);
// The same into an earlier read, which it replaces whole; its strings keep their room, so a
// view reading one month after another allocates next to nothing.
void ReadMonthNotes(std::string_view fileBytes, MonthNotesRead& read);
MonthNotes ParseMonthNotes(std::string_view fileBytes);
// What is wrong in a damaged file, for a message: "{ name ist beschädigt }  Zeilen 3, 5 übergangen".
std::string MonthNotesDamageText(std::string_view fileName, const MonthNotesRead& read);

// A day's text as three note lines: split at backslashes, or in pieces of 39 characters.
DayNotes SplitNoteText(std::string_view text);
// The text of a day line after its number, as short as reads back to the same notes. A
// backslash inside the first or second line cannot be written and becomes "/"; the second
// and third line are cut to 39 characters, as the reader cuts them.
std::string JoinNoteText(const DayNotes& notes);

// The file as the notes editor writes it: title, heading, then one line per day with notes
// (the day as two digits), every line ended by CR LF.
std::string MonthNotesFileText(const MonthNotes& notes);

// Month notes file: the month right-aligned in two characters (a blank before 1-9), the
// year, ".DAT". Where the blank is not wanted the name with a zero is looked up as well.
std::string MonthNotesFileName(int month, int year);
std::string MonthNotesFileNameWithZero(int month, int year);
// The month's file as the printout finds it: the name as built when that file can be read,
// else the name with a zero when that one can; empty when there is none.
std::string FindMonthNotesFile(int month, int year);
// Where the month's notes are saved: the file that is found, else the name as built.
std::string MonthNotesFileToWrite(int month, int year);

}  // namespace zelo
