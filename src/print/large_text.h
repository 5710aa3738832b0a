// Large lettering from the font files and bit-image frame lines. The renderers only build
// bytes; the caller sends them with PrintRawLine or PrintRaw.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zelo {

// Top, middle and bottom strip of a text in large letters.
using LargeTextStrips = std::array<std::string, 3>;

// How the glyphs of large lettering are laid out.
struct LargeTextStyle {
    bool trim = true;      // each glyph cut to the columns its header names,
    int extraColumns = 0;  // widened by this many on each side
    int stretch = 1;       // every column repeated this often
    // White on black (for 24 needles only the top 20 dots of a strip, the rest is
    // overprinted by the next strip).
    bool invert = false;
};

// Appends the glyph strips of every character of text, read from the font file (looked up
// like every read-only resource), to strips. Reads PrinterPins. Returns 0, or the error number when
// the font file cannot be opened and the user cancelled the retry message (nothing appended).
int RenderLargeText(std::string_view fontFile, std::string_view text, LargeTextStrips& strips,
                    const LargeTextStyle& style);

// The same from the bytes of a font file, which may be anything: bytes past its end read as 0.
void RenderLargeTextFromBytes(std::string_view fontBytes, int printerPins, std::string_view text,
                              LargeTextStrips& strips, const LargeTextStyle& style);

// A text of frame characters as one bit-image line 8 dots high, joining the next line at
// 1/9 inch spacing: the 80-dpi graphics function, or the 72-dpi one with narrowGlyphs 1 (6
// columns a character, elite width), the column count low byte first, then the columns.
std::string RenderFrameLine(std::string_view text, int narrowGlyphs);
// The 2-dot line that carries the vertical strokes across a 1/36-inch gap; framed the same way.
std::string RenderFrameConnector(std::string_view text, int narrowGlyphs);

// The 120-dpi graphics function with the column count: in place of bytes 4 and 5 when these
// are 01 02 (a user definition's placeholder), else after the sequence.
std::string DoubleDensityGraphics(int columnCount);
// What precedes every strip of large lettering: 1/9-inch line spacing and DoubleDensityGraphics.
std::string GraphicHeader(int columnCount);

}  // namespace zelo
