#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "render/escp_interpreter.h"
#include "render/page_output.h"

namespace zelo::render {
namespace {

using namespace std::string_literals;

// 720 pixels per inch: every pitch, dot density and needle step is a whole number of pixels
// (pica 72, elite 60, condensed 42, 1/120 inch 6, 1/72 inch 10, 1/180 inch 4).
constexpr int Dpi = 720;
// A one-inch page keeps the rasters small.
const std::string ShortPage = "\033C\x00\x01"s;

Raster RenderOne(const std::string& stream, int needles = 24) {
    PrinterOptions options;
    options.needles = needles;
    const auto pages = StreamToRasters(ShortPage + stream, options, Dpi);
    EXPECT_EQ(pages.size(), 1u);
    return pages.empty() ? Raster{} : pages.front();
}

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
    bool Empty() const { return right < 0; }
};

Box InkBox(const Raster& r, int threshold = 128) {
    Box b;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            if (r.At(x, y) >= threshold) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

std::vector<Page> Pages(const std::string& stream, int needles = 24, InterpretResult* result = nullptr,
                        PrinterOptions options = {}) {
    options.needles = needles;
    std::vector<Page> pages;
    const InterpretResult r = InterpretStream(stream, options, [&](const Page& p) { pages.push_back(p); });
    if (result) *result = r;
    return pages;
}

TEST(EscpRender, CharacterCellLiesWherePitchAndMarginSayIt) {
    struct Case {
        std::string stream;
        int cellLeft, cellWidth;  // pixels
    };
    const Case cases[] = {
        {"H", 0, 72},
        {"\x1bl\x05"
         "\rH",
         5 * 72, 72},  // margin 5 pica columns
        {"\x1bM\x1bl\x03"
         "\r  H",
         3 * 60 + 2 * 60, 60},  // elite, margin 3, two blanks
        {"\x0f"
         "   H",
         3 * 42, 42},  // condensed pica, 17.14 per inch
        {"\x1bM\x0f"
         "   H",
         3 * 36, 36},  // condensed elite, 20 per inch
        {"\x1bg"
         "    H",
         4 * 48, 48},  // 15 per inch
        {"\x1bW\x01"
         "  H",
         2 * 144, 144},  // double width
        {"\x1bx\x01"
         "\x1bM  H",
         2 * 60, 60},                  // letter quality, elite
        {"\x08   \x08H", 2 * 72, 72},  // backspace, never past the margin
        {"\x1b$\x0a\x00"
         "H"s,
         10 * 12, 72},  // absolute position, 1/60 inch
    };
    for (const Case& c : cases) {
        const Box ink = InkBox(RenderOne(c.stream));
        ASSERT_FALSE(ink.Empty()) << c.stream;
        EXPECT_GE(ink.left, c.cellLeft) << c.stream;
        EXPECT_LT(ink.right, c.cellLeft + c.cellWidth) << c.stream;
        // The letter fills most of its cell: it is not a stray mark at the cell's edge.
        EXPECT_GT(ink.right - ink.left, c.cellWidth / 2) << c.stream;
        // Capitals stand on the baseline 0.1 inch below the top needle.
        EXPECT_NEAR(ink.bottom, 72, 2) << c.stream;
    }
    // Super- and subscripts: two thirds high, in the top or the bottom of the line.
    const Box normal = InkBox(RenderOne("H"));
    const Box super = InkBox(RenderOne("\x1bS0H"));
    const Box sub = InkBox(RenderOne("\x1bS1H\x1bT"));
    const int height = normal.bottom - normal.top;
    EXPECT_NEAR(super.bottom - super.top, height * 2 / 3, 3);
    EXPECT_LT(super.bottom, normal.bottom - height / 4);
    EXPECT_GT(sub.bottom, normal.bottom);
}

TEST(EscpRender, BitImageColumnOfEachDensityLandsOnItsDots) {
    struct Case {
        int needles;
        std::string command;  // up to the column count
        int bytesPerColumn;
        int dotWidth, dotHeight;  // pixels
    };
    const Case cases[] = {
        {9, "\x1bK", 1, 12, 10},     {9, "\x1bL", 1, 6, 10},      {9, "\x1bY", 1, 6, 10},
        {9, "\x1bZ", 1, 3, 10},      {9, "\x1b*\x04", 1, 9, 10},  {9, "\x1b*\x05", 1, 10, 10},
        {9, "\x1b*\x06", 1, 8, 10},  {24, "\x1b*\x04", 1, 9, 12}, {24, "\x1bL", 1, 6, 12},
        {24, "\x1b*\x20", 3, 12, 4}, {24, "\x1b*\x21", 3, 6, 4},  {24, "\x1b*\x26", 3, 8, 4},
        {24, "\x1b*\x27", 3, 4, 4},  {24, "\x1b*\x28", 3, 2, 4},
    };
    for (const Case& c : cases) {
        // Three columns after a margin of two pica columns; only the middle one has dots: the
        // top and the bottom needle.
        std::string column(static_cast<std::size_t>(c.bytesPerColumn), '\0');
        column.front() = static_cast<char>(column.front() | 0x80);
        column.back() = static_cast<char>(column.back() | 0x01);
        const std::string empty(static_cast<std::size_t>(c.bytesPerColumn), '\0');
        const std::string stream = "  " + c.command + "\x03\x00"s + empty + column + empty;
        const Raster r = RenderOne(stream, c.needles);
        const int rows = c.bytesPerColumn * 8;
        const Box ink = InkBox(r);
        const std::string what = "needles " + std::to_string(c.needles) + " command " + c.command.substr(1);
        EXPECT_EQ(ink.left, 144 + c.dotWidth) << what;
        EXPECT_EQ(ink.right, 144 + 2 * c.dotWidth - 1) << what;
        EXPECT_EQ(ink.top, 0) << what;
        EXPECT_EQ(ink.bottom, rows * c.dotHeight - 1) << what;
        const int middle = 144 + c.dotWidth + c.dotWidth / 2;
        EXPECT_EQ(r.At(middle, c.dotHeight / 2), 255) << what;
        EXPECT_EQ(r.At(middle, (rows - 1) * c.dotHeight + c.dotHeight / 2), 255) << what;
        EXPECT_EQ(r.At(middle, c.dotHeight + c.dotHeight / 2), 0) << what;  // second needle off
    }
}

TEST(EscpRender, LineSpacingAdvancesInTheNeedleCountsUnits) {
    struct Case {
        int needles;
        std::string spacing;
        int feeds;
        int expectedTop;  // pixels
    };
    const Case cases[] = {
        {9, "\0333\x36", 2, 2 * 54 * 720 / 216},   // ESC 3 n: n/216 inch
        {24, "\0333\x2d", 2, 2 * 45 * 720 / 180},  // n/180 inch
        {24, "\0333\x14", 3, 3 * 80},              // 1/9 inch, the large lettering's strips
        {9, "\033A\x0c", 1, 12 * 10},              // ESC A n: n/72 inch
        {24, "\033A\x0c", 1, 12 * 12},             // n/60 inch
        {9, "\0330", 2, 2 * 90},                   // 1/8 inch
        {24, "\0332", 2, 2 * 120},                 // 1/6 inch
        {9, "\x1bJ\x6c", 0, 108 * 720 / 216},      // ESC J n, no line spacing set
        {24, "\x1bJ\x5a", 0, 90 * 4},
    };
    for (const Case& c : cases) {
        std::string stream = c.spacing;
        for (int i = 0; i < c.feeds; ++i) stream += "\r\n";
        stream += "\x1bK\x01\x00\x80"s;  // one dot at the top needle
        const Box ink = InkBox(RenderOne(stream, c.needles));
        EXPECT_EQ(ink.top, c.expectedTop) << c.spacing.substr(1);
        EXPECT_EQ(ink.left, 0) << c.spacing.substr(1);
    }
}

TEST(EscpRender, OverprintingKeepsBothMarks) {
    // A dash, carriage return, a vertical bar: both strokes stand in the one cell.
    const Raster text = RenderOne("-\r|");
    const Raster dash = RenderOne("-");
    const Raster bar = RenderOne("|");
    const Box dashInk = InkBox(dash), barInk = InkBox(bar);
    const int barX = (barInk.left + barInk.right) / 2;
    const int dashY = (dashInk.top + dashInk.bottom) / 2;
    EXPECT_GE(text.At(dashInk.left + 1, dashY), 128);  // the dash left of the bar
    EXPECT_GE(text.At(barX, barInk.top + 1), 128);     // the bar above the dash
    // The day cells of a calendar: a shade, two backspaces, bold digits over it.
    std::vector<Page> pages = Pages(
        "\xb2\xb2\x08\x08\x1b"
        "E12\x1b"
        "F");
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].glyphs.size(), 4u);
    EXPECT_EQ(pages[0].glyphs[2].x, pages[0].glyphs[0].x);
    EXPECT_EQ(pages[0].glyphs[2].codePoint, U'1');
    EXPECT_TRUE(pages[0].glyphs[2].style & StyleBold);
    // Two bit images, a carriage return between: both rows of dots remain.
    const Box both = InkBox(RenderOne("\x1bK\x01\x00\x80\r\x1bK\x01\x00\x01"s, 9));
    EXPECT_EQ(both.top, 0);
    EXPECT_EQ(both.bottom, 79);
}

