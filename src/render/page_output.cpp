#include "render/page_output.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "base/cp437.h"
#include "base/file_errors.h"
#include "base/files.h"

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

// cairo and fontconfig keep the fonts they found for the whole run; given back at the end,
// so that a leak checker sees only real leaks.
void ReleaseFontCaches() {
    cairo_debug_reset_static_data();
    FcFini();
}

// The four faces of one font, with the glyph index of every character asked for so far.
class FontFamily {
public:
    explicit FontFamily(const char* family) {
        static const bool releasedAtExit = std::atexit(ReleaseFontCaches) == 0;
        (void)releasedAtExit;
        for (int i = 0; i < 4; ++i) {
            faces_[i] = cairo_toy_font_face_create(family, (i & 2) ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
                                                   (i & 1) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
            cairo_matrix_t unit, identity;
            cairo_matrix_init_identity(&unit);
            cairo_matrix_init_identity(&identity);
            cairo_font_options_t* options = cairo_font_options_create();
            // Unrounded metrics: the font is measured at one unit per em.
            cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
            unitFonts_[i] = cairo_scaled_font_create(faces_[i], &unit, &identity, options);
            cairo_font_options_destroy(options);
        }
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
    cairo_font_face_t* Face(int face) const { return faces_[face]; }
    double Advance() const { return advance_; }
    double EmHeight() const { return emHeight_; }
    // The font's extent above and below the baseline, in em; together one line of 1/6 inch.
    double Ascent() const { return ascent_; }
    double Descent() const { return descent_; }

    unsigned long Glyph(int face, char32_t codePoint) {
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
        if (!letterQuality_) letterQuality_ = std::make_unique<FontFamily>(LetterQualityFamily);
        return *letterQuality_;
    }

private:
    FontFamily draft_{DraftFamily};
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
    cairo_set_source_rgba(cr, 0, 0, 0, 1.0 - grey);
    cairo_rectangle(cr, left, top, width, height);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
}

bool SameRun(const Glyph& a, const Glyph& b) {
    return a.y == b.y && a.style == b.style && a.width == b.width && a.heightFactor == b.heightFactor &&
           a.script == b.script && a.letterQuality == b.letterQuality && b.x >= a.x;
}

void DrawGlyphRun(cairo_t* cr, Fonts& allFonts, const std::vector<Glyph>& glyphs, std::size_t first, std::size_t end,
                  std::vector<cairo_glyph_t>& cairoGlyphs, std::vector<cairo_text_cluster_t>& clusters,
                  std::string& utf8) {
    const Glyph& g = glyphs[first];
    FontFamily& fonts = allFonts.For(g);
    const int face = FontFamily::FaceOf(g.style);
    cairo_matrix_t matrix;
    // Super- and subscripts are two thirds of the character in the top or bottom of its cell.
    const double size = g.script ? 2.0 / 3 : 1.0;
    cairo_matrix_init_scale(&matrix, size * g.width / fonts.Advance(), size * fonts.EmHeight() * g.heightFactor);
    cairo_set_font_face(cr, fonts.Face(face));
    cairo_set_font_matrix(cr, &matrix);
    double baseline = g.y + Baseline * g.heightFactor;
    if (g.script == Superscript) baseline -= Baseline / 3.0;
    if (g.script == Subscript) baseline += Baseline / 6.0;
    cairoGlyphs.clear();
    clusters.clear();
    utf8.clear();
    for (std::size_t i = first; i < end; ++i) {
        const Glyph& c = glyphs[i];
        if (c.codePoint == U' ' || c.codePoint == 0xA0) continue;
        if (ShadeLevel(c.codePoint) > 0) {
            DrawShade(cr, c, fonts, baseline);
            continue;
        }
        const std::size_t before = utf8.size();
        AppendUtf8(utf8, c.codePoint);
        cairoGlyphs.push_back({fonts.Glyph(face, c.codePoint), static_cast<double>(c.x), baseline});
        clusters.push_back({static_cast<int>(utf8.size() - before), 1});
    }
    if (!cairoGlyphs.empty())
        cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), cairoGlyphs.data(),
                               static_cast<int>(cairoGlyphs.size()), clusters.data(), static_cast<int>(clusters.size()),
                               static_cast<cairo_text_cluster_flags_t>(0));
    if (g.style & StyleUnderline) {
        for (std::size_t i = first; i < end; ++i)
            cairo_rectangle(cr, glyphs[i].x, baseline + UnitsPerInch / 72.0, glyphs[i].width, UnitsPerInch / 120.0);
        cairo_fill(cr);
    }
}

