// Font file generator: rasterises a TrueType font with FreeType into the four large-lettering
// font files of the calendar printouts.
//   fontgen FONT.ttf OUTDIR            writes FXRM1.FNT FXRM2.FNT LQRM1.FNT LQRM2.FNT
//   fontgen --show FILE.FNT TEXT       prints TEXT from a font file as dots, for checking
//
// Every glyph is a third of an inch high. Graphics columns are 1/120 inch wide on both
// printer kinds; a dot row is 1/72 inch on a 9-needle printer (24 rows in three strips of 8)
// and 1/180 inch on a 24-needle printer. There the strips advance by 20 rows, so only the
// top 20 dots of each strip carry the glyph (60 rows); the lowest four, which the next strip
// overprints, stay empty so that an inverted glyph is one even black box.
//
// File 1 holds the day numbers and the year: digits fill the box and are condensed so that
// a two-digit day stays within four pica columns. File 2 holds the month title, which is
// printed with every column doubled: it keeps the natural proportions at that width and
// fits descenders and the dots of the small umlauts into the box.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/files.h"
#include "print/font_format.h"

namespace {

using zelo::FontGeometry;
using zelo::FontColumns;

struct Design {
    const char* fileName;
    int pins;
    bool titleFont;
};

const Design kDesigns[] = {
    {"FXRM1.FNT", 9, false},
    {"FXRM2.FNT", 9, true},
    {"LQRM1.FNT", 24, false},
    {"LQRM2.FNT", 24, true},
};

constexpr double kHorizontalDpi = 120.0;

// The characters the files hold: digits, letters, umlauts, sharp s and the blank.
std::vector<int> GlyphCodes() {
    std::vector<int> codes;
    for (int c = '0'; c <= '9'; ++c) codes.push_back(c);
    for (int c = 'A'; c <= 'Z'; ++c) codes.push_back(c);
    for (int c = 'a'; c <= 'z'; ++c) codes.push_back(c);
    for (int c : {0x84, 0x94, 0x81, 0x8E, 0x99, 0x9A, 0xE1}) codes.push_back(c);
    return codes;
}

struct Bounds {
    double top = -1e9, bottom = 1e9, width = 0;  // font units, y upward from the baseline
};

Bounds UnscaledBounds(FT_Face face, int code) {
    Bounds b;
    const FT_UInt index = FT_Get_Char_Index(face, zelo::Cp437ToUnicode[code]);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) != 0) return b;
    const FT_Glyph_Metrics& m = face->glyph->metrics;
    b.top = static_cast<double>(m.horiBearingY);
    b.bottom = static_cast<double>(m.horiBearingY - m.height);
    b.width = static_cast<double>(m.width);
    return b;
}

Bounds Union(FT_Face face, const std::vector<int>& codes) {
    Bounds all;
    for (int c : codes) {
        const Bounds b = UnscaledBounds(face, c);
        all.top = std::max(all.top, b.top);
        all.bottom = std::min(all.bottom, b.bottom);
        all.width = std::max(all.width, b.width);
    }
    return all;
}

using Grid = std::vector<std::vector<bool>>;  // [row][column]

// Renders one glyph at the given em sizes in pixels; the ink as a grid with the baseline at
// baselineRow of the grid, the glyph's columns from column 0.
Grid RenderGlyph(FT_Face face, int code, double emX, double emY, int rows, int baselineRow,
                 int& inkLeft, int& inkRight, int& inkTop, int& inkBottom) {
    Grid grid(static_cast<std::size_t>(rows), std::vector<bool>(FontColumns * 2, false));
    inkLeft = inkTop = 1 << 20;
    inkRight = inkBottom = -1;
    FT_Set_Char_Size(face, static_cast<FT_F26Dot6>(std::lround(emX * 64)),
                     static_cast<FT_F26Dot6>(std::lround(emY * 64)), 72, 72);
    const FT_UInt index = FT_Get_Char_Index(face, zelo::Cp437ToUnicode[code]);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return grid;
    const FT_Bitmap& bm = face->glyph->bitmap;
    const int top = baselineRow - face->glyph->bitmap_top;
    for (unsigned y = 0; y < bm.rows; ++y) {
        for (unsigned x = 0; x < bm.width; ++x) {
            if (bm.buffer[y * static_cast<unsigned>(bm.pitch) + x] < 128) continue;
            const int r = top + static_cast<int>(y);
            const int c = static_cast<int>(x);
            inkLeft = std::min(inkLeft, c);
            inkRight = std::max(inkRight, c);
            inkTop = std::min(inkTop, r);
            inkBottom = std::max(inkBottom, r);
            if (r >= 0 && r < rows && c < FontColumns * 2) grid[r][c] = true;
        }
    }
    return grid;
}

