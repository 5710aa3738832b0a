#include "render/page_output.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "base/cp437.h"
#include "base/file_errors.h"
#include "base/files.h"
#include "base/translation.h"
#include "render/fax_picture.h"

namespace zelo::render {

namespace {

// The fonts of the printed characters, monospace with the box drawing and shade characters
// of the IBM table: a plain one for draft, a typewriter one for letter quality.
constexpr const char* DraftFamily = "DejaVu Sans Mono";
constexpr const char* LetterQualityFamily = "FreeMono";
// The baseline lies 0.1 inch below the top needle, where a printer's capitals end.
constexpr int Baseline = UnitsPerInch / 10;
// Box drawing characters fill the font's whole height: at 1/6 inch they join line to line.
constexpr int LineHeight = UnitsPerInch / 6;

// Where the fonts packages put the faces (regular, bold, oblique, bold oblique). Opened by
// file, they cost a conversion a fraction of what fontconfig's set-up does; a face not found
// there is looked up by name.
using FaceFiles = std::array<std::array<const char*, 2>, 4>;
constexpr FaceFiles DraftFiles = {{
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", nullptr},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", nullptr},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Oblique.ttf", nullptr},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono-BoldOblique.ttf", nullptr},
}};
constexpr FaceFiles LetterQualityFiles = {{
    {"/usr/share/fonts/truetype/freefont/FreeMono.ttf", "/usr/share/fonts/opentype/freefont/FreeMono.otf"},
    {"/usr/share/fonts/truetype/freefont/FreeMonoBold.ttf", "/usr/share/fonts/opentype/freefont/FreeMonoBold.otf"},
    {"/usr/share/fonts/truetype/freefont/FreeMonoOblique.ttf",
     "/usr/share/fonts/opentype/freefont/FreeMonoOblique.otf"},
    {"/usr/share/fonts/truetype/freefont/FreeMonoBoldOblique.ttf",
     "/usr/share/fonts/opentype/freefont/FreeMonoBoldOblique.otf"},
}};

FT_Library freeType = nullptr;
bool fontconfigUsed = false;

// cairo, FreeType and fontconfig keep the fonts they found for the whole run; given back at
// the end, so that a leak checker sees only real leaks. cairo first: it lets go of the faces.
void ReleaseFontCaches() {
    cairo_debug_reset_static_data();
    if (freeType) FT_Done_FreeType(freeType);
    freeType = nullptr;
    if (fontconfigUsed) FcFini();
}

void CloseFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

// The face in the first of its files that FreeType can open; nullptr if none.
cairo_font_face_t* FaceFromFile(const std::array<const char*, 2>& files) {
    if (!freeType && FT_Init_FreeType(&freeType) != 0) {
        freeType = nullptr;
        return nullptr;
    }
    static const cairo_user_data_key_t faceKey{};
    for (const char* file : files) {
        FT_Face face = nullptr;
        if (!file || FT_New_Face(freeType, file, 0, &face) != 0) continue;
        cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
        // The FreeType face lives as long as cairo's.
        if (cairo_font_face_set_user_data(cairoFace, &faceKey, face, CloseFace) != CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(cairoFace);
            FT_Done_Face(face);
            continue;
        }
        return cairoFace;
    }
    return nullptr;
}

