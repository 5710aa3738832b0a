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
    settings.colorDisplay = false;
    settings.videoAdapter = 2;  // monochrome adapter: fg 1 stays, shown underlined
    SetColorRole(ColorRole{4});
    EXPECT_EQ(Video().Foreground(), 1);
    settings.videoAdapter = 1;  // monochrome colours on a colour adapter
    SetColorRole(ColorRole{4});
    EXPECT_EQ(Video().Foreground(), 7);
    EXPECT_EQ(Video().Background(), 0);
    EXPECT_EQ(SetColorRole(ColorRole{24}), ColorRole{24});
    EXPECT_EQ(CurrentColorRole(), ColorRole{24});
    EXPECT_EQ(Video().Attribute(), 0);
}

TEST_F(DrawTest, CentringRoundsHalvesToEven) {
    EXPECT_EQ(CenteredColumn(17), 31);
    EXPECT_EQ(CenteredColumn(16), 32);  // 31.5 -> 32
    EXPECT_EQ(CenteredColumn(18), 30);  // 30.5 -> 30
    CenterLine(10, "abc");
    EXPECT_EQ(Row(10, 38, 40), "abc");
    DrawHeader(std::string(18, 'x'));
    EXPECT_EQ(Row(3, 31, 32), " x");
}

TEST_F(DrawTest, BoxesWithShortAndEmptyFrameSets) {
    DrawBox(2, 2, 4, 6, " ");
    EXPECT_EQ(Row(2, 2, 6), "╔═══╗");
    EXPECT_EQ(Row(3, 2, 6), "║   ║");
    EXPECT_EQ(Row(4, 2, 6), "╚═══╝");
    DrawBox(6, 2, 8, 5, "");
    EXPECT_EQ(Row(7, 2, 5), "║║║║");  // the fill is the last character of the lengthened set
    DrawBox(10, 2, 11, 3, FrameDouble);
    EXPECT_EQ(Row(10, 1, 4), " ╔╗ ");
    EXPECT_EQ(Row(11, 1, 4), " ╚╝ ");
    DrawBox(13, 2, 15, 4, FrameShade);
    EXPECT_EQ(Row(14, 2, 4), "░░░");
}

TEST_F(DrawTest, MainFrameAndTitleLine) {
    DrawMainFrame(ColorRole::MainFrame);
    EXPECT_EQ(Row(1, 1, 3), "╔══");
    EXPECT_EQ(Row(4, 78, 80), "═╣ ");
    EXPECT_EQ(Row(24, 79, 79), "║");
    EXPECT_EQ(Row(25, 79, 79), "╝");
    SetColorRole(ColorRole{3});
    DrawTitleLine("ZELO 2.20", "", "22.12.2026", ColorRole::TitleLine);
    EXPECT_EQ(Row(2, 3, 11), "ZELO 2.20");
    EXPECT_EQ(Row(2, 68, 78), "22.12.2026 ");
    EXPECT_TRUE(HasRole(2, 3, 11, ColorRole::TitleLine));
    EXPECT_EQ(CurrentColorRole(), ColorRole{3});
}

TEST_F(DrawTest, HeaderBarCentresOnTheWholeValue) {
    DrawHeaderBar(5, 7, 10, "L", "abcde", "R");
    EXPECT_EQ(Row(5, 7, 16), " L abcdeR ");  // 7 + 2.5 -> 10 (halves to even)
    EXPECT_EQ(Fg(5, 7), 0);
    EXPECT_EQ(Bg(5, 7), 7);
    EXPECT_EQ(CurrentColorRole(), ColorRole::Normal);
}

TEST_F(DrawTest, KeyBarsHideBracesAndHighlightTheirContent) {
    ShowKeyBarAt(24, 3, 15, 1, 7, 4, "Feiertage { F2 }   Wahl { F4 }");
    EXPECT_EQ(Row(24, 3, 29), "Feiertage  F2    Wahl  F4  ");
    EXPECT_EQ(Fg(24, 3), 15);
    EXPECT_EQ(Bg(24, 13), 4);  // " F2 " highlighted, blanks included
    EXPECT_EQ(Bg(24, 16), 4);
    EXPECT_EQ(Bg(24, 17), 1);
    ShowKeyBar("{ Weiter - beliebige Taste drücken }"_cp);
    EXPECT_EQ(Row(24, 21, 56), "  Weiter - beliebige Taste drücken  ");
    EXPECT_TRUE(HasRole(24, 22, 55, ColorRole::KeyHighlight));
}

}  // namespace
}  // namespace zelo
