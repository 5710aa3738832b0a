// Layout of the font files (*.FNT): byte 0 unused, then one glyph record per character code
// from 30 upward. A record is two header bytes (first used byte position of the strips,
// counted from 1, and the end position after the last used byte) and three strips of 48
// bit-image columns: top, middle and bottom third of the glyph. A column is one byte for
// 9 needles and three bytes (top byte first) for 24 needles, most significant bit on top.
#pragma once

#include <cstddef>

namespace zelo {

inline constexpr int FontFirstCode = 30;
inline constexpr int FontColumns = 48;

struct FontGeometry {
    int bytesPerColumn;  // B: 1 or 3
    int stripLength;     // S = 48 x B
    int recordLength;    // R = 3 x S + 2
};

// 9 needles for up to 9, otherwise 24.
constexpr FontGeometry FontGeometryFor(int printerPins) {
    const int b = printerPins <= 9 ? 1 : 3;
    return {b, FontColumns * b, 3 * FontColumns * b + 2};
}

// Byte offset of the record of a character code; negative below code 30.
constexpr long long FontRecordOffset(const FontGeometry& g, int code) {
    return 1 + static_cast<long long>(code - FontFirstCode) * g.recordLength;
}

}  // namespace zelo