// The four faces of one font, with the glyph index of every character asked for so far.
class FontFamily {
public:
    FontFamily(const char* family, const FaceFiles& files) : family_(family), files_(files) {
        static const bool releasedAtExit = std::atexit(ReleaseFontCaches) == 0;
        (void)releasedAtExit;
        Load(0);
        cairo_font_extents_t extents;
        cairo_scaled_font_extents(unitFonts_[0], &extents);
        cairo_text_extents_t m;
        cairo_scaled_font_text_extents(unitFonts_[0], "M", &m);
        advance_ = m.x_advance > 0 ? m.x_advance : 0.6;
        double height = extents.ascent + extents.descent;
        if (height <= 0) {
            extents.ascent = 1.0;
            extents.descent = 0.2;
            height = 1.2;
        }
        ascent_ = extents.ascent;
        descent_ = extents.descent;
        emHeight_ = LineHeight / height;
    }
    ~FontFamily() {
        for (int i = 0; i < 4; ++i) {
            if (!faces_[i]) continue;
            cairo_scaled_font_destroy(unitFonts_[i]);
            cairo_font_face_destroy(faces_[i]);
        }
    }
    FontFamily(const FontFamily&) = delete;
    FontFamily& operator=(const FontFamily&) = delete;

    static int FaceOf(std::uint8_t style) {
        const bool bold = style & (StyleBold | StyleDoubleStrike);
        return (bold ? 1 : 0) | ((style & StyleItalic) ? 2 : 0);
    }
    cairo_font_face_t* Face(int face) {
        Load(face);
        return faces_[face];
    }
    double Advance() const { return advance_; }
    double EmHeight() const { return emHeight_; }
    // The font's extent above and below the baseline, in em; together one line of 1/6 inch.
    double Ascent() const { return ascent_; }
    double Descent() const { return descent_; }

