/*
 * Checks the toolkit's drawing cell by cell: text output with its wrapping, centring, boxes, title
 * and header lines, and key bars. The tests draw on the headless screen and read characters,
 * colours and cursor back through Row, Fg, Bg and HasRole. Expected columns count from 1, and a
 * position that falls on a half goes to the even column.
 */
#include "support/screen.h"
#include "ui/toolkit.h"

namespace zelo {
namespace {

using test::ScreenTest;

class DrawTest : public ScreenTest {};

TEST_F(DrawTest, ColourRolesFollowTheDisplayKind) {
    SetColorRole(ColorRole{4});
    EXPECT_EQ(Video().Foreground(), 3);
    EXPECT_EQ(Video().Background(), 4);
    // The display kind changes in mid-test; the next SetUp restores it.
    settings.colorDisplay = false;
    settings.videoAdapter = 2;  // monochrome adapter: fg 1 stays, shown underlined
    SetColorRole(ColorRole{4});
    EXPECT_EQ(Video().Foreground(), 1);
    settings.videoAdapter = 1;  // monochrome colours on a colour adapter
    SetColorRole(ColorRole{4});
    EXPECT_EQ(Video().Foreground(), 7);
    EXPECT_EQ(Video().Background(), 0);
    // Still on the monochrome setting: role 24 is accepted and becomes current, but its attribute
    // is 0.
    EXPECT_EQ(SetColorRole(ColorRole{24}), ColorRole{24});
    EXPECT_EQ(CurrentColorRole(), ColorRole{24});
    EXPECT_EQ(Video().Attribute(), 0);
}

// Text runs across the row end, line ends inside a run, and cells beyond the screen, which
// are skipped while the cursor still advances.
TEST_F(DrawTest, PrintWrapsSkipsAndAdvancesTheCursor) {
    struct Case {
        int row, col;
        std::string_view text;
        int firstRow, firstCol;
        std::string_view shown;
        std::string_view nextRow;  // from column 1 of the row after; empty: not looked at
        int cursorRow, cursorCol;
    };
    // In the first case a and b fill columns 79 and 80, c wraps to row 2 and the cursor ends at
    // 2,2. The 80 characters of the third case leave the cursor at 5,1 at once, not behind column
    // 80. From column 0 the a is lost and b lands in column 1. In row 0 nothing shows, yet the
    // cursor moves from 5 to 8.
    const Case cases[] = {
        {1, 79, "abc", 1, 79, "ab", "c", 2, 2},
        {3, 5, "ab\ncd", 3, 5, "ab", "cd", 4, 3},
        {4, 1, std::string_view("0123456789012345678901234567890123456789012345678901234567890123456789012345678Z"), 4,
         80, "Z", " ", 5, 1},
        {25, 80, "xy", 25, 80, "x", "", 26, 2},
        {2, 0, "ab", 2, 1, "b ", "", 2, 2},
        {0, 5, "abc", 1, 5, "   ", "", 0, 8},
    };
    for (const Case& c : cases) {
        // Without this, letters of the previous case could satisfy the next one.
        Video().Clear();
        Video().SetColors(14, 1);
        Video().PrintAt(c.row, c.col, c.text);
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(Row(c.firstRow, c.firstCol, c.firstCol + static_cast<int>(c.shown.size()) - 1), c.shown);
        if (!c.nextRow.empty()) {
            EXPECT_EQ(Row(c.firstRow + 1, 1, static_cast<int>(c.nextRow.size())), c.nextRow);
        }
        EXPECT_EQ(Video().CursorRow(), c.cursorRow);
        EXPECT_EQ(Video().CursorCol(), c.cursorCol);
    }
    Video().Clear();
    Video().SetColors(14, 1);
    Video().PrintAt(1, 79, "abc");
    EXPECT_EQ(Row(2, 1, 1), "c");
    // 0x1E is foreground 14 on background 1: the wrapped character keeps the colours of the run.
    EXPECT_EQ(Video().AttrAt(2, 1), 0x1E);
    EXPECT_EQ(Video().AttrAt(1, 80), 0x1E);
    // The full row 5 already moves the cursor to row 6, and the line end moves it on to row 7, so
    // row 6 stays empty.
    Video().PrintAt(5, 1, std::string(80, 'q') + "\nr");  // a full row, then a line end
    EXPECT_EQ(Row(7, 1, 1), "r");
}

TEST_F(DrawTest, CentringRoundsHalvesToEven) {
    // The results fit (79 - length) / 2: 17 characters give 31 exactly, and the "abc" below gives
    // 38.
    EXPECT_EQ(CenteredColumn(17), 31);
    EXPECT_EQ(CenteredColumn(16), 32);  // 31.5 -> 32
    EXPECT_EQ(CenteredColumn(18), 30);  // 30.5 -> 30
    CenterLine(10, "abc");
    EXPECT_EQ(Row(10, 38, 40), "abc");
    DrawHeader(std::string(18, 'x'));
    // A header lands elsewhere than CenteredColumn says: its 18 characters start at column 32, not
    // 30.
    EXPECT_EQ(Row(3, 31, 32), " x");
}

TEST_F(DrawTest, BoxesWithShortAndEmptyFrameSets) {
    // Arguments are top, left, bottom, right. The single blank becomes the fill, while the frame
    // comes out in double lines.
    DrawBox(2, 2, 4, 6, " ");
    EXPECT_EQ(Row(2, 2, 6), "╔═══╗");
    EXPECT_EQ(Row(3, 2, 6), "║   ║");
    EXPECT_EQ(Row(4, 2, 6), "╚═══╝");
    DrawBox(6, 2, 8, 5, "");
    EXPECT_EQ(Row(7, 2, 5), "║║║║");  // the fill is the last character of the lengthened set
    // Two rows by two columns leave room for the corners alone; the blanks around them show that
    // nothing is drawn outside.
    DrawBox(10, 2, 11, 3, FrameDouble);
    EXPECT_EQ(Row(10, 1, 4), " ╔╗ ");
    EXPECT_EQ(Row(11, 1, 4), " ╚╝ ");
    DrawBox(13, 2, 15, 4, FrameShade);
    EXPECT_EQ(Row(14, 2, 4), "░░░");
}

TEST_F(DrawTest, MainFrameAndTitleLine) {
    DrawMainFrame(ColorRole::MainFrame);
    EXPECT_EQ(Row(1, 1, 3), "╔══");
    // The frame ends at column 79 and leaves column 80 free.
    EXPECT_EQ(Row(4, 78, 80), "═╣ ");
    EXPECT_EQ(Row(24, 79, 79), "║");
    EXPECT_EQ(Row(25, 79, 79), "╝");
    // This role must still be current after DrawTitleLine, which is told to draw in another way.
    SetColorRole(ColorRole{3});
    DrawTitleLine("ZELO 2.20", "", "22.12.2026", ColorRole::TitleLine);
    EXPECT_EQ(Row(2, 3, 11), "ZELO 2.20");
    EXPECT_EQ(Row(2, 68, 78), "22.12.2026 ");
    EXPECT_TRUE(HasRole(2, 3, 11, ColorRole::TitleLine));
    EXPECT_EQ(CurrentColorRole(), ColorRole{3});
}

TEST_F(DrawTest, HeaderBarCentresOnTheWholeValue) {
    DrawHeaderBar(5, 7, 10, "L", "abcde", "R");
    // Width 10 from column 7 covers columns 7 to 16; the side texts stand one blank inside the
    // ends.
    EXPECT_EQ(Row(5, 7, 16), " L abcdeR ");  // 7 + 2.5 -> 10 (halves to even)
    EXPECT_EQ(Fg(5, 7), 0);
    EXPECT_EQ(Bg(5, 7), 7);
    EXPECT_EQ(CurrentColorRole(), ColorRole::Normal);
}

TEST_F(DrawTest, KeyBarsHideBracesAndHighlightTheirContent) {
    ShowKeyBarAt(24, 3, 15, 1, 7, 4, "Feiertage { F2 }   Wahl { F4 }");
    // Braces take no column: the text before the first one fills 3 to 12, " F2 " follows at 13 to
    // 16, and normal colours resume at 17.
    EXPECT_EQ(Row(24, 3, 29), "Feiertage  F2    Wahl  F4  ");
    EXPECT_EQ(Fg(24, 3), 15);
    EXPECT_EQ(Bg(24, 13), 4);  // " F2 " highlighted, blanks included
    EXPECT_EQ(Bg(24, 16), 4);
    EXPECT_EQ(Bg(24, 17), 1);
    ShowKeyBar("{ Weiter - beliebige Taste drücken }"_cp);
    EXPECT_EQ(Row(24, 21, 56), "  Weiter - beliebige Taste drücken  ");
    // The 34 visible characters, blanks inside the braces included, take columns 22 to 55.
    EXPECT_TRUE(HasRole(24, 22, 55, ColorRole::KeyHighlight));
}

}  // namespace
}  // namespace zelo