TEST(EscpRender, NationalSetsMapTheirTwelvePositions) {
    const std::string positions = "#$@[\\]^`{|}~";
    const std::u32string german = U"#$§ÄÖÜ^`äöüß";
    const std::u32string usa = U"#$@[\\]^`{|}~";
    const std::vector<Page> pages = Pages("\x1bR\x02" + positions + "\x1bR\x00"s + positions + "\x1bR\x03#");
    ASSERT_EQ(pages.size(), 1u);
    const auto& glyphs = pages[0].glyphs;
    ASSERT_EQ(glyphs.size(), 25u);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(glyphs[i].codePoint, german[i]) << "German position " << positions[i];
        EXPECT_EQ(glyphs[12 + i].codePoint, usa[i]) << "USA position " << positions[i];
    }
    EXPECT_EQ(glyphs[24].codePoint, U'£');
    // The IBM table prints frames and shades; the italic table (ESC t 0) the upper half as
    // slanted letters of the lower one.
    const auto ibm = Pages("\xc9\xcd\xb1\xe1\x1bt\x00\xc1"s)[0].glyphs;
    ASSERT_EQ(ibm.size(), 5u);
    EXPECT_EQ(ibm[0].codePoint, U'╔');
    EXPECT_EQ(ibm[2].codePoint, U'▒');
    EXPECT_EQ(ibm[3].codePoint, U'ß');
    EXPECT_EQ(ibm[4].codePoint, U'A');
    EXPECT_TRUE(ibm[4].style & StyleItalic);
}