    unsigned long Glyph(int face, char32_t codePoint) {
        Load(face);
        auto& cache = glyphs_[face];
        const auto found = cache.find(codePoint);
        if (found != cache.end()) return found->second;
        std::string utf8;
        AppendUtf8(utf8, codePoint);
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        unsigned long index = 0;
        if (cairo_scaled_font_text_to_glyphs(unitFonts_[face], 0, 0, utf8.data(), static_cast<int>(utf8.size()),
                                             &glyphs, &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
            count > 0)
            index = glyphs[0].index;
        cairo_glyph_free(glyphs);
        cache.emplace(codePoint, index);
        return index;
    }

private:
    // A face is opened when a printout first uses it: most use only one or two.
    void Load(int i) {
        if (faces_[i]) return;
        faces_[i] = FaceFromFile(files_[i]);
        if (!faces_[i]) {
            fontconfigUsed = true;
            faces_[i] = cairo_toy_font_face_create(family_, (i & 2) ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
                                                   (i & 1) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        }
        cairo_matrix_t unit, identity;
        cairo_matrix_init_identity(&unit);
        cairo_matrix_init_identity(&identity);
        cairo_font_options_t* options = cairo_font_options_create();
        // Unrounded metrics: the font is measured at one unit per em, without running its
        // hinting program for a size that is never drawn.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        unitFonts_[i] = cairo_scaled_font_create(faces_[i], &unit, &identity, options);
        cairo_font_options_destroy(options);
    }

    const char* family_;
    const FaceFiles& files_;
    std::array<cairo_font_face_t*, 4> faces_{};
    std::array<cairo_scaled_font_t*, 4> unitFonts_{};
    std::array<std::unordered_map<char32_t, unsigned long>, 4> glyphs_;
    double advance_ = 0.6;
    double ascent_ = 0.8, descent_ = 0.2;
    double emHeight_ = LineHeight / 1.2;
};

// Both fonts, the letter-quality one loaded only for a printout that asks for it.
class Fonts {
public:
    FontFamily& For(const Glyph& g) {
        if (!g.letterQuality) return draft_;
        if (!letterQuality_) letterQuality_ = std::make_unique<FontFamily>(LetterQualityFamily, LetterQualityFiles);
        return *letterQuality_;
    }

private:
    FontFamily draft_{DraftFamily, DraftFiles};
    std::unique_ptr<FontFamily> letterQuality_;
};

// Shades and blocks are ink, not text: drawn as grey areas of the cell, they keep the text
// layer free of them (a month name printed over a shaded band reads as the name).
double ShadeLevel(char32_t codePoint) {
    switch (codePoint) {
        case U'░': return 0.2;
        case U'▒': return 0.35;
        case U'▓': return 0.5;
        case U'█':
        case U'▄':
        case U'▌':
        case U'▐':
        case U'▀': return 1.0;
        // 0 means text: DrawGlyphRun sends only characters with a level above 0 to DrawShade.
        default: return 0;
    }
}

void DrawShade(cairo_t* cr, const Glyph& g, const FontFamily& fonts, double baseline) {
    const double em = fonts.EmHeight() * g.heightFactor;
    double top = baseline - fonts.Ascent() * em;
    double height = (fonts.Ascent() + fonts.Descent()) * em;
    double left = g.x, width = g.width;
    switch (g.codePoint) {
        case U'▄':
            top += height / 2;
            height /= 2;
            break;
        case U'▀': height /= 2; break;
        case U'▌': width /= 2; break;
        case U'▐':
            left += width / 2;
            width /= 2;
            break;
        default: break;
    }
    const double grey = 1.0 - ShadeLevel(g.codePoint);
    // Black with the level as its opacity, not a grey colour: what lies beneath shows through, and
    // a surface that keeps only alpha receives the level as ink.
    cairo_set_source_rgba(cr, 0, 0, 0, 1.0 - grey);
    cairo_rectangle(cr, left, top, width, height);
    cairo_fill(cr);
    // The text and underlines that follow rely on the source being opaque black.
    cairo_set_source_rgb(cr, 0, 0, 0);
}

// Tells whether b can follow a in one run. Gaps between the two are allowed, as each glyph brings
// its own x, but a step back to the left, as in overprinting, ends the run and keeps its text in
// reading order.
bool SameRun(const Glyph& a, const Glyph& b) {
    return a.y == b.y && a.style == b.style && a.width == b.width && a.heightFactor == b.heightFactor &&
           a.script == b.script && a.letterQuality == b.letterQuality && b.x >= a.x;
}

void DrawGlyphRun(cairo_t* cr, Fonts& allFonts, const std::vector<Glyph>& glyphs, std::size_t first, std::size_t end,
                  std::vector<cairo_glyph_t>& cairoGlyphs, std::vector<cairo_text_cluster_t>& clusters,
                  std::string& utf8) {
    // SameRun made the whole run agree in font, size and line, so the first glyph speaks for all.
    const Glyph& g = glyphs[first];
    FontFamily& fonts = allFonts.For(g);
    const int face = FontFamily::FaceOf(g.style);
    cairo_matrix_t matrix;
    // Super- and subscripts are two thirds of the character in the top or bottom of its cell.
    const double size = g.script ? 2.0 / 3 : 1.0;
    // Width and height scale separately: a 10 cpi cell of 216 units with an advance of 0.6 em
    // gives 360 units per em across, whatever the height. A script character shrinks both ways but
    // keeps its cell's x, so the pitch does not change.
    cairo_matrix_init_scale(&matrix, size * g.width / fonts.Advance(), size * fonts.EmHeight() * g.heightFactor);
    cairo_set_font_face(cr, fonts.Face(face));
    cairo_set_font_matrix(cr, &matrix);
    // For y = 0 the baseline is at 216, at 432 for double height. A superscript then rises by 72
    // units and a subscript sinks by 36, whatever the height factor.
    double baseline = g.y + Baseline * g.heightFactor;
    if (g.script == Superscript) baseline -= Baseline / 3.0;
    if (g.script == Subscript) baseline += Baseline / 6.0;
    cairoGlyphs.clear();
    clusters.clear();
    utf8.clear();
    for (std::size_t i = first; i < end; ++i) {
        const Glyph& c = glyphs[i];
        // Blanks need no glyph, since the others are placed by their own x; the underline below
        // still covers them.
        if (c.codePoint == U' ' || c.codePoint == 0xA0) continue;
        if (ShadeLevel(c.codePoint) > 0) {
            DrawShade(cr, c, fonts, baseline);
            continue;
        }
        const std::size_t before = utf8.size();
        AppendUtf8(utf8, c.codePoint);
        // The glyph index draws the shape, while the UTF-8 text and the clusters tell a PDF reader
        // which characters it stands for.
        cairoGlyphs.push_back({fonts.Glyph(face, c.codePoint), static_cast<double>(c.x), baseline});
        // One cluster maps this character's bytes to its one glyph, 'é' as {2, 1}. cairo rejects
        // the call unless the clusters add up to exactly the bytes and glyphs passed.
        clusters.push_back({static_cast<int>(utf8.size() - before), 1});
    }
    if (!cairoGlyphs.empty())
        cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), cairoGlyphs.data(),
                               static_cast<int>(cairoGlyphs.size()), clusters.data(), static_cast<int>(clusters.size()),
                               static_cast<cairo_text_cluster_flags_t>(0));
    // The line lies 30 units below the baseline and is 18 thick. Each cell adds its full width to
    // one path, so neighbouring cells join into an unbroken line.
    if (g.style & StyleUnderline) {
        for (std::size_t i = first; i < end; ++i)
            cairo_rectangle(cr, glyphs[i].x, baseline + UnitsPerInch / 72.0, glyphs[i].width, UnitsPerInch / 120.0);
        cairo_fill(cr);
    }
}

