/*
 * Draws the information screen and compares single cells with the expected text and colours, for
 * the colour layout, the monochrome layout and the English texts. The tests put settings and
 * language in place before calling InfoScreen(), then read the result back through Row, Fg and Bg,
 * whose rows and columns count from 1 with both ends included. A row is 79 drawn cells and an
 * empty column 80.
 */
#include "help/info_screen.h"

#include "base/settings.h"
#include "support/languages.h"
#include "support/screen.h"
#include "ui/colors.h"
#include "ui/video.h"

namespace zelo {
namespace {

using InfoScreenTest = test::ScreenTest;

const char* const Logo[6] = {
    "┌─────┐ ┌───┐ ┌─┐   ┌────┐", "└──┐ ┌┘ │ ┌─┘ │ │   │ ┌┐ │", "  ┌┘┌┘  │ └┐  │ │   │ ││ │",
    " ┌┘┌┘   │ ┌┘  │ │   │ ││ │", "┌┘ └──┐ │ └─┐ │ └─┐ │ └┘ │", "└─────┘ └───┘ └───┘ └────┘",
};

// Takes a string, not a char, because a frame character is several bytes long in UTF-8.
std::string Repeat(const char* s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST_F(InfoScreenTest, ColourLayout) {
    // A role is set beforehand so that the last check tests what InfoScreen leaves behind.
    SetColorRole(ColorRole{7});
    InfoScreen();
    EXPECT_EQ("╔" + Repeat("═", 77) + "╗ ", Row(1));
    EXPECT_EQ("║  █" + Repeat("▀", 72) + "█ ║ ", Row(2));
    EXPECT_EQ("║  █" + Repeat(" ", 72) + "█ ║ ", Row(10));
    EXPECT_EQ("║  █" + Repeat("▄", 72) + "█ ║ ", Row(11));
    EXPECT_EQ("║" + Repeat(" ", 77) + "║ ", Row(12));
    EXPECT_EQ("╚" + Repeat("═", 77) + "╝ ", Row(25));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Logo[i], Row(3 + i, 7, 32)) << "logo row " << i + 1;
    EXPECT_EQ("  ", Row(3, 5, 6));
    EXPECT_EQ(" V 2.20", Row(6, 33, 39));
    EXPECT_EQ(Repeat(" ", 37), Row(6, 40, 76));
    EXPECT_EQ("K A L E N D E R P R O G R A M M", Row(4, 43, 73));
    EXPECT_EQ(Repeat(" ", 40), Row(5, 33, 72));
    // The panel spans columns 4 to 77: 72 cells between two edge cells, 74 in all.
    EXPECT_EQ("█" + Repeat("═", 72) + "█", Row(9, 4, 77));

    // Blue area with a yellow frame, panel yellow on red, column 80 black.
    EXPECT_EQ(14, Fg(1, 1));
    EXPECT_EQ(1, Bg(1, 1));
    EXPECT_EQ(1, Bg(15, 40));
    EXPECT_EQ(14, Fg(3, 7));
    EXPECT_EQ(4, Bg(3, 7));
    EXPECT_EQ(4, Bg(6, 35));
    EXPECT_EQ(4, Bg(9, 40));
    EXPECT_EQ(4, Bg(2, 4));
    EXPECT_EQ(0, Bg(1, 80));
    EXPECT_EQ(ColorRole::Normal, CurrentColorRole());
}

TEST_F(InfoScreenTest, MonochromeLayoutShadesAroundThePanel) {
    settings.colorDisplay = false;
    settings.versionText = "2.21";
    InfoScreen();
    for (int row : {1, 12, 20, 25}) EXPECT_EQ(Repeat("░", 79) + " ", Row(row)) << "row " << row;
    EXPECT_EQ("░░░█", Row(5, 1, 4));
    EXPECT_EQ("█░░ ", Row(5, 77, 80));
    EXPECT_EQ(7, Fg(1, 1));
    EXPECT_EQ(0, Bg(1, 1));
    EXPECT_EQ(15, Fg(3, 7));
    EXPECT_EQ(0, Bg(3, 7));
    // The version follows settings.versionText. Logo[3] stands on screen row 3 + 3 = 6.
    EXPECT_EQ(Logo[3] + std::string(" V 2.21"), Row(6, 7, 39));
    EXPECT_EQ(ColorRole::Normal, CurrentColorRole());
}

class InfoScreenInEnglish : public test::LanguageScreenTest {};

TEST_F(InfoScreenInEnglish, TheHeadingInTheGermanFrame) {
    const test::ScreenDump german = RunIn(Language::German, [] { InfoScreen(); });
    const test::ScreenDump english = RunIn(Language::English, [] { InfoScreen(); });
    EXPECT_EQ(english.Row(4, 43, 73), "C A L E N D A R   P R O G R A M");
    // Both headings fill the 31 columns 43 to 73, so the cells after them must agree.
    EXPECT_EQ(english.Row(4, 74, 79), german.Row(4, 74, 79));
    EXPECT_TRUE(test::SameFrame(german, english));
}

}  // namespace
}  // namespace zelo