TEST(EscpRender, PageLengthFormFeedAndOverflowMakeThePages) {
    constexpr int Inch = UnitsPerInch;
    struct Case {
        std::string stream;
        std::vector<int> heights;
    };
    const Case cases[] = {
        {"\x1b@\x1b"
         "C\x46"
         "A\x0c",
         {70 * Inch / 6}},  // 70 lines of 1/6 inch: A4
        {"\033C\x00\x0c"
         "A\x0c\x0c"
         "B"s,
         {12 * Inch, 12 * Inch, 12 * Inch}},  // blank between
        {"\0332\x1b"
         "C\x02"
         "A\r\n\r\nB\x0c",
         {Inch / 3, Inch / 3}},              // on to the next sheet
        {"A\x0c\x0c\x0c", {70 * Inch / 6}},  // no trailing blank sheets
        {"", {70 * Inch / 6}},               // nothing printed: one blank page
        {"\033C\x00\x02"
         "A\x1bJ\xff\x1bJ\xff"
         "B"s,
         {2 * Inch, 2 * Inch}},
    };
    for (const Case& c : cases) {
        const std::vector<Page> pages = Pages(c.stream);
        ASSERT_EQ(pages.size(), c.heights.size()) << c.stream;
        for (std::size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i].height, c.heights[i]) << c.stream;
    }
    // On 24 needles ESC 3 36 is 1/5 inch, so ESC C 2 sets 2/5 inch.
    EXPECT_EQ(Pages("\0333\x24\x1b"
                    "C\x02"
                    "A")[0]
                  .height,
              2 * Inch / 5);
}