// Graphics commands whose dots lie on one grid: the same dot size, and columns and rows that
// continue one another. Their dots go into one picture, drawn and stored once per page.
struct Picture {
    int left = 0, top = 0;  // units
    int columns = 0, rows = 0;
    int dotWidth = 0, dotHeight = 0;
    std::vector<const BitImage*> images;
};

// A picture larger than this draws its commands one by one: a few dots spread over a sheet of
// hundreds of inches must not cost a bitmap of that sheet.
constexpr std::int64_t MaxPictureDots = 32 << 20;

std::vector<Picture> PicturesOf(const std::vector<BitImage>& images) {
    std::vector<Picture> pictures;
    for (const BitImage& image : images) {
        if (image.columns <= 0 || image.rows <= 0 || image.dotWidth <= 0 || image.dotHeight <= 0) continue;
        const auto onGrid = [&](const Picture& p) {
            return p.dotWidth == image.dotWidth && p.dotHeight == image.dotHeight &&
                   (image.x - p.left) % p.dotWidth == 0 && (image.y - p.top) % p.dotHeight == 0;
        };
        auto found = std::find_if(pictures.begin(), pictures.end(), onGrid);
        if (found == pictures.end()) {
            pictures.push_back({image.x, image.y, 0, 0, image.dotWidth, image.dotHeight, {}});
            found = pictures.end() - 1;
        }
        found->images.push_back(&image);
    }
    for (Picture& p : pictures) {
        int left = p.left, top = p.top, right = p.left, bottom = p.top;
        for (const BitImage* image : p.images) {
            left = std::min(left, image->x);
            top = std::min(top, image->y);
            right = std::max(right, image->x + image->columns * image->dotWidth);
            bottom = std::max(bottom, image->y + image->rows * image->dotHeight);
        }
        p.left = left;
        p.top = top;
        p.columns = (right - left) / p.dotWidth;
        p.rows = (bottom - top) / p.dotHeight;
    }
    return pictures;
}

