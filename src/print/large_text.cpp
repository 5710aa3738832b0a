/*
 * Builds printer bit-image bytes for large lettering and for frame lines, and sends nothing
 * itself. Large letters come from a font file: each character's record is located, cut to its used
 * columns, optionally inverted and stretched, and appended to three strips that are printed one
 * below the other. Frame lines take their columns from the small tables here and carry their own
 * graphics header, whereas a strip needs GraphicHeader put before it by the caller.
 */
#include "print/large_text.h"

#include <algorithm>

#include "base/errors.h"
#include "base/files.h"
#include "base/settings.h"
#include "print/font_format.h"
#include "print/printer_codes.h"
#include "ui/keyboard.h"

namespace zelo {

namespace {

// Highest byte any record can reach (code 255); the rest of a file is never read.
constexpr std::size_t FontBytesUsed = 1 + (256 - FontFirstCode) * (3 * FontColumns * 3 + 2);

unsigned char ByteAt(std::string_view bytes, long long pos) {
    // Negative positions matter as much as those past the end: character codes below 30 are given
    // a base far below zero.
    return pos >= 0 && pos < static_cast<long long>(bytes.size())
               ? static_cast<unsigned char>(bytes[static_cast<std::size_t>(pos)])
               : 0;
}

std::string StretchColumns(const std::string& strip, int bytesPerColumn, int stretch) {
    std::string out;
    out.reserve(strip.size() * static_cast<std::size_t>(stretch));
    // Repeats whole columns, not single bytes: for 24 needles, stretch 2 turns the bytes abc def
    // into abc abc def def.
    for (std::size_t c = 0; c + bytesPerColumn <= strip.size(); c += bytesPerColumn)
        for (int k = 0; k < stretch; ++k) out.append(strip, c, static_cast<std::size_t>(bytesPerColumn));
    return out;
}

// Frame glyphs: 8 columns, top dot 80 hex; double lines on dots 20 and 08, single on 10.
struct FrameGlyph {
    unsigned char code;
    unsigned char columns[8];
};

constexpr FrameGlyph FrameGlyphs[] = {
    {0xB0, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},  // ░
    {0xB1, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},  // ▒
    {0xB2, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},  // ▓
    {0xBA, {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00}},  // ║
    {0xCC, {0x00, 0x00, 0xFF, 0x00, 0xEF, 0x28, 0x28, 0x28}},  // ╠
    {0xB9, {0x28, 0x28, 0xEF, 0x00, 0xFF, 0x00, 0x00, 0x00}},  // ╣
    {0xBB, {0x28, 0x28, 0x2F, 0x20, 0x3F, 0x00, 0x00, 0x00}},  // ╗
    {0xC9, {0x00, 0x00, 0x3F, 0x20, 0x2F, 0x28, 0x28, 0x28}},  // ╔
    {0xC8, {0x00, 0x00, 0xF8, 0x08, 0xE8, 0x28, 0x28, 0x28}},  // ╚
    {0xBC, {0x28, 0x28, 0xE8, 0x08, 0xF8, 0x00, 0x00, 0x00}},  // ╝
    {0xCD, {0x28, 0x28, 0x28, 0x28, 0x28, 0x28, 0x28, 0x28}},  // ═
    {0xCE, {0x28, 0x28, 0xEF, 0x00, 0xEF, 0x28, 0x28, 0x28}},  // ╬
    {0xB3, {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00}},  // │
    {0xCA, {0x28, 0x28, 0xE8, 0x08, 0xE8, 0x28, 0x28, 0x28}},  // ╩
    {0xCB, {0x28, 0x28, 0x2F, 0x20, 0x2F, 0x28, 0x28, 0x28}},  // ╦
    {0xC7, {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x10, 0x10, 0x10}},  // ╟
    {0xB6, {0x10, 0x10, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00}},  // ╢
    {0xD7, {0x10, 0x10, 0xFF, 0x10, 0xFF, 0x10, 0x10, 0x10}},  // ╫
    {0xC4, {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10}},  // ─
    {0xC5, {0x10, 0x10, 0x10, 0xFF, 0x10, 0x10, 0x10, 0x10}},  // ┼
};

// Connector glyphs: only the top two dots, continuing the vertical strokes.
constexpr FrameGlyph ConnectorGlyphs[] = {
    {0xB0, {0x80, 0x40, 0x80, 0x40, 0x80, 0x40, 0x80, 0x40}},  // ░
    {0xB1, {0x80, 0x40, 0x80, 0x40, 0x80, 0x40, 0x80, 0x40}},  // ▒
    {0xB2, {0x80, 0x40, 0x80, 0x40, 0x80, 0x40, 0x80, 0x40}},  // ▓
    {0xBA, {0x00, 0x00, 0xC0, 0x00, 0xC0, 0x00, 0x00, 0x00}},  // ║
    {0xB3, {0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00}},  // │
};

template <std::size_t N>
std::string FramedGlyphLine(std::string_view text, int narrowGlyphs, const FrameGlyph (&table)[N]) {
    // The narrow form drops the last two columns. In the line glyphs these only repeat the sixth,
    // and the vertical strokes lie within the first five, so no stroke is lost and horizontal
    // lines still meet the next character.
    const int width = narrowGlyphs == 1 ? 6 : 8;
    std::string columns;
    for (unsigned char c : text) {
        const FrameGlyph* glyph = nullptr;
        for (const auto& g : table)
            if (g.code == c) glyph = &g;
        // A character without a glyph in the table still takes its full width in blank columns,
        // which keeps the rest of the line in place.
        for (int k = 0; k < width; ++k) columns += static_cast<char>(glyph ? glyph->columns[k] : 0);
    }
    // One byte is one column here, whatever the printer's needle count. 80 characters of 8 columns
    // make 640, sent as 128 and 2, since 2 x 256 + 128 = 640.
    const std::size_t count = columns.size();
    std::string out = PrinterCode(narrowGlyphs == 1 ? PrintFunction::Graphics72Dpi : PrintFunction::Graphics80Dpi);
    out += static_cast<char>(count % 256);
    out += static_cast<char>((count / 256) % 256);
    return out + columns;
}

}  // namespace

void RenderLargeTextFromBytes(std::string_view fontBytes, int printerPins, std::string_view text,
                              LargeTextStrips& strips, const LargeTextStyle& style) {
    const int extraColumns = style.extraColumns, stretch = style.stretch;
    const FontGeometry g = FontGeometryFor(printerPins);
    const int b = g.bytesPerColumn;
    LargeTextStrips added;
    for (unsigned char c : text) {
        // Codes below 30 would lie before the first record: they read as an empty record.
        const long long base = c < FontFirstCode ? -(1LL << 40) : FontRecordOffset(g, c);
        // An empty record reads 0 for both; trimming then makes it a blank of 9 bytes, which is 9
        // columns for 9 needles and 3 for 24.
        const int headerFirst = ByteAt(fontBytes, base);
        const int headerEnd = ByteAt(fontBytes, base + 1);
        int first = 1, length = g.stripLength;
        if (style.trim) {
            first = headerFirst;
            int end = headerEnd;
            if (extraColumns > 0) {
                // The header counts bytes, so the extra columns are converted with b before they
                // widen the range.
                first -= b * extraColumns;
                end += b * extraColumns;
            }
            if (first < 1) first = 1;
            if (end < 10) end = 10;
            // A glyph never reaches past its strip.
            end = std::min(end, g.stripLength + 1);
            first = std::min(first, g.stripLength + 1);
            // Whole columns only, or the printer would take text for graphics.
            first = (first - 1) / b * b + 1;
            // The minimum also catches a header whose end lies before its first position, where
            // the difference would be negative.
            length = std::max(end - first, 4);
            // For 24 needles, first 8 and end 20 become first 7 and length 13, rounded up to 15:
            // bytes 7 to 21, five whole columns.
            length = (length + b - 1) / b * b;
        }
        for (int k = 0; k < 3; ++k) {
            const long long stripBase = base + 2 + static_cast<long long>(k) * g.stripLength;
            for (int pos = first; pos < first + length; ++pos) {
                // The minimum length can run past the strip when first lies at its end; those
                // positions must read as blank, not as the start of the next strip or record.
                unsigned char byte = pos <= g.stripLength ? ByteAt(fontBytes, stripBase + pos - 1) : 0;
                // The third byte of a 24-needle column holds dots 17 to 24. F0 flips only 17 to 20
                // and leaves the lower four, which the next strip overprints, as the font has
                // them.
                if (style.invert) byte ^= (b == 3 && (pos - 1) % 3 == 2) ? 0xF0 : 0xFF;
                added[k] += static_cast<char>(byte);
            }
        }
    }
    // Only the newly added part is stretched, so strips may already hold text rendered with
    // another style. All three grow by the same number of bytes, because each glyph's range is
    // fixed once for its three thirds.
    for (int k = 0; k < 3; ++k) strips[k] += stretch > 1 ? StretchColumns(added[k], b, stretch) : added[k];
}

int RenderLargeText(std::string_view fontFile, std::string_view text, LargeTextStrips& strips,
                    const LargeTextStyle& style) {
    const std::string path = FindResourceFile(std::string(fontFile));
    int errorNumber = 0;
    const auto bytes = ReadCheckedFile(path, FontBytesUsed, &errorNumber);
    if (!bytes) return errorNumber;
    // The needle count alone decides the record length, 146 or 434 bytes, and nothing in the font
    // bytes is checked against it, so the caller has to name a font made for that count.
    RenderLargeTextFromBytes(*bytes, settings.printerPins, text, strips, style);
    return 0;
}

std::string RenderFrameLine(std::string_view text, int narrowGlyphs) {
    return FramedGlyphLine(text, narrowGlyphs, FrameGlyphs);
}

std::string RenderFrameConnector(std::string_view text, int narrowGlyphs) {
    return FramedGlyphLine(text, narrowGlyphs, ConnectorGlyphs);
}

std::string DoubleDensityGraphics(int columnCount) {
    std::string seq = PrinterCode(PrintFunction::Graphics120Dpi);
    const char low = static_cast<char>(columnCount % 256);
    const char high = static_cast<char>((columnCount / 256) % 256);
    // Index 3 and 4 are bytes 4 and 5 of the sequence. 300 columns put 44 and 1 there, or append
    // them when the placeholder is absent.
    if (seq.size() >= 5 && seq[3] == '\x01' && seq[4] == '\x02') {
        seq[3] = low;
        seq[4] = high;
        return seq;
    }
    return seq + low + high;
}

std::string GraphicHeader(int columnCount) {
    // The spacing has to come first: the printer takes whatever follows the column count as
    // graphics data.
    return PrinterCode(PrintFunction::LineSpacingNinthInch) + DoubleDensityGraphics(columnCount);
}

}  // namespace zelo
