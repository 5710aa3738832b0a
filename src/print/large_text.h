// Large lettering from the font files and bit-image frame lines. The renderers only build
// bytes; the caller sends them with PrintRawLine or PrintRaw.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zelo {

// Top, middle and bottom strip of a text in large letters.
using LargeTextStrips = std::array<std::string, 3>;

// Appends the glyph strips of every character of text, read from the font file (looked up
// like every read-only resource), to strips. trim 1 cuts each glyph to the columns its
// header names, widened by extraColumns on each side; stretch repeats every column; invert
// prints white on black (for 24 needles only the top 20 dots of a strip, the rest is
// overprinted by the next strip). Reads PrinterPins. Returns 0, or the error number when
// the font file cannot be opened and the user cancelled the retry message (nothing appended).
int RenderLargeText(std::string_view fontFile, std::string_view text, LargeTextStrips& strips,
                    int trim, int extraColumns, int stretch, int invert);

// The same from the bytes of a font file, which may be anything: bytes past its end read as 0.
void RenderLargeTextFromBytes(std::string_view fontBytes, int printerPins, std::string_view text,
                              LargeTextStrips& strips, int trim, int extraColumns, int stretch,
                              int invert);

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