struct Glyph {
    Grid dots;  // rows x 48, placed in the cell
    int first = 0, last = -1;  // used columns, bearings included
};

class Generator {
public:
    Generator(FT_Face face, const Design& d) : face_(face), design_(d) {
        rows_ = d.pins <= 9 ? 24 : 60;
        const double verticalDpi = d.pins <= 9 ? 72.0 : 180.0;
        const double units = face->units_per_EM;
        if (!d.titleFont) {
            // Digits from one row below the top to one row above the bottom, 20 columns wide.
            std::vector<int> digits;
            for (int c = '0'; c <= '9'; ++c) digits.push_back(c);
            const Bounds b = Union(face, digits);
            margin_ = d.pins <= 9 ? 1 : 3;
            const double scaleY = (rows_ - 2 * margin_) / (b.top - b.bottom);
            baseline_ = margin_ + static_cast<int>(std::lround(b.top * scaleY));
            emY_ = scaleY * units;
            emX_ = 20.0 / b.width * units;
            bearing_ = 2;
            maxInk_ = FontColumns - 2 * bearing_ - 2;
            blank_ = 10;
        } else {
            // Small letters with descenders and umlaut dots, capitals: the box. Natural width
            // at 60 columns per inch, the width after doubling.
            std::vector<int> letters;
            for (int c = 'a'; c <= 'z'; ++c) letters.push_back(c);
            for (int c = 'A'; c <= 'Z'; ++c) letters.push_back(c);
            for (int c : {0x84, 0x94, 0x81}) letters.push_back(c);
            const Bounds b = Union(face, letters);
            margin_ = 0;
            const double scaleY = rows_ / (b.top - b.bottom);
            baseline_ = static_cast<int>(std::lround(b.top * scaleY));
            emY_ = scaleY * units;
            emX_ = emY_ * (kHorizontalDpi / 2) / verticalDpi;
            bearing_ = 1;
            maxInk_ = FontColumns - 2 * (bearing_ + 2);  // the title adds two columns a side
            blank_ = 8;
        }
    }

    Glyph Make(int code) const {
        Glyph g;
        g.dots.assign(static_cast<std::size_t>(rows_), std::vector<bool>(FontColumns, false));
        if (code == ' ') {
            g.first = 0;
            g.last = blank_ - 1;
            return g;
        }
        double factor = 1.0, squeeze = 1.0;
        for (int attempt = 0; attempt < 60; ++attempt) {
            int left, right, top, bottom;
            Grid raw = RenderGlyph(face_, code, emX_ * factor * squeeze, emY_ * factor, rows_ * 3,
                                   baseline_ + rows_, left, right, top, bottom);
            if (right < 0) return g;
            top -= rows_;
            bottom -= rows_;
            const int height = bottom - top + 1;
            const int width = right - left + 1;
            if (height > rows_ - 2 * margin_ && factor > 0.3) {
                factor *= 0.97;  // too tall (capital umlauts): the whole glyph gets smaller
                continue;
            }
            if (width > maxInk_ && squeeze > 0.3) {
                squeeze *= 0.97;  // too wide: condensed
                continue;
            }
            if (top < margin_ && bottom <= baseline_ && factor > 0.3) {
                factor *= 0.97;  // a capital umlaut stays on the baseline and gets smaller
                continue;
            }
            // Shift a glyph that sticks out at the top or bottom back into the box.
            int shift = 0;
            if (top < margin_) shift = margin_ - top;
            if (bottom + shift > rows_ - 1 - margin_) shift = rows_ - 1 - margin_ - bottom;
            const int offset = (FontColumns - width) / 2 - left;
            for (int r = 0; r < rows_; ++r) {
                const int source = r - shift + rows_;
                if (source < 0 || source >= rows_ * 3) continue;
                for (int c = left; c <= right && c < static_cast<int>(raw[source].size()); ++c)
                    if (raw[source][c]) g.dots[r][c + offset] = true;
            }
            g.first = std::max(0, left + offset - bearing_);
            g.last = std::min(FontColumns - 1, right + offset + bearing_);
            return g;
        }
        return g;
    }