TEST(EscpRender, UnknownCodesAreSkippedByTheirLengthAndCounted) {
    InterpretResult result;
    // ESC y is no command; ESC U 1, ESC ~ 5 0 and ESC ( - with its data are, but print nothing.
    const auto pages = Pages(
        "\x1by"
        "A\x1bU1\x1b~50\x1b(-\x03\x00\x01\x02\x03"
        "B\x01\x1b*\x05\x02\x00"
        "CD"
        "E"s,
        24, &result);
    ASSERT_EQ(pages.size(), 1u);
    std::u32string printed;
    for (const Glyph& g : pages[0].glyphs) printed += g.codePoint;
    EXPECT_EQ(printed, U"ABE");
    EXPECT_EQ(result.unknownCodes, 2u);  // ESC y and the control code 01
    EXPECT_EQ(pages[0].images.size(), 1u);
    // 24-dot graphics on a 9-needle printer: the data is passed over, not printed.
    const auto nine = Pages(
        "\x1b*\x27\x01\x00"
        "XYZ"
        "W"s,
        9, &result);
    ASSERT_EQ(nine[0].glyphs.size(), 1u);
    EXPECT_EQ(nine[0].glyphs[0].codePoint, U'W');
    EXPECT_EQ(result.unknownCodes, 1u);
    // 48-dot graphics of later printers: six bytes a column, skipped whole.
    const auto later = Pages(
        "\x1b*\x48\x01\x00"
        "ABCDEF"
        "W"s,
        24, &result);
    ASSERT_EQ(later[0].glyphs.size(), 1u);
    EXPECT_EQ(later[0].glyphs[0].codePoint, U'W');
}

TEST(EscpRender, AnyByteSequenceGivesBoundedPages) {
    PrinterOptions options;
    options.maxPages = 50;
    InterpretResult result;
    EXPECT_EQ(Pages("A" + std::string(100000, '\x0c') + "B", 24, &result, options).size(), 50u);
    EXPECT_TRUE(result.truncated);
    // One line overprinted without end keeps at most the glyph bound.
    options.maxGlyphsPerPage = 1000;
    std::string overprint;
    for (int i = 0; i < 5000; ++i) overprint += "X\r";
    const auto one = Pages(overprint, 24, &result, options);
    EXPECT_EQ(one[0].glyphs.size(), 1000u);
    EXPECT_TRUE(result.truncated);
    std::mt19937 random(14);
    for (int run = 0; run < 200; ++run) {
        std::string bytes(static_cast<std::size_t>(random() % 4000), '\0');
        for (char& b : bytes) b = static_cast<char>(random() % 4 == 0 ? 0x1b : random() % 256);
        const auto pages = Pages(bytes, run % 2 ? 9 : 24, &result);
        EXPECT_GE(pages.size(), 1u);
        EXPECT_LE(pages.size(), PrinterOptions{}.maxPages);
    }
}