// Sets the dots of one command in an A1 stencil whose first column and row it starts at.
void SetDots(unsigned char* data, int stride, int left, int top, const BitImage& image) {
    const int rows = image.rows;
    const auto setDot = [&](int x, int y) {
        // A1 packs pixels into 32-bit words in the machine's bit order.
        const int bit = std::endian::native == std::endian::little ? x % 32 : 31 - x % 32;
        *reinterpret_cast<std::uint32_t*>(data + y * stride + (x / 32) * 4) |= std::uint32_t{1} << bit;
    };
    int c = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight columns of eight dots at a time: the dots are bytes of 0 or 1, so shifting
        // column k by k and joining them gives in byte lane r the eight pixels of row r.
        for (; c + 8 <= image.columns; c += 8) {
            const std::uint8_t* column = image.dots.data() + static_cast<std::size_t>(c) * rows;
            const int x = left + c;
            const int shift = x % 8;
            int r = 0;
            for (; r + 8 <= rows; r += 8) {
                std::uint64_t lanes = 0;
                for (int k = 0; k < 8; ++k) {
                    std::uint64_t dots;
                    std::memcpy(&dots, column + k * rows + r, 8);
                    lanes |= dots << k;
                }
                for (int k = 0; lanes != 0; ++k, lanes >>= 8) {
                    const unsigned pixels = static_cast<unsigned>(lanes & 0xff) << shift;
                    if (pixels == 0) continue;
                    unsigned char* at = data + (top + r + k) * stride + x / 8;
                    at[0] |= static_cast<unsigned char>(pixels);
                    if (pixels > 0xff) at[1] |= static_cast<unsigned char>(pixels >> 8);
                }
            }
            for (; r < rows; ++r)  // the ninth needle
                for (int k = 0; k < 8; ++k)
                    if (column[k * rows + r]) setDot(x + k, top + r);
        }
    }
    for (; c < image.columns; ++c)
        for (int r = 0; r < rows; ++r)
            if (image.dots[static_cast<std::size_t>(c) * rows + r]) setDot(left + c, top + r);
}

// A PDF stores the stencil in the fax code where that is short: cairo then copies it instead
// of compressing the bits itself, the costliest part of a page. Strokes and lettering on
// paper code in a few percent of the bits; fine patterns (dotted frames) do not, and are
// left to cairo's compressor, whose code of them is many times shorter.
constexpr int FaxCodeAtMost = 16;  // the bits' bytes over this

void AttachFaxCode(cairo_surface_t* stencil, int columns, int rows) {
    const int stride = cairo_image_surface_get_stride(stencil);
    std::string code = FaxGroup4(cairo_image_surface_get_data(stencil), stride, columns, rows,
                                 static_cast<std::size_t>(stride) * rows / FaxCodeAtMost);
    if (code.empty()) return;
    const std::string params =
        "Columns=" + std::to_string(columns) + " Rows=" + std::to_string(rows) + " K=-1 BlackIs1=true";
    // cairo owns a text once it has taken it; one it refused is ours to free.
    const auto attach = [&](const char* type, std::string text) {
        auto* owned = new std::string(std::move(text));
        const auto release = [](void* t) { delete static_cast<std::string*>(t); };
        if (cairo_surface_set_mime_data(stencil, type, reinterpret_cast<const unsigned char*>(owned->data()),
                                        owned->size(), release, owned) == CAIRO_STATUS_SUCCESS)
            return true;
        delete owned;
        return false;
    };
    // Without its parameters the code is of no use: cairo then compresses the bits.
    if (attach(CAIRO_MIME_TYPE_CCITT_FAX, std::move(code)) && !attach(CAIRO_MIME_TYPE_CCITT_FAX_PARAMS, params))
        cairo_surface_set_mime_data(stencil, CAIRO_MIME_TYPE_CCITT_FAX, nullptr, 0, nullptr, nullptr);
}

// One pixel per dot, stretched onto the grid; the commands' dots are set in one stencil.
void DrawPicture(cairo_t* cr, const Picture& picture, bool pdf) {
    cairo_surface_t* stencil = cairo_image_surface_create(CAIRO_FORMAT_A1, picture.columns, picture.rows);
    if (cairo_surface_status(stencil) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(stencil);
        return;
    }
    cairo_surface_flush(stencil);
    unsigned char* data = cairo_image_surface_get_data(stencil);
    const int stride = cairo_image_surface_get_stride(stencil);
    for (const BitImage* image : picture.images)
        SetDots(data, stride, (image->x - picture.left) / picture.dotWidth, (image->y - picture.top) / picture.dotHeight,
                *image);
    cairo_surface_mark_dirty(stencil);
    if (pdf) AttachFaxCode(stencil, picture.columns, picture.rows);
    cairo_save(cr);
    cairo_translate(cr, picture.left, picture.top);
    cairo_scale(cr, picture.dotWidth, picture.dotHeight);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(stencil);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_mask(cr, pattern);
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
    cairo_surface_destroy(stencil);
}

