/*
 * Checks two kinds of printer graphics: frame characters turned into dot columns, and large text
 * built from font files. Most large-text tests make a font in memory whose bytes tell their own
 * strip and position, render it, and compare the three strips with bytes computed by the same
 * formula. Tests that open a font by name run on the test screen in a directory of their own,
 * because a failed opening shows a message and waits for a key. The last test checks the records
 * of the shipped fonts against the font geometry.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <random>

#include "base/cp437.h"
#include "base/files.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "print/font_format.h"
#include "print/large_text.h"
#include "support/screen.h"
#include "support/workdir.h"
#include "ui/keys.h"

namespace zelo {
namespace {

using namespace std::string_literals;

// Zero bytes are repeated too, provided the caller passes a std::string; a plain literal would end
// at the first one.
std::string Repeat(std::string_view bytes, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += bytes;
    return out;
}

// A font file with one glyph: its header and strips whose byte at position p (from 1) of
// strip k is k * 64 + p, so every cut and repeat can be seen.
std::string FontWithGlyph(int pins, unsigned char code, int first, int end) {
    const FontGeometry g = FontGeometryFor(pins);
    // The file ends with this glyph's record: lower codes read as zeros, and higher codes have no
    // record at all.
    std::string file(static_cast<std::size_t>(FontRecordOffset(g, code) + g.recordLength), '\0');
    const auto base = static_cast<std::size_t>(FontRecordOffset(g, code));
    // A record begins with two header bytes, the first position and the one after the last; the
    // three strips follow without a gap.
    file[base] = static_cast<char>(first);
    file[base + 1] = static_cast<char>(end);
    for (int k = 0; k < 3; ++k)
        for (int p = 1; p <= g.stripLength; ++p)
            file[base + 2 + static_cast<std::size_t>(k * g.stripLength + p - 1)] = static_cast<char>(k * 64 + p);
    return file;
}

// Gives what FontWithGlyph stored at these positions, counted from 1: strip 1 from position 5
// begins with 64 + 5 = 0x45. Both cut the value to a byte in the same way, so they agree past 255
// as well.
std::string StripBytes(int strip, int fromPosition, int count) {
    std::string out;
    for (int p = fromPosition; p < fromPosition + count; ++p) out += static_cast<char>(strip * 64 + p);
    return out;
}

class FrameLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings and run state are global, and a test here changes the model and the printer
        // definitions, so both start afresh.
        settings = Settings{};
        runState = RunState{};
        settings.printerModel = 1;  // EPSON FX-80/100
    }
};

TEST_F(FrameLineTest, DoubleLineAndCrossInBothWidths) {
    const std::string line = "\x28\x28\x28\x28\x28\x28\x28\x28"s;
    // One byte is one column of dots. 0x28 sets two dots with one free between them, the double
    // line; 0xEF sets every dot but that middle one (0x10), so the crossing stays open inside.
    const std::string cross = "\x28\x28\xEF\x00\xEF\x28\x28\x28"s;
    EXPECT_EQ(RenderFrameLine("═╬═"_cp, 0), "\x1b*\x04\x18\x00"s + line + cross + line);
    // Width 0 gives each character 8 columns, 24 (0x18) for three; width 1 gives 6, so 18 (0x12),
    // and takes the first six of the same pattern.
    EXPECT_EQ(RenderFrameLine("═╬═"_cp, 1),
              "\x1b*\x05\x12\x00"s + line.substr(0, 6) + cross.substr(0, 6) + line.substr(0, 6));
}

TEST_F(FrameLineTest, OtherCharactersLeaveAGapAndConnectorsCarryOnlyVerticals) {
    // The x draws nothing but still takes its 8 columns, so that whatever follows keeps its place.
    EXPECT_EQ(RenderFrameLine("│x"_cp, 0),
              "\x1b*\x04\x10\x00"s + "\x00\x00\x00\xFF\x00\x00\x00\x00"s + Repeat("\x00"s, 8));
    // In the connector ═ is left empty, ║ and │ keep their columns but only with the top two dots
    // (0xC0), and the shading goes on with a pattern of its own.
    EXPECT_EQ(RenderFrameConnector("║═▒│"_cp, 0), "\x1b*\x04\x20\x00"s + "\x00\x00\xC0\x00\xC0\x00\x00\x00"s +
                                                      Repeat("\x00"s, 8) + "\x80\x40\x80\x40\x80\x40\x80\x40"s +
                                                      "\x00\x00\x00\xC0\x00\x00\x00\x00"s);
    // 40 characters of 8 columns: the count needs its high byte.
    const std::string wide = RenderFrameLine(Repeat("─"_cp, 40), 0);
    // 320 columns are 0x0140, sent low byte first as 0x40 0x01.
    EXPECT_EQ(wide.substr(0, 5), "\x1b*\x04\x40\x01"s);
    EXPECT_EQ(wide.size(), 5u + 320u);
}

TEST_F(FrameLineTest, CountPlaceholderOfDoubleDensityGraphics) {
    EXPECT_EQ(DoubleDensityGraphics(96), "\x1bL\x60\x00"s);
    // An octal escape ends after three digits, so this is ESC and the digit 3; written as a hex
    // escape, the 3 would be read into the number.
    EXPECT_EQ(GraphicHeader(300),
              "\0333\x18"
              "\x1bL\x2C\x01"s);
    settings.printerModel = 9;
    // In the user printer's sequence the bytes 0x01 0x02 hold the place of the count, low byte
    // first.
    settings.printerDefs[28] = "\x1b*\x27\x01\x02"s;
    EXPECT_EQ(DoubleDensityGraphics(96), "\x1b*\x27\x60\x00"s);
    settings.printerDefs[28] = "\x1b*\x27\x01\x02\x07"s;  // bytes after the placeholder stay
    // 258 is 0x0102, so the count consists of the placeholder's own bytes in reverse; 0x02 0x01
    // shows that they were really exchanged.
    EXPECT_EQ(DoubleDensityGraphics(258), "\x1b*\x27\x02\x01\x07"s);
    settings.printerDefs[28] = "\x1b*\x27\x01"s;  // too short for the placeholder
    // With a lone 0x01 nothing is replaced: the four bytes stay and the count is added after them.
    EXPECT_EQ(DoubleDensityGraphics(96), "\x1b*\x27\x01\x60\x00"s);
}

TEST(RenderLargeText, TrimExtraColumnsAndLimits) {
    struct Case {
        // first and end are the header bytes, with end one past the last position; extra widens
        // the glyph on both sides, in columns.
        int pins, first, end, extra;
        int fromPosition, length;
    };
    // Header 10-20 with extra 2 becomes 8-22, which is 14 bytes. Header 30-48 with extra 3 would
    // reach 51 and is cut after position 48, leaving 22. With 24 needles a column is 3 bytes:
    // extra 1 turns 4-10 into 1-13, 12 bytes, and a first of 140 moves back to 139, where its
    // column begins.
    const Case cases[] = {
        {9, 10, 20, 0, 10, 10},    {9, 10, 20, 2, 8, 14}, {9, 1, 30, 2, 1, 31},  // first cannot go below 1
        {9, 8, 9, 0, 8, 4},                                                      // end raised to 10, length at least 4
        {9, 0, 0, 0, 1, 9},                                                      // empty header
        {9, 30, 48, 3, 27, 22},                           // end past the strip: cut at the strip end
        {24, 4, 10, 1, 1, 12},     {24, 7, 10, 0, 7, 6},  // 4 bytes rounded up to two whole columns
        {24, 140, 255, 0, 139, 6},
    };
    for (const Case& c : cases) {
        LargeTextStrips strips;
        RenderLargeTextFromBytes(FontWithGlyph(c.pins, '5', c.first, c.end), c.pins, "5", strips,
                                 {.extraColumns = c.extra});
        const int s = FontGeometryFor(c.pins).stripLength;
        for (int k = 0; k < 3; ++k) {
            // Only positions inside the strip are taken from the glyph; a length reaching past it
            // would be filled with zeros.
            std::string expected = StripBytes(k, c.fromPosition, std::min(c.length, s - c.fromPosition + 1));
            expected.resize(static_cast<std::size_t>(c.length), '\0');
            EXPECT_EQ(strips[k], expected) << c.pins << " needles, header " << c.first << "-" << c.end << " extra "
                                           << c.extra << " strip " << k + 1;
        }
    }
}

TEST(RenderLargeText, UntrimmedGlyphsAppendInOrder) {
    std::string font = FontWithGlyph(9, 'A', 5, 9);
    // The strips already hold something, which shows that rendering appends. Without trimming the
    // header 5-9 is ignored and the glyph gives all its 48 columns.
    LargeTextStrips strips = {"x", "y", "z"};
    RenderLargeTextFromBytes(font, 9, "AB", strips, {.trim = false});
    // B has no record in this file: its 48 columns read as zero.
    EXPECT_EQ(strips[0], "x" + StripBytes(0, 1, 48) + Repeat("\x00"s, 48));
    EXPECT_EQ(strips[2], "z" + StripBytes(2, 1, 48) + Repeat("\x00"s, 48));
}

TEST(RenderLargeText, StretchRepeatsEveryColumn) {
    LargeTextStrips strips;
    RenderLargeTextFromBytes(FontWithGlyph(9, '1', 5, 25), 9, "1", strips, {.stretch = 3});
    // Header 5-25 leaves 20 columns, so 60 bytes when each is tripled.
    ASSERT_EQ(strips[1].size(), 60u);
    EXPECT_EQ(strips[1].substr(0, 6), "\x45\x45\x45\x46\x46\x46"s);

    LargeTextStrips wide;
    // With 24 needles the three bytes of a column are repeated as a unit; doubling single bytes
    // would put dots on the wrong needles.
    RenderLargeTextFromBytes(FontWithGlyph(24, '1', 1, 7), 24, "1", wide, {.stretch = 2});
    // end 7 is raised to 10: three columns of three bytes, each twice.
    EXPECT_EQ(wide[0], "\x01\x02\x03\x01\x02\x03\x04\x05\x06\x04\x05\x06\x07\x08\x09\x07\x08\x09"s);
}

TEST(RenderLargeText, InversionLeavesTheOverprintedDotsOf24Needles) {
    LargeTextStrips strips;
    // An empty file reads as header 0-0, which trimming turns into positions 1 to 9, three
    // columns. Inverted zeros become 0xFF, but the low four bits of each third byte stay clear.
    RenderLargeTextFromBytes(std::string(), 24, "7", strips, {.invert = true});  // no record: zeros
    EXPECT_EQ(strips[0], Repeat("\xFF\xFF\xF0"s, 3));
    EXPECT_EQ(strips[2], Repeat("\xFF\xFF\xF0"s, 3));
    LargeTextStrips narrow;
    RenderLargeTextFromBytes(FontWithGlyph(9, '7', 3, 13), 9, "7", narrow, {.invert = true});
    std::string expected = StripBytes(0, 3, 10);
    // With 9 needles all eight bits are inverted; the cast brings the int that ~ yields back to a
    // char.
    for (char& c : expected) c = static_cast<char>(~c);
    EXPECT_EQ(narrow[0], expected);  // the header itself is never inverted
}

// Any bytes as a font file: no crash, three strips of equal length in whole columns.
TEST(RenderLargeText, DamagedFontFiles) {
    // The fixed seed gives the same fonts in every run, so a failure can be repeated.
    std::mt19937 random(8);
    std::string text;
    for (int c = 0; c < 256; ++c) text += static_cast<char>(c);
    for (int round = 0; round < 40; ++round) {
        // Needles alternate with the rounds and trimming is off in every third, so six rounds
        // cover each pairing of the two.
        const int pins = round % 2 ? 24 : 9;
        // The length is random too, so records may lie partly or wholly behind the end of the
        // file.
        std::string font(random() % 120000, '\0');
        for (char& c : font) c = static_cast<char>(random());
        LargeTextStrips strips;
        RenderLargeTextFromBytes(font, pins, text, strips,
                                 {.trim = round % 3 != 0,
                                  .extraColumns = static_cast<int>(random() % 4),
                                  .stretch = 1 + static_cast<int>(random() % 3),
                                  .invert = random() % 2 != 0});
        const std::size_t b = pins == 24 ? 3 : 1;
        EXPECT_EQ(strips[0].size(), strips[1].size());
        EXPECT_EQ(strips[0].size(), strips[2].size());
        EXPECT_EQ(strips[0].size() % b, 0u);
    }
}

class RenderLargeTextFileTest : public test::ScreenTest {};

TEST_F(RenderLargeTextFileTest, MissingFontFileCancelledAppendsNothing) {
    test::WorkDir dir;
    LargeTextStrips strips = {"a", "b", "c"};
    // This call stops at the wait for a key, so the message can be read from row 24; the second
    // call finds ESC and returns. The strips are checked after both.
    EXPECT_EQ(RunScreen([&] { RenderLargeText("NOFONT.FNT", "12", strips, {}); }), WaitingForKey);
    EXPECT_NE(Row(24).find("NOFONT.FNT"), std::string::npos) << Row(24);
    Keys().Type(KeyEsc);
    EXPECT_EQ(RenderLargeText("NOFONT.FNT", "12", strips, {}), 53);
    EXPECT_EQ(strips[0], "a");
    EXPECT_EQ(strips[2], "c");
}

TEST_F(RenderLargeTextFileTest, FontFileInTheCurrentDirectory) {
    test::WorkDir dir;
    dir.Write("MY.FNT", FontWithGlyph(9, '3', 1, 11));
    LargeTextStrips strips;
    EXPECT_EQ(RenderLargeText("MY.FNT", "3", strips, {}), 0);
    EXPECT_EQ(strips[0], StripBytes(0, 1, 10));
    // No wait for a key means that no message came up.
    EXPECT_EQ(Keys().waits, 0);
}

// A pipe in the font's place neither blocks nor counts as a font: the file message offers
// retry and cancel.
TEST_F(RenderLargeTextFileTest, FontThatIsNoFileEndsTheRendering) {
    test::WorkDir dir;
    // Opening a pipe for reading normally blocks until a writer comes, and none does here. The
    // result is 52, where a missing file gives 53.
    ASSERT_EQ(::mkfifo("PIPE.FNT", 0600), 0);
    LargeTextStrips strips;
    Keys().Type(KeyEsc);
    EXPECT_EQ(RenderLargeText("PIPE.FNT", "3", strips, {}), 52);
    EXPECT_EQ(strips[0], "");
}

// The shipped fonts: every glyph lies inside its strips and its header, a 24-needle glyph
// leaves the four overprinted dots of each strip empty, and two digits of the day-number
// font fit four pica columns (48 columns).
TEST(ShippedFonts, GlyphsAreWellFormed) {
    struct Font {
        const char* name;
        int pins;
    };
    for (const Font f : {Font{"FXRM1.FNT", 9}, Font{"FXRM2.FNT", 9}, Font{"LQRM1.FNT", 24}, Font{"LQRM2.FNT", 24}}) {
        const auto bytes = ReadWholeFile(std::string(ZELO_TEST_DATA) + "/fonts/" + f.name);
        ASSERT_TRUE(bytes) << f.name;
        const FontGeometry g = FontGeometryFor(f.pins);
        std::string glyphs = "0123456789 "s + std::string("ÄÖÜäöüß"_cp);
        for (char c = 'A'; c <= 'Z'; ++c) glyphs += c;
        for (char c = 'a'; c <= 'z'; ++c) glyphs += c;
        int widestDigit = 0;
        // The umlauts have codes above 127; a signed char would make them negative and put the
        // record offset before the file.
        for (unsigned char c : glyphs) {
            const auto base = static_cast<std::size_t>(FontRecordOffset(g, c));
            // ASSERT ends the test here, before anything is read past the end of the file.
            ASSERT_LE(base + g.recordLength, bytes->size());
            const int first = static_cast<unsigned char>((*bytes)[base]);
            const int end = static_cast<unsigned char>((*bytes)[base + 1]);
            EXPECT_GE(first, 1);
            EXPECT_LT(first, end);
            // end is exclusive, so a glyph that fills its strip has stripLength + 1.
            EXPECT_LE(end, g.stripLength + 1);
            // Header positions must lie on column borders: with 3 bytes a column these are 1, 4, 7
            // and so on.
            EXPECT_EQ((first - 1) % g.bytesPerColumn, 0);
            EXPECT_EQ((end - first) % g.bytesPerColumn, 0);
            int ink = 0;
            for (int k = 0; k < 3; ++k) {
                for (int p = 1; p <= g.stripLength; ++p) {
                    const auto byte = static_cast<unsigned char>((*bytes)[base + 2 + k * g.stripLength + p - 1]);
                    ink += byte != 0;
                    if (byte != 0) {
                        EXPECT_TRUE(p >= first && p < end) << f.name << " " << int(c);
                    }
                    // Each third position is the last byte of a column, and its low four bits are
                    // the overprinted dots.
                    if (f.pins == 24 && p % 3 == 0) {
                        EXPECT_EQ(byte & 0x0F, 0) << f.name << " " << int(c);
                    }
                }
            }
            // The blank must have no dots, and every other glyph at least one.
            EXPECT_EQ(ink > 0, c != ' ') << f.name << " " << int(c);
            if (c >= '0' && c <= '9') widestDigit = std::max(widestDigit, (end - first) / g.bytesPerColumn);
        }
        // Index 4 of the name is its digit, so this picks FXRM1 and LQRM1, whose digits may be at
        // most 24 columns wide.
        if (f.name[4] == '1') {
            EXPECT_LE(2 * widestDigit, 48) << f.name;
        }
    }
}

}  // namespace
}  // namespace zelo
