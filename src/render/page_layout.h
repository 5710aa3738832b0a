// The pages a printer stream lays out: characters and bit-image dots at their place on the
// paper, in one exact unit for every pitch, dot density and line-spacing step.
#pragma once

#include <cstdint>
#include <vector>

namespace zelo::render {

// 1/2160 inch: every pitch (10, 12, 15, 17.14, 20 cpi), dot density (60 to 360 per inch) and
// line-spacing unit (1/216, 1/180, 1/72, 1/60) is a whole number of these.
inline constexpr int UnitsPerInch = 2160;
// Width of the printable line, and of the page: 8 inches from the first column.
inline constexpr int PageWidth = 8 * UnitsPerInch;

enum TextStyle : std::uint8_t {
    StyleBold = 1,          // emphasised (ESC E)
    StyleDoubleStrike = 2,  // ESC G
    StyleItalic = 4,
    StyleUnderline = 8,
};

inline constexpr std::uint8_t Superscript = 1;
inline constexpr std::uint8_t Subscript = 2;

// One printed character: its cell starts at x, the print head's top needle at y.
struct Glyph {
    int x = 0;
    int y = 0;
    char32_t codePoint = ' ';
    int width = 0;  // cell width: the pitch, doubled for double width
    std::uint8_t style = 0;
    std::uint8_t heightFactor = 1;  // 2 for double height
    std::uint8_t script = 0;        // Superscript or Subscript: two thirds high
    bool letterQuality = false;
};

// One bit-image command's dots: column-major, rows dots per column, top dot first.
struct BitImage {
    int x = 0;
    int y = 0;
    int columns = 0;
    int rows = 8;                    // 8, 9 or 24 dots
    int dotWidth = 0;                // units from one column to the next
    int dotHeight = 0;               // units from one needle to the next
    std::vector<std::uint8_t> dots;  // columns * rows, 1 = a dot
};

struct Page {
    int height = 0;  // units; the paper length in force when the page began
    std::vector<Glyph> glyphs;
    std::vector<BitImage> images;
    bool Empty() const { return glyphs.empty() && images.empty(); }
};

}  // namespace zelo::render