void DrawImages(cairo_t* cr, const std::vector<BitImage>& images, bool pdf) {
    for (Picture& picture : PicturesOf(images)) {
        if (std::int64_t{picture.columns} * picture.rows <= MaxPictureDots) {
            DrawPicture(cr, picture, pdf);
            continue;
        }
        for (const BitImage* image : picture.images) {
            Picture single{image->x, image->y, image->columns, image->rows, image->dotWidth, image->dotHeight, {image}};
            DrawPicture(cr, single, pdf);
        }
    }
}

// Draws a page in printer units onto a context already scaled to them.
class PageDrawer {
public:
    // For a PDF the pictures carry their fax code.
    explicit PageDrawer(bool pdf) : pdf_(pdf) {
        options_ = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options_, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options_, CAIRO_HINT_STYLE_NONE);
    }
    ~PageDrawer() { cairo_font_options_destroy(options_); }
    PageDrawer(const PageDrawer&) = delete;
    PageDrawer& operator=(const PageDrawer&) = delete;

    void Draw(cairo_t* cr, const Page& page) {
        cairo_set_font_options(cr, options_);
        cairo_set_source_rgb(cr, 0, 0, 0);
        DrawImages(cr, page.images, pdf_);
        const auto& glyphs = page.glyphs;
        std::size_t first = 0;
        while (first < glyphs.size()) {
            std::size_t end = first + 1;
            while (end < glyphs.size() && SameRun(glyphs[end - 1], glyphs[end])) ++end;
            DrawGlyphRun(cr, fonts_, glyphs, first, end, cairoGlyphs_, clusters_, utf8_);
            first = end;
        }
    }

private:
    bool pdf_;
    cairo_font_options_t* options_ = nullptr;
    Fonts fonts_;
    std::vector<cairo_glyph_t> cairoGlyphs_;
    std::vector<cairo_text_cluster_t> clusters_;
    std::string utf8_;
};

// 1/30 point: the page is 17280 / 30 = 576 points wide, and the default length of 25200 units
// makes 840 points.
constexpr double PointsPerUnit = 72.0 / UnitsPerInch;

// However wild the stream, a file of its pages stays below this.
constexpr std::size_t MaxOutputBytes = 128u << 20;

// cairo's write callback for PDF and PNG alike; closure is the string to fill. A chunk that would
// pass the limit is refused whole, and the error status makes cairo report the failure to the
// caller.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::string*>(closure);
    if (out->size() + length > MaxOutputBytes) return CAIRO_STATUS_WRITE_ERROR;
    out->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Where the PDF goes as cairo makes it, in pieces of a size a file takes in one write.
