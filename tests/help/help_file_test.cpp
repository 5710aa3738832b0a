/*
 * Checks the reader of the binary help file against files made by the builder and against damaged
 * copies. The file begins with two 16-bit numbers, the count of directory entries and the width,
 * followed by six bytes for each page: its position as a 32-bit float and its line count. A line
 * is stored as a 16-bit length and its text. Faults in the header or directory must give no page
 * at all, while faults in the lines must give a page with the lines before the fault.
 */
#include "help/help_file.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace zelo {
namespace {

using Lines = std::vector<std::string>;

// A file with page 1 of three lines and page 3 of one line; page 2 absent.
std::string SampleFile() { return BuildHelpFile(30, {{}, {"eins", "zwei", "drei"}, {}, {"vier"}}); }

// Stores the low byte first and a negative value as its two's complement, so -1 becomes FF FF.
// Both bytes must already exist, since the file is patched and not extended.
void PutInt16(std::string& file, std::size_t offset, int value) {
    const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    file[offset] = static_cast<char>(bits & 0xFF);
    file[offset + 1] = static_cast<char>(bits >> 8);
}

// Copies the bit pattern of the float, low byte first, so infinity and not-a-number reach the file
// unchanged.
void PutSingle(std::string& file, std::size_t offset, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) file[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// Reads the first four bytes of the directory entry from the high byte down. The entry starts at 4
// + 6 * (page - 1), which is offset 10 for page 2.
float PositionOf(const std::string& file, int page) {
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<std::uint8_t>(file[4 + 6 * (page - 1) + i]);
    return std::bit_cast<float>(bits);
}

TEST(HelpFile, BuildsTheDocumentedLayout) {
    const std::string file = SampleFile();
    // Header: 3 directory entries, width 30; directory of 18 bytes; page 1 starts right after.
    EXPECT_EQ(std::string("\x03\x00\x1e\x00", 4), file.substr(0, 4));
    // Positions count from 1: four header bytes and three entries of six fill offsets 0 to 21, so
    // page 1 starts at offset 22 and its position is 23.
    EXPECT_EQ(23.0f, PositionOf(file, 1));
    EXPECT_EQ(std::string("\x03\x00", 2), file.substr(8, 2));
    EXPECT_EQ(0.0f, PositionOf(file, 2));
    // The size is passed because of the NUL in the literal, which is split because the e of eins
    // would otherwise be read as another digit of the hex escape.
    EXPECT_EQ(std::string("\x04\x00"
                          "eins",
                          6),
              file.substr(22, 6));
    EXPECT_EQ(std::string("\x04\x00"
                          "vier",
                          6),
              file.substr(file.size() - 6));

    const auto page1 = ReadHelpPage(file, 1);
    ASSERT_TRUE(page1);
    EXPECT_EQ(30, page1->width);
    EXPECT_EQ((Lines{"eins", "zwei", "drei"}), page1->lines);
    EXPECT_EQ(Lines{"vier"}, ReadHelpPage(file, 3)->lines);
    EXPECT_FALSE(ReadHelpPage(file, 2));  // position 0: the page does not exist
    EXPECT_FALSE(ReadHelpPage(file, 0));
}

TEST(HelpFile, PositionIsRoundedHalfToEven) {
    std::string file = SampleFile();
    PutSingle(file, 4, 23.4f);
    EXPECT_EQ("eins", ReadHelpPage(file, 1)->lines.at(0));
    // 22.5 rounds to 22, one byte early: the length then reads as 0x0400, far beyond the file.
    PutSingle(file, 4, 22.5f);
    // Rounding halves up would give 23 and find eins, so the empty page proves that the even
    // neighbour was taken. The page itself still exists, because its directory entry is valid.
    EXPECT_TRUE(ReadHelpPage(file, 1)->lines.empty());
    PutSingle(file, 4, 23.5f);  // 24: the length byte 0x00 with "e" = 0x6500, also beyond
    EXPECT_TRUE(ReadHelpPage(file, 1)->lines.empty());
}

TEST(HelpFile, DamagedHeaderOrDirectoryGivesNoWindow) {
    const std::string good = SampleFile();
    struct Case {
        const char* what;
        std::string file;
        int page;
    };
    // Changes a copy of the good file, so the cases do not affect one another.
    auto with = [&](auto change) {
        std::string f = good;
        change(f);
        return f;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Offsets 2, 4 and 8 are the width, the position of page 1 and its line count. Nine bytes lack
    // the last byte of the first entry, and the entry of page 9000 would start at offset 53998.
    // 0.4 rounds to 0, the mark of an absent page. Infinity and not-a-number have no integer
    // value, and converting them is undefined behaviour in C++, so they must be refused before any
    // conversion.
    const Case cases[] = {
        {"empty file", "", 1},
        {"no width", good.substr(0, 3), 1},
        {"directory entry cut off", good.substr(0, 9), 1},
        {"page beyond the directory and the file", good, 9000},
        {"width 0", with([](std::string& f) { PutInt16(f, 2, 0); }), 1},
        {"width negative", with([](std::string& f) { PutInt16(f, 2, -70); }), 1},
        {"width wider than the screen", with([](std::string& f) { PutInt16(f, 2, 76); }), 1},
        {"position negative", with([&](std::string& f) { PutSingle(f, 4, -23.0f); }), 1},
        {"position below one half", with([&](std::string& f) { PutSingle(f, 4, 0.4f); }), 1},
        {"position beyond the file", with([&](std::string& f) { PutSingle(f, 4, good.size() + 1.0f); }), 1},
        {"position huge", with([&](std::string& f) { PutSingle(f, 4, 3e9f); }), 1},
        {"position infinite", with([&](std::string& f) { PutSingle(f, 4, inf); }), 1},
        {"position not a number", with([&](std::string& f) { PutSingle(f, 4, nan); }), 1},
        {"line count negative", with([](std::string& f) { PutInt16(f, 8, -1); }), 1},
    };
    for (const auto& c : cases) EXPECT_FALSE(ReadHelpPage(c.file, c.page)) << c.what;
}

TEST(HelpFile, DamagedLinesEndThePageEarly) {
    const std::string good = SampleFile();
    struct Case {
        const char* what;
        std::string file;
        Lines expected;
    };
    auto with = [&](auto change) {
        std::string f = good;
        change(f);
        return f;
    };
    // Page 1 has its lines at offsets 22, 28 and 34, and page 3 follows at 40, so too large a
    // count runs on into vier and ends with the file. A bad length at 28 ends the page after eins,
    // and a line that lacks its last byte is dropped, not shortened. Position 46 is the last byte,
    // too little for a length but still inside the file, so the page exists and is empty.
    const Case cases[] = {
        {"count beyond the records",
         with([](std::string& f) { PutInt16(f, 8, 32767); }),
         {"eins", "zwei", "drei", "vier"}},
        {"count zero", with([](std::string& f) { PutInt16(f, 8, 0); }), {}},
        {"negative length", with([](std::string& f) { PutInt16(f, 28, -2); }), {"eins"}},
        {"length beyond the file", with([](std::string& f) { PutInt16(f, 28, 30000); }), {"eins"}},
        {"truncated line", good.substr(0, 22 + 6 + 2 + 3), {"eins"}},
        {"length cut between its bytes", good.substr(0, 22 + 6 + 1), {"eins"}},
        {"position at the last byte", with([&](std::string& f) { PutSingle(f, 4, float(good.size())); }), {}},
    };
    for (const auto& c : cases) {
        const auto page = ReadHelpPage(c.file, 1);
        ASSERT_TRUE(page) << c.what;
        EXPECT_EQ(c.expected, page->lines) << c.what;
    }
}

TEST(HelpFile, LongPagesAndLinesAreLimited) {
    std::vector<Lines> pages(2);
    for (int i = 1; i <= 200; ++i) pages[1].push_back("Zeile " + std::to_string(i));
    pages[1][0] = std::string(40, 'x');
    // Of the 200 lines the first 120 come back, and the line of 40 characters is cut to the width
    // of 25.
    const auto page = ReadHelpPage(BuildHelpFile(25, pages), 1);
    ASSERT_TRUE(page);
    ASSERT_EQ(120u, page->lines.size());
    EXPECT_EQ(std::string(25, 'x'), page->lines[0]);
    EXPECT_EQ("Zeile 120", page->lines[119]);
}

// Random damage anywhere in a real file never breaks the reader's promises.
TEST(HelpFile, SurvivesRandomDamage) {
    // Entry 0 is unused, so 23 vectors make a directory of 22 pages, with text on pages 1, 4, 7
    // and so on up to 22. Lines have at most 10 + 49 = 59 characters and fit the width of 60.
    std::vector<Lines> pages(23);
    for (int k = 1; k <= 22; k += 3)
        for (int i = 0; i < 15; ++i) pages[k].push_back(std::string(10 + (i * k) % 50, 'a' + i));
    const std::string good = BuildHelpFile(60, pages);
    // The fixed seed gives the same damage in every run, so a failure can be repeated.
    std::mt19937 random(4711);
    for (int round = 0; round < 3000; ++round) {
        std::string file = good;
        const int damage = 1 + static_cast<int>(random() % 8);
        for (int d = 0; d < damage; ++d) file[random() % file.size()] = static_cast<char>(random());
        // Every third round also cuts the file at a random length, possibly down to nothing.
        if (round % 3 == 0) file.resize(random() % file.size());
        // Pages 23 and 24 lie past the directory of the undamaged file. Getting no page is an
        // accepted result, but a page that is returned must keep the limits.
        for (int k = 1; k <= 24; ++k) {
            const auto page = ReadHelpPage(file, k);
            if (!page) continue;
            ASSERT_GE(page->width, MinHelpWidth);
            ASSERT_LE(page->width, MaxHelpWidth);
            ASSERT_LE(page->lines.size(), 120u);
            for (const auto& line : page->lines) ASSERT_LE(static_cast<int>(line.size()), page->width);
        }
    }
}

}  // namespace
}  // namespace zelo