    // The glyph record: header and the three strips.
    std::string Record(const Glyph& g) const {
        const FontGeometry geo = zelo::FontGeometryFor(design_.pins);
        std::string rec(static_cast<std::size_t>(geo.recordLength), '\0');
        if (g.last < g.first) return rec;
        rec[0] = static_cast<char>(1 + g.first * geo.bytesPerColumn);
        rec[1] = static_cast<char>(1 + (g.last + 1) * geo.bytesPerColumn);
        const int dotsPerStrip = design_.pins <= 9 ? 8 : 20;
        for (int strip = 0; strip < 3; ++strip) {
            for (int c = 0; c < FontColumns; ++c) {
                for (int dot = 0; dot < dotsPerStrip; ++dot) {
                    if (!g.dots[strip * dotsPerStrip + dot][c]) continue;
                    const std::size_t at = 2 + static_cast<std::size_t>(strip * geo.stripLength +
                                                                        c * geo.bytesPerColumn + dot / 8);
                    rec[at] = static_cast<char>(static_cast<unsigned char>(rec[at]) | (0x80 >> (dot % 8)));
                }
            }
        }
        return rec;
    }

private:
    FT_Face face_;
    Design design_;
    int rows_ = 24, baseline_ = 0, margin_ = 0, bearing_ = 1, maxInk_ = 40, blank_ = 8;
    double emX_ = 0, emY_ = 0;
};

int Generate(const char* fontPath, const std::string& outDir) {
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "fontgen: FreeType does not start\n");
        return 1;
    }
    FT_Face face;
    if (FT_New_Face(library, fontPath, 0, &face) != 0) {
        std::fprintf(stderr, "fontgen: cannot load %s\n", fontPath);
        return 1;
    }
    std::vector<int> codes = GlyphCodes();
    codes.push_back(' ');
    const int lastCode = *std::max_element(codes.begin(), codes.end());
    for (const Design& d : kDesigns) {
        const Generator gen(face, d);
        const FontGeometry geo = zelo::FontGeometryFor(d.pins);
        std::string file(1 + static_cast<std::size_t>((lastCode - zelo::FontFirstCode + 1) * geo.recordLength), '\0');
        for (int code : codes) {
            const std::string rec = gen.Record(gen.Make(code));
            file.replace(static_cast<std::size_t>(zelo::FontRecordOffset(geo, code)), rec.size(), rec);
        }
        const std::string path = outDir + "/" + d.fileName;
        const int error = zelo::WriteFileAtomically(path, file);
        if (error != 0) {
            std::fprintf(stderr, "fontgen: cannot write %s (error %d)\n", path.c_str(), error);
            return 1;
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return 0;
}

// Prints the trimmed glyphs of a text as rows of dots (24 or 60 rows).
int Show(const char* fontPath, const std::string& text) {
    const auto bytes = zelo::ReadWholeFile(fontPath);
    if (!bytes) {
        std::fprintf(stderr, "fontgen: cannot read %s\n", fontPath);
        return 1;
    }
    const bool wide = std::string(fontPath).find("LQ") != std::string::npos;
    const FontGeometry geo = zelo::FontGeometryFor(wide ? 24 : 9);
    const int dotsPerStrip = wide ? 20 : 8;
    const std::string cp = zelo::Utf8ToCp437(text);
    std::vector<std::string> lines(static_cast<std::size_t>(3 * dotsPerStrip));
    auto at = [&](long long pos) -> unsigned {
        return pos >= 0 && pos < static_cast<long long>(bytes->size()) ? static_cast<unsigned char>((*bytes)[pos]) : 0u;
    };
    for (unsigned char ch : cp) {
        const long long base = zelo::FontRecordOffset(geo, ch);
        const int first = static_cast<int>(at(base)), end = static_cast<int>(at(base + 1));
        for (int pos = std::max(first, 1); pos + geo.bytesPerColumn <= end; pos += geo.bytesPerColumn) {
            for (int strip = 0; strip < 3; ++strip) {
                for (int dot = 0; dot < dotsPerStrip; ++dot) {
                    const unsigned byte = at(base + 2 + strip * geo.stripLength + pos - 1 + dot / 8);
                    lines[strip * dotsPerStrip + dot] += (byte & (0x80u >> (dot % 8))) ? '#' : '.';
                }
            }
        }
        for (auto& line : lines) line += ' ';
    }
    for (const auto& line : lines) std::printf("%s\n", line.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--show") return Show(argv[2], argv[3]);
    if (argc != 3) {
        std::fprintf(stderr, "usage: fontgen FONT.ttf OUTDIR | fontgen --show FILE.FNT TEXT\n");
        return 2;
    }
    return Generate(argv[1], argv[2]);
}