class PdfSink {
public:
    explicit PdfSink(const PieceWriter& write) : write_(write) { buffer_.reserve(BufferBytes); }
    static cairo_status_t Take(void* closure, const unsigned char* data, unsigned int length) {
        auto* sink = static_cast<PdfSink*>(closure);
        if (sink->failed_) return CAIRO_STATUS_WRITE_ERROR;
        if (sink->written_ + length > MaxOutputBytes) {
            sink->tooLarge_ = true;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        sink->written_ += length;
        sink->buffer_.append(reinterpret_cast<const char*>(data), length);
        if (sink->buffer_.size() >= BufferBytes && !sink->Flush()) return CAIRO_STATUS_WRITE_ERROR;
        return CAIRO_STATUS_SUCCESS;
    }
    bool Flush() {
        if (!failed_ && !buffer_.empty()) failed_ = !write_(buffer_);
        buffer_.clear();
        return !failed_;
    }
    bool TooLarge() const { return tooLarge_; }

private:
    static constexpr std::size_t BufferBytes = 64 << 10;
    const PieceWriter& write_;
    std::string buffer_;
    std::size_t written_ = 0;
    bool failed_ = false;
    bool tooLarge_ = false;
};

// Renders the pages as PDF to write.
cairo_status_t RenderPdf(std::string_view stream, const PrinterOptions& options, InterpretResult* result,
                         cairo_write_func_t write, void* closure) {
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(write, closure, PageWidth * PointsPerUnit,
                                                                   options.defaultPageLength * PointsPerUnit);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "ZELO");
    if (!options.title.empty())
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, Cp437ToUtf8(options.title).c_str());
    cairo_t* cr = cairo_create(surface);
    PageDrawer drawer(true);
    const InterpretResult interpreted = InterpretStream(stream, options, [&](const Page& page) {
        cairo_pdf_surface_set_size(surface, PageWidth * PointsPerUnit, page.height * PointsPerUnit);
        cairo_save(cr);
        cairo_scale(cr, PointsPerUnit, PointsPerUnit);
        drawer.Draw(cr, page);
        cairo_restore(cr);
        cairo_show_page(cr);
    });
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (result) *result = interpreted;
    return status;
}

std::string NotMade(cairo_status_t status) {
    return std::string(status == CAIRO_STATUS_WRITE_ERROR ? Tr("PDF nicht erzeugt: mehr als 128 MB")
                       : status == CAIRO_STATUS_NO_MEMORY ? Tr("PDF nicht erzeugt: Speicher reicht nicht")
                                                          : Tr("PDF nicht erzeugt: Fehler der Grafikbibliothek"));
}

// A PDF that could not be made leaves the old file as it was.
struct PdfNotMade {};

// Why a file of pages was not written, naming it in braces as the program's messages do.
std::string NotWritten(int number, const std::string& path) {
    const FileFault& fault = LastFileFault();
    FileCause cause = fault.number == number && fault.path == path ? fault.cause : CauseOfNumber(number);
    // The words, not a number of the old system.
    if (cause == FileCause::None) cause = FileCause::WriteError;
    return FileCauseMessage(cause, number, Utf8ToCp437(path));
}

// The number is padded to three digits but not cut: 7 gives SEITE007.PNG, 1000 gives
// SEITE1000.PNG.
std::string PageFileName(const std::string& directory, std::size_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "SEITE%03zu.PNG", number);
    return directory + "/" + name;
}

}  // namespace

std::string StreamToPdf(std::string_view stream, const PrinterOptions& options, InterpretResult* result,
                        std::string* error) {
    std::string pdf;
    const cairo_status_t status = RenderPdf(stream, options, result, AppendToString, &pdf);
    if (status == CAIRO_STATUS_SUCCESS) return pdf;
    if (error) *error = NotMade(status);
    return {};
}

std::string WritePdfFile(std::string_view stream, const PrinterOptions& options, const std::string& path,
                         InterpretResult* result) {
    std::string error;
    int number = 0;
    try {
        // Written as it is made: the file's size costs no memory.
        number = WriteFileAtomically(path, [&](const PieceWriter& write) {
            PdfSink sink(write);
            const cairo_status_t status = RenderPdf(stream, options, result, PdfSink::Take, &sink);
            // A failed write is the file's to tell.
            if (status == CAIRO_STATUS_WRITE_ERROR && !sink.TooLarge()) return;
            if (status != CAIRO_STATUS_SUCCESS) {
                error = NotMade(status);
                throw PdfNotMade{};
            }
            sink.Flush();
        });
    } catch (const PdfNotMade&) {
        return error;
    }
    if (number != 0) return NotWritten(number, path);
    return {};
}

