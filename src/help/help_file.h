// The help file ZELO.HLP: reading one page from its bytes, and building the bytes from pages.
//
// Layout (little-endian): bytes 0-1 the number of directory entries (written here, never
// read back), bytes 2-3 the text width w (int16); then for page k at offset 4 + 6 (k - 1)
// the 1-based file position of its first line record as an IEEE single and at 8 + 6 (k - 1)
// its line count (int16); position 0 = no such page. A line record is an int16 length L
// and L bytes of CP437 text; the records of a page follow one another.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelo {

// Widths the help window can have: its text and hint must fit inside the 80 columns.
inline constexpr int MinHelpWidth = 21;
inline constexpr int MaxHelpWidth = 75;
// The viewer shows no more lines of a page than this.
inline constexpr int MaxHelpLines = 120;

struct HelpPage {
    int width = 0;
    std::vector<std::string> lines;  // CP437, each at most width characters
};

// The page as far as the file holds it. Nothing when no window can be shown: the page is
// absent, its directory entry or position lies outside the file, its line count is
// negative, or the width does not fit the screen. A line count beyond the file, a
// negative length or a truncated record ends the page early; at most MaxHelpLines lines
// are taken, and a line longer than the width is cut to it.
std::optional<HelpPage> ReadHelpPage(std::string_view file, int page);

// The help file of a language: ZELO.HLP in German, ZELO_EN.HLP in English, both with the
// same pages. The viewer opens settings.helpFileName, which start-up sets from this.
constexpr std::string_view HelpFileName(bool english) { return english ? "ZELO_EN.HLP" : "ZELO.HLP"; }

// The file bytes for pages 1..pages.size() - 1 (pages[0] unused); a page without lines
// gets no directory position, so it does not exist.
std::string BuildHelpFile(int width, const std::vector<std::vector<std::string>>& pages);

}  // namespace zelo