// Pictures cost their paper, however little is printed on it: beyond a few sheets each must
// be paid for by bytes of the stream. ZELO's printouts pay many times over; a small stream
// of long sheets or long feeds gets its first pictures and is marked cut.
TEST(EscpRender, PicturesAreBoundedByTheStreamsSize) {
    constexpr int Dpi = 10;  // the bound is in paper, not in pixels
    const auto paperOf = [](const std::vector<Raster>& pictures) {
        double squareInches = 0;
        for (const Raster& r : pictures) squareInches += double(r.width) * r.height / (Dpi * Dpi);
        return squareInches;
    };
    std::string hostile =
        "\x1b@\x1b"
        "C\x00\x16"s;  // 22-inch sheets
    for (int i = 0; i < 2300; ++i) hostile += "A\x0c";
    std::string feeds =
        "\x1b@\x1b"
        "C\x00\x16\x1b"
        "3\xff"s;
    for (int i = 0; i < 1000; ++i)
        feeds +=
            "\x1b"
            "f\x01\xff";  // 255 lines of 255/180 inch
    feeds += "A";
    for (const std::string* stream : {&hostile, &feeds}) {
        InterpretResult pdf, pictures;
        Pages(*stream, 24, &pdf);
        const auto rasters = StreamToRasters(*stream, PrinterOptions{}, Dpi, &pictures);
        EXPECT_EQ(pdf.pages, 999u);  // the PDF keeps its own bound
        EXPECT_TRUE(pictures.truncated);
        EXPECT_EQ(rasters.size(), pictures.pages);
        EXPECT_GE(rasters.size(), 4u);
        EXPECT_LE(paperOf(rasters), 8 * 96 + stream->size() / 4.0) << stream->size();
    }
    // A printout as ZELO sends them: 40 pages of 70 full lines, every one a picture.
    std::string text =
        "\x1b@\x1b"
        "C\x46";
    for (int page = 0; page < 40; ++page) {
        for (int line = 0; line < 70; ++line) text += std::string(78, 'x') + "\r\n";
    }
    InterpretResult result;
    EXPECT_EQ(StreamToRasters(text, PrinterOptions{}, Dpi, &result).size(), 40u);
    EXPECT_FALSE(result.truncated);
}

// A feed over many short sheets gives their blank pages, as sheet by sheet.
TEST(EscpRender, LongFeedOnShortSheetsGivesEachBlankPage) {
    constexpr int Inch = UnitsPerInch;
    // Sheets of 1/3 inch; ESC f 1 40 feeds 40 lines of 1/6 inch, 20 sheets.
    const std::string stream =
        "\x1b"
        "2\x1b"
        "C\x02"
        "A\x1b"
        "f\x01\x28"
        "B"s;
    const std::vector<Page> pages = Pages(stream);
    ASSERT_EQ(pages.size(), 21u);
    for (const Page& page : pages) EXPECT_EQ(page.height, Inch / 3);
    EXPECT_EQ(pages.front().glyphs.size(), 1u);
    EXPECT_EQ(pages.back().glyphs.size(), 1u);
    EXPECT_EQ(pages.back().glyphs[0].y, 0);
    PrinterOptions few;
    few.maxPages = 5;
    InterpretResult result;
    EXPECT_EQ(Pages(stream, 24, &result, few).size(), 5u);
    EXPECT_TRUE(result.truncated);
}