namespace {

constexpr std::uint64_t SquareInch = std::uint64_t{UnitsPerInch} * UnitsPerInch;
// A picture costs its area, printed or blank. A few sheets are free; every page beyond
// them must be paid for by the stream, a quarter square inch a byte. ZELO's own printouts
// pay many times over (a month page is 8 KB); a small stream of long blank sheets cannot.
constexpr std::uint64_t FreePicturePaper = 8 * 96 * SquareInch;
constexpr std::uint64_t PicturePaperPerByte = SquareInch / 4;

// Renders each page into a fresh image surface and hands it over.
template <typename PerPage>
InterpretResult RenderImages(std::string_view stream, PrinterOptions options, int dotsPerInch, cairo_format_t format,
                             PerPage perPage) {
    PageDrawer drawer(false);
    const double scale = static_cast<double>(dotsPerInch) / UnitsPerInch;
    const std::uint64_t paper = FreePicturePaper + stream.size() * PicturePaperPerByte;
    if (options.maxPaper == 0 || paper < options.maxPaper) options.maxPaper = paper;
    return InterpretStream(stream, options, [&](const Page& page) {
        const int width = static_cast<int>(PageWidth * scale + 0.5);
        const int height = static_cast<int>(page.height * scale + 0.5);
        cairo_surface_t* surface = cairo_image_surface_create(format, width, height);
        cairo_t* cr = cairo_create(surface);
        if (format != CAIRO_FORMAT_A8) {
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_paint(cr);
        }
        cairo_scale(cr, scale, scale);
        drawer.Draw(cr, page);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        perPage(surface);
        cairo_surface_destroy(surface);
    });
}

}  // namespace

std::string WritePngPages(std::string_view stream, const PrinterOptions& options, const std::string& directory,
                          int dotsPerInch, InterpretResult* result) {
    std::string error;
    std::size_t number = 0;
    const InterpretResult interpreted =
        RenderImages(stream, options, dotsPerInch, CAIRO_FORMAT_RGB24, [&](cairo_surface_t* surface) {
            ++number;
            if (!error.empty()) return;
            std::string png;
            if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
                cairo_surface_write_to_png_stream(surface, AppendToString, &png) != CAIRO_STATUS_SUCCESS) {
                error = Fill(Tr("Seite %1 nicht als Bild erzeugt"), {std::to_string(number)});
                return;
            }
            const std::string path = PageFileName(directory, number);
            const int fault = WriteFileAtomically(path, png);
            if (fault != 0) error = NotWritten(fault, path);
        });
    if (result) *result = interpreted;
    return error;
}

std::vector<Raster> StreamToRasters(std::string_view stream, const PrinterOptions& options, int dotsPerInch,
                                    InterpretResult* result) {
    std::vector<Raster> rasters;
    const InterpretResult interpreted =
        RenderImages(stream, options, dotsPerInch, CAIRO_FORMAT_A8, [&](cairo_surface_t* surface) {
            Raster raster;
            // A page whose surface failed still adds a raster, of size 0 by 0, so the index in the
            // list remains the page's index.
            if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
                raster.width = cairo_image_surface_get_width(surface);
                raster.height = cairo_image_surface_get_height(surface);
                const int stride = cairo_image_surface_get_stride(surface);
                const unsigned char* data = cairo_image_surface_get_data(surface);
                raster.ink.resize(static_cast<std::size_t>(raster.width) * raster.height);
                // Copied pixel by pixel because cairo may pad its rows: stride can exceed the
                // width, while ink has no gaps.
                for (int y = 0; y < raster.height; ++y)
                    for (int x = 0; x < raster.width; ++x)
                        raster.ink[static_cast<std::size_t>(y) * raster.width + x] = data[y * stride + x];
            }
            rasters.push_back(std::move(raster));
        });
    if (result) *result = interpreted;
    return rasters;
}

}  // namespace zelo::render
