/*
 * Converts between the bytes of a month's notes file and a MonthNotes value, and works out the
 * file's name. Reading takes a title line, a heading line, then day lines, each a two-character
 * day number followed by text that AssignNoteLines splits into three note lines. Writing goes the
 * other way through JoinNoteText, which tests its result with the same splitter. Lines that could
 * not be taken are recorded in MonthNotesRead, from which MonthNotesDamageText builds the user's
 * message.
 */
#include "formats/month_notes.h"

#include <algorithm>

#include "base/cp437.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/translation.h"

namespace zelo {

// A day holding nothing but blanks counts as empty, so MonthNotesFileText writes no line for it.
bool MonthNotes::HasNotes(int day) const {
    if (day < 1 || day > 31) return false;
    for (const std::string& line : days[static_cast<std::size_t>(day)])
        if (line.find_first_not_of(' ') != std::string::npos) return true;
    return false;
}

// Looks at the days only: a title, a heading or import records do not make the month non-empty.
bool MonthNotes::Empty() const {
    for (int day = 1; day <= 31; ++day)
        if (HasNotes(day)) return false;
    return true;
}

namespace {

// The three note lines of a day's text into lines, whose strings keep their room.
void AssignNoteLines(std::string_view text, DayNotes& lines) {
    auto piece = [&](std::string& line, std::size_t from, std::size_t length) {
        // substr throws when its start lies beyond the end, so a piece starting there is cleared
        // instead.
        if (from < text.size()) {
            line.assign(text.substr(from, length));
        } else {
            line.clear();
        }
    };
    const std::size_t first = text.find('\\');
    // Without a backslash the text is cut by position: 100 characters give lines of 39, 39 and 22,
    // and whatever follows the 117th is dropped.
    if (first == std::string_view::npos) {
        piece(lines[0], 0, 39);
        piece(lines[1], 39, 39);
        piece(lines[2], 78, 39);
        return;
    }
    // A separator frees the first line from the 39-character limit.
    lines[0].assign(text.substr(0, first));
    const std::size_t second = text.find('\\', first + 1);
    // With a single backslash the third line still comes from position 78 of the whole text, so it
    // may repeat the end of a long first line.
    if (second == std::string_view::npos) {
        piece(lines[1], first + 1, 39);
        piece(lines[2], 78, 39);
        return;
    }
    lines[1].assign(text.substr(first + 1, std::min<std::size_t>(second - first - 1, 39)));
    // Further backslashes stay in the third line as ordinary characters.
    piece(lines[2], second + 1, 39);
}

// Text without a byte beyond ASCII is the same in CP437 and UTF-8: nothing to convert.
bool AsciiOnly(std::string_view bytes) {
    unsigned char seen = 0;
    for (const unsigned char c : bytes) seen |= c;
    return seen < 0x80;
}

// The day number of a day line; two digits, as written, need no number reader.
int DayOfLine(std::string_view line) {
    if (line.size() >= 2 && line[0] >= '0' && line[0] <= '9' && line[1] >= '0' && line[1] <= '9')
        return (line[0] - '0') * 10 + (line[1] - '0');
    return NumericInt(line.substr(0, 2));
}

}  // namespace

DayNotes SplitNoteText(std::string_view text) {
    DayNotes lines;
    AssignNoteLines(text, lines);
    return lines;
}

std::string JoinNoteText(const DayNotes& notes) {
    DayNotes n = notes;
    // A backslash in the first two lines would be read as a separator; in the third it does no
    // harm once both separators stand before it.
    for (int k = 0; k < 2; ++k) std::replace(n[k].begin(), n[k].end(), '\\', '/');
    for (int k = 1; k < 3; ++k)
        if (n[k].size() > MonthNoteLength) n[k].resize(MonthNoteLength);
    // The shortest form that reads back the same: a file written by hand keeps its look.
    const std::string forms[] = {n[0], n[0] + "\\" + n[1], n[0] + "\\" + n[1] + "\\" + n[2]};
    // An 80-character first line alone would be cut at 39, and with one backslash its tail from
    // position 78 would reappear as the third line, so it gets both separators.
    for (const std::string& form : forms)
        if (SplitNoteText(form) == n) return form;
    return forms[2];
}

void ReadMonthNotes(std::string_view file, MonthNotesRead& read) {
    std::string converted;
    std::string_view fileBytes = file;
    if (!AsciiOnly(file)) {
        // Must outlive the loops below, since fileBytes and line only point into it.
        converted = DataFileText(file);
        fileBytes = converted;
    }
    MonthNotes& notes = read.notes;
    // A reused read may hold another month, so everything is emptied first; clearing line by line
    // lets the strings keep their memory.
    for (DayNotes& lines : notes.days)
        for (std::string& line : lines) line.clear();
    notes.importRecords.clear();
    read.skippedLines.clear();
    read.moreLines = false;
    read.firstUnreadLine = 0;

    std::size_t pos = 0;
    int lineNumber = 0;
    std::string_view line;
    auto nextLine = [&] {
        if (pos >= fileBytes.size()) return false;
        std::size_t end = fileBytes.find('\n', pos);
        if (end == std::string_view::npos) end = fileBytes.size();
        line = fileBytes.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = end + 1;
        ++lineNumber;
        return true;
    };
    notes.title.assign(nextLine() ? line : std::string_view());
    notes.heading.assign(nextLine() ? WithoutTrailingBlanks(line) : std::string_view());
    auto importRecord = [&] {
        if (!line.starts_with(ImportRecordMark)) return false;
        notes.importRecords.emplace_back(WithoutTrailingBlanks(line));
        return true;
    };
    // Import records, blank lines and unusable lines count towards the 31 too. When a day occurs
    // twice, the later line replaces all three of its note lines.
    for (int count = 0; count < 31 && nextLine(); ++count) {
        if (importRecord()) continue;
        const int day = DayOfLine(line);
        if (day < 1 || day > 31) {
            if (!WithoutTrailingBlanks(line).empty()) read.skippedLines.push_back(lineNumber);
            continue;
        }
        AssignNoteLines(line.size() > 2 ? line.substr(2) : std::string_view(),
                        notes.days[static_cast<std::size_t>(day)]);
    }
    // Past those lines only import records are still taken; the first other non-blank line ends
    // the reading.
    while (!read.moreLines && nextLine()) {
        if (importRecord()) continue;
        read.moreLines = !WithoutTrailingBlanks(line).empty();
        if (read.moreLines) read.firstUnreadLine = lineNumber;
    }
}

MonthNotesRead ReadMonthNotes(std::string_view fileBytes) {
    MonthNotesRead read;
    ReadMonthNotes(fileBytes, read);
    return read;
}

MonthNotes ParseMonthNotes(std::string_view fileBytes) { return ReadMonthNotes(fileBytes).notes; }

std::string MonthNotesDamageText(std::string_view fileName, const MonthNotesRead& read) {
    std::string text = Fill(Tr("{ %1 ist beschädigt }"_cp), {fileName});
    const std::vector<int>& lines = read.skippedLines;
    // The message box holds one row: the first few lines name where to look.
    constexpr std::size_t Named = 4;
    if (!lines.empty()) {
        text += std::string(lines.size() == 1 ? Tr("  Zeile") : Tr("  Zeilen")) + " ";
        for (std::size_t i = 0; i < lines.size() && i < Named; ++i)
            text += (i > 0 ? ", " : "") + std::to_string(lines[i]);
        // Six skipped lines show as four numbers and "2" for the rest.
        if (lines.size() > Named) text += Fill(Tr(" und %1 weitere"), {std::to_string(lines.size() - Named)});
        text += Tr(" übergangen"_cp);
    }
    if (read.moreLines)
        text += Fill(lines.empty() ? Tr("  ab Zeile %1 nicht gelesen") : Tr(", ab Zeile %1 nicht gelesen"),
                     {std::to_string(read.firstUnreadLine)});
    return text;
}

std::string MonthNotesFileText(const MonthNotes& notes) {
    std::string text = notes.title + "\r\n" + notes.heading + "\r\n";
    for (int day = 1; day <= 31; ++day) {
        if (!notes.HasNotes(day)) continue;
        text += PadLeft(std::to_string(day), 2);
        // Day 5 is padded to " 5" and becomes "05", the form DayOfLine reads directly.
        if (text[text.size() - 2] == ' ') text[text.size() - 2] = '0';
        text += JoinNoteText(notes.days[static_cast<std::size_t>(day)]) + "\r\n";
    }
    for (const std::string& record : notes.importRecords) text += record + "\r\n";
    return text;
}

// A one-digit month gets a leading blank: March 1994 gives " 31994.DAT", where
// MonthNotesFileNameWithZero gives "031994.DAT".
std::string MonthNotesFileName(int month, int year) {
    return PadLeft(std::to_string(month), 2) + std::to_string(year) + ".DAT";
}

std::string MonthNotesFileNameWithZero(int month, int year) {
    std::string name = MonthNotesFileName(month, year);
    if (name[0] == ' ') name[0] = '0';
    return name;
}

// The name with the blank wins when both files are readable; empty when neither is.
std::string FindMonthNotesFile(int month, int year) {
    for (const std::string& name : {MonthNotesFileName(month, year), MonthNotesFileNameWithZero(month, year)})
        if (CheckReadable(name) == 0) return name;
    return std::string();
}

// Keeps the name of a file already there, so that saving does not put a second one for the same
// month beside it.
std::string MonthNotesFileToWrite(int month, int year) {
    const std::string found = FindMonthNotesFile(month, year);
    return found.empty() ? MonthNotesFileName(month, year) : found;
}

}  // namespace zelo