// The text layer of a PDF, through poppler's pdftotext.
std::string PdfText(const std::string& pdf) {
    char name[] = "/tmp/zelo-render-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return {};
    FILE* f = fdopen(fd, "wb");
    std::fwrite(pdf.data(), 1, pdf.size(), f);
    std::fclose(f);
    std::string text;
    if (FILE* p = popen(("pdftotext -layout " + std::string(name) + " - 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) text.append(buffer, n);
        pclose(p);
    }
    std::remove(name);
    return text;
}

TEST(EscpRender, PdfHoldsThePrintedTextAsText) {
    PrinterOptions options;
    InterpretResult result;
    const std::string pdf = StreamToPdf(
        "\x1b@\x1bR\x02"
        "Gr}~e aus K|ln\r\n\x1bR\x00\x1b"
        "E\xc9\xcd\xbb Fett\x1b"
        "F\r\n\x1bL\x02\x00\xff\xff\x0c"
        "Seite 2"s,
        options, &result);
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(result.pages, 2u);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Grüße aus Köln"), std::string::npos) << text;
    EXPECT_NE(text.find("╔═╗ Fett"), std::string::npos) << text;
    EXPECT_NE(text.find("Seite 2"), std::string::npos) << text;
}

// The dots of a page as the commands set them, each a rectangle on the paper: a pixel is ink
// where its centre lies in one (at 720 per inch no centre lies on an edge).
std::vector<std::uint8_t> DotsOfCommands(const Page& page, int width, int height) {
    std::vector<std::uint8_t> ink(static_cast<std::size_t>(width) * height, 0);
    constexpr double UnitsPerPixel = double(UnitsPerInch) / Dpi;
    const auto first = [](int edge) { return static_cast<int>(std::ceil(edge / UnitsPerPixel - 0.5)); };
    for (const BitImage& image : page.images)
        for (int c = 0; c < image.columns; ++c)
            for (int r = 0; r < image.rows; ++r) {
                if (!image.dots[static_cast<std::size_t>(c) * image.rows + r]) continue;
                const int left = image.x + c * image.dotWidth, top = image.y + r * image.dotHeight;
                for (int y = std::max(0, first(top)); y < std::min(height, first(top + image.dotHeight)); ++y)
                    for (int x = std::max(0, first(left)); x < std::min(width, first(left + image.dotWidth)); ++x)
                        ink[static_cast<std::size_t>(y) * width + x] = 255;
            }
    return ink;
}

std::string Columns(int count, std::uint32_t seed, int bytesPerColumn = 1) {
    std::mt19937 random(seed);
    std::string bytes;
    for (int i = 0; i < count * bytesPerColumn; ++i) bytes += static_cast<char>(random() & 0xff);
    return bytes;
}

// A page's graphics commands are drawn as one picture for all commands on one grid; the
// page shows exactly their dots, whatever the modes, needles, feeds and overprints.
TEST(EscpRender, PicturesShowEveryCommandsDotsAndNoOthers) {
    const std::string twoColumns = "\x02\x00"s;
    const struct {
        const char* name;
        int needles;
        std::string stream;
    } cases[] = {
        {"ESC K, L, Y, Z on lines", 9,
         "\x1bK" + twoColumns + Columns(2, 1) + "\r\n\x1bL\x05\x00"s + Columns(5, 2) + "\x1bY\x03\x00"s +
             Columns(3, 3) + "\r\n\x1bZ\x07\x00"s + Columns(7, 4) + "\r\n"},
        {"ESC * modes 0 to 7", 9,
         [] {
             std::string s;
             for (int m = 0; m <= 7; ++m) s += "\x1b*"s + char(m) + "\x0b\x00"s + Columns(11, 10 + m) + "\r\x1bJ\x18";
             return s;
         }()},
        {"nine-dot columns and feeds of 1/216 inch", 9,
         "\x1b^\x00\x04\x00"s + Columns(4, 20, 2) + "\r\x1bJ\x01\x1b^\x01\x06\x00"s + Columns(6, 21, 2) +
             "\x1bJ\x17\x1bL\x09\x00"s + Columns(9, 22)},
        {"large lettering: strips one over another", 9,
         [] {
             std::string s;
             for (int strip = 0; strip < 3; ++strip)
                 s += "\x1bL\x28\x00"s + Columns(40, 30 + strip) + "\r\x1bJ\x18";  // 8 dots of 1/72 inch
             return s;
         }()},
        {"overprint shifted by part of a dot", 9,
         "\x1bL\x10\x00"s + Columns(16, 40) + "\r\x1b\\\x01\x00\x1bZ\x10\x00"s + Columns(16, 41) + "\r\x1b$\x05\x00"s +
             "\x1bK\x10\x00"s + Columns(16, 42)},
        {"24 needles: modes 32 to 40 and eight-dot modes", 24,
         [] {
             std::string s;
             for (int m : {32, 33, 38, 39, 40, 0, 1, 4, 6})
                 s += "\x1b*"s + char(m) + "\x05\x00"s + Columns(5, 50 + m, m >= 32 ? 3 : 1) + "\r\x1bJ\x0c";
             return s;
         }()},
        {"24 needles: large lettering with feeds of 1/180 inch", 24,
         [] {
             std::string s;
             for (int strip = 0; strip < 3; ++strip)
                 s += "\x1b*\x27\x20\x00"s + Columns(32, 60 + strip, 3) + "\r\x1bJ" + char(strip == 1 ? 7 : 24);
             return s;
         }()},
    };
    for (const auto& c : cases) {
        const std::string stream = ShortPage + c.stream;
        const std::vector<Page> pages = Pages(stream, c.needles);
        ASSERT_EQ(pages.size(), 1u) << c.name;
        ASSERT_GT(pages[0].images.size(), 2u) << c.name;
        ASSERT_TRUE(pages[0].glyphs.empty()) << c.name;
        PrinterOptions options;
        options.needles = c.needles;
        const auto rasters = StreamToRasters(stream, options, Dpi);
        ASSERT_EQ(rasters.size(), 1u) << c.name;
        const Raster& r = rasters[0];
        const std::vector<std::uint8_t> expected = DotsOfCommands(pages[0], r.width, r.height);
        int wrong = 0, dots = 0;
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) {
                const int want = expected[static_cast<std::size_t>(y) * r.width + x];
                dots += want != 0;
                if ((r.At(x, y) >= 128) != (want != 0) && wrong++ < 3)
                    ADD_FAILURE() << c.name << ": pixel " << x << "," << y << " ink " << r.At(x, y);
            }
        EXPECT_EQ(wrong, 0) << c.name;
        EXPECT_GT(dots, 100) << c.name;
    }
}

int PicturesInPdf(const std::string& pdf) {
    int count = 0;
    for (std::size_t at = 0; (at = pdf.find("/Subtype /Image", at)) != std::string::npos; ++at) ++count;
    return count;
}

// A PDF page holds one picture for the commands that share a grid, not one per command.
TEST(EscpRender, PdfHasOnePicturePerGridOfAPage) {
    std::string stream = "\x1b@"s;
    for (int line = 0; line < 30; ++line)
        stream += "\x1bL\x40\x00"s + Columns(64, line) + "\x1bL\x08\x00"s + Columns(8, 99) + "\r\n";
    stream += "\x0c" + stream;  // a second page
    PrinterOptions options;
    options.needles = 9;
    InterpretResult result;
    EXPECT_EQ(PicturesInPdf(StreamToPdf(stream, options, &result)), 2);
    EXPECT_EQ(result.pages, 2u);
    // Another dot size on the page is a picture of its own.
    EXPECT_EQ(PicturesInPdf(StreamToPdf("\x1bL\x02\x00\xff\xff\x1bK\x02\x00\xff\xff"s, options)), 2);
}

// Written to a file as it is made, the PDF is the one made in memory.
TEST(EscpRender, PdfFileHoldsThePdf) {
    std::string stream = "\x1b@Seite mit Punkten\r\n"s;
    for (int line = 0; line < 60; ++line) stream += "\x1b*\x27\xe0\x01"s + Columns(480, 7 + line, 3) + "\r\n";
    stream += "\x0cZweite Seite";
    char name[] = "/tmp/zelo-render-pdf-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const std::string path = std::string(name) + "/seiten.pdf";
    InterpretResult written;
    ASSERT_EQ(WritePdfFile(stream, PrinterOptions{}, path, &written), "");
    const std::string made = StreamToPdf(stream, PrinterOptions{});
    std::ifstream in(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    std::remove(name);
    EXPECT_EQ(written.pages, 2u);
    ASSERT_GT(made.size(), 70000u);  // more than one piece
    // The two differ only in the time they were made.
    const auto withoutDate = [](std::string pdf) {
        const std::size_t at = pdf.find("/CreationDate");
        if (at != std::string::npos) pdf.erase(at, pdf.find('\n', at) - at);
        return pdf;
    };
    EXPECT_EQ(file.size(), made.size());
    EXPECT_TRUE(withoutDate(file) == withoutDate(made));
}

}  // namespace
}  // namespace zelo::render