// The dots of one graphics command as a stencil, one pixel per dot, stretched onto the grid.
void DrawImage(cairo_t* cr, const BitImage& image) {
    cairo_surface_t* stencil = cairo_image_surface_create(CAIRO_FORMAT_A1, image.columns, image.rows);
    if (cairo_surface_status(stencil) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(stencil);
        return;
    }
    cairo_surface_flush(stencil);
    unsigned char* data = cairo_image_surface_get_data(stencil);
    const int stride = cairo_image_surface_get_stride(stencil);
    for (int c = 0; c < image.columns; ++c)
        for (int r = 0; r < image.rows; ++r) {
            if (!image.dots[static_cast<std::size_t>(c) * image.rows + r]) continue;
            auto* word = reinterpret_cast<std::uint32_t*>(data + r * stride + (c / 32) * 4);
            // A1 packs pixels into 32-bit words in the machine's bit order.
            const int bit = std::endian::native == std::endian::little ? c % 32 : 31 - c % 32;
            *word |= std::uint32_t{1} << bit;
        }
    cairo_surface_mark_dirty(stencil);
    cairo_save(cr);
    cairo_translate(cr, image.x, image.y);
    cairo_scale(cr, image.dotWidth, image.dotHeight);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(stencil);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_mask(cr, pattern);
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
    cairo_surface_destroy(stencil);
}

// Draws a page in printer units onto a context already scaled to them.
class PageDrawer {
public:
    PageDrawer() {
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
        for (const BitImage& image : page.images) DrawImage(cr, image);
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
    cairo_font_options_t* options_ = nullptr;
    Fonts fonts_;
    std::vector<cairo_glyph_t> cairoGlyphs_;
    std::vector<cairo_text_cluster_t> clusters_;
    std::string utf8_;
};

constexpr double PointsPerUnit = 72.0 / UnitsPerInch;

// However wild the stream, a file of its pages stays below this.
constexpr std::size_t MaxOutputBytes = 128u << 20;

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::string*>(closure);
    if (out->size() + length > MaxOutputBytes) return CAIRO_STATUS_WRITE_ERROR;
    out->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Why a file of pages was not written, naming it in braces as the program's messages do.
std::string NotWritten(int number, const std::string& path) {
    const FileFault& fault = LastFileFault();
    FileCause cause = fault.number == number && fault.path == path ? fault.cause : CauseOfNumber(number);
    // The words, not a number of the old system.
    if (cause == FileCause::None) cause = FileCause::WriteError;
    return FileCauseMessage(cause, number, Utf8ToCp437(path));
}

std::string PageFileName(const std::string& directory, std::size_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "SEITE%03zu.PNG", number);
    return directory + "/" + name;
}

}  // namespace

std::string StreamToPdf(std::string_view stream, const PrinterOptions& options, InterpretResult* result,
                        std::string* error) {
    std::string pdf;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendToString, &pdf, PageWidth * PointsPerUnit,
                                                                   options.defaultPageLength * PointsPerUnit);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "ZELO");
    if (!options.title.empty())
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, Cp437ToUtf8(options.title).c_str());
    cairo_t* cr = cairo_create(surface);
    PageDrawer drawer;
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
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error)
            *error = status == CAIRO_STATUS_WRITE_ERROR ? "PDF nicht erzeugt: mehr als 128 MB"
                     : status == CAIRO_STATUS_NO_MEMORY ? "PDF nicht erzeugt: Speicher reicht nicht"
                                                        : "PDF nicht erzeugt: Fehler der Grafikbibliothek";
        return {};
    }
    return pdf;
}

std::string WritePdfFile(std::string_view stream, const PrinterOptions& options, const std::string& path,
                         InterpretResult* result) {
    std::string error;
    const std::string pdf = StreamToPdf(stream, options, result, &error);
    if (pdf.empty()) return error;
    const int number = WriteFileAtomically(path, pdf);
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
    PageDrawer drawer;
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
                error = "Seite " + std::to_string(number) + " nicht als Bild erzeugt";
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
            if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
                raster.width = cairo_image_surface_get_width(surface);
                raster.height = cairo_image_surface_get_height(surface);
                const int stride = cairo_image_surface_get_stride(surface);
                const unsigned char* data = cairo_image_surface_get_data(surface);
                raster.ink.resize(static_cast<std::size_t>(raster.width) * raster.height);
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
