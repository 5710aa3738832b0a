/*
 * Plays scripted keys into the menus and checks the choice they return and the cells they draw.
 * Keys are queued before a menu starts; a menu whose script runs out with no choice made ends as
 * WaitingForKey and stays on the screen, which is how its drawing is examined. Where the screen
 * must come back, a copy saved beforehand is compared with one taken after Esc.
 */
#include "support/screen.h"
#include "ui/toolkit.h"

namespace zelo {
namespace {

using test::ScreenTest;

class MenuTest : public ScreenTest {
protected:
    // Entries count from 1, so slot 0 is a filler and a result of 0 can stand for Esc.
    MenuTexts entries_{"", " Eins ", " Zwei ", " Drei "};
    MenuTexts helps_{"", "1", "Beschreibung", ""};
    int Run(int start) {
        int choice = start;
        SelectFromMenu({.row = 10, .column = 20, .frameSet = FrameDouble}, 3, entries_, helps_, choice);
        return choice;
    }
};

TEST_F(MenuTest, BarWrapsAndRefusesOtherKeys) {
    struct Case {
        int start;
        std::vector<int> keys;
        int result;
    } cases[] = {
        {0, {KeyEnter}, 1},
        {7, {KeyEnter}, 1},
        {1, {KeyUp, KeyEnter}, 3},
        {3, {KeyDown, KeyEnter}, 1},
        {2, {KeyEnd, KeyHome, KeyDown, KeyEnter}, 2},
        {2, {KeyLeft, KeyRight, 'x', KeyEnter}, 2},
        {2, {KeyEsc}, 0},
    };
    for (const auto& c : cases) {
        for (int k : c.keys) Keys().Type(k);
        EXPECT_EQ(Run(c.start), c.result);
    }
    // Summed over the whole table: left, right and x, all from one case.
    EXPECT_EQ(Keys().beeps, 3);
}

TEST_F(MenuTest, RestoresTheScreenAndSetsHelpFromTheBar) {
    for (int row = 1; row <= 25; ++row) WriteAt(row, 1, std::string(80, static_cast<char>('A' + row)));
    const std::string before = SaveScreenRect(1, 1, 25, 80);
    Keys().Type(KeyEsc);
    Run(1);
    EXPECT_EQ(SaveScreenRect(1, 1, 25, 80), before);
    EXPECT_EQ(runState.helpContext, HelpPages::YearlyCalendar);

    // Row 10 and column 20 are those of the first entry; the frame lies one cell outside, so its
    // corner is at 9, 19.
    EXPECT_EQ(RunScreen([&] { Run(1); }, {KeyDown}), WaitingForKey);
    EXPECT_EQ(Row(9, 19, 26), "╔══════╗");
    EXPECT_EQ(Row(11, 19, 26), "║ Zwei ║");
    EXPECT_TRUE(HasRole(11, 20, 25, ColorRole::SelectedEntry));
    EXPECT_TRUE(HasRole(10, 20, 25, ColorRole::MenuEntry));
    // Counted from 0 at column 2: the 12 characters are centred in 77 columns, (77 - 12) / 2 = 32.
    EXPECT_EQ(Row(24, 2, 78).find("Beschreibung"), 32u);
}

TEST_F(MenuTest, TitledMenuJoinsTheTitleBox) {
    MenuTexts titled{"  K O N F I G  ", " Monitor       ", " Drucker       "};
    EXPECT_EQ(RunScreen([&] { TitledMenu(14, 7, 2, titled, {"", "6", "6"}); }, {KeyDown}), WaitingForKey);
    EXPECT_EQ(Row(14, 7, 23), "╔═══════════════╗");
    EXPECT_EQ(Row(15, 7, 23), "║  K O N F I G  ║");
    EXPECT_EQ(Row(16, 7, 23), "╠═══════════════╣");
    EXPECT_EQ(Row(18, 8, 22), " Drucker       ");
    EXPECT_EQ(Row(19, 7, 23), "╚═══════════════╝");
    EXPECT_TRUE(HasRole(15, 8, 22, ColorRole::Accent));

    const std::string before = SaveScreenRect(1, 1, 25, 80);
    Keys().Type(KeyEsc);
    EXPECT_EQ(TitledPopupMenu(3, 30, 2, titled, {"", "", ""}), 0);
    EXPECT_EQ(SaveScreenRect(1, 1, 25, 80), before);
}

TEST_F(MenuTest, RectangleCopiesRoundTrip) {
    WriteAt(3, 3, "xy");
    // Each cell takes two bytes, so two cells make 4.
    std::string copy = SaveScreenRect(3, 3, 3, 4);
    EXPECT_EQ(copy.size(), 4u);
    EXPECT_EQ(copy[0], 'x');
    WriteAt(3, 3, "..");
    copy = RestoreScreenRect(3, 3, 3, 4, copy);
    EXPECT_EQ(copy, "");
    EXPECT_EQ(Row(3, 3, 4), "xy");
}

}  // namespace
}  // namespace zelo
