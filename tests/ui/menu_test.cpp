#include "support/screen.h"
#include "ui/toolkit.h"

namespace zelo {
namespace {

using test::ScreenTest;

class MenuTest : public ScreenTest {
protected:
    MenuTexts entries{"", " Eins ", " Zwei ", " Drei "};
    MenuTexts helps{"", "1", "Beschreibung", ""};
    int Run(int start) {
        int choice = start;
        SelectFromMenu({.row = 10, .column = 20, .frameSet = FrameDouble}, 3, entries, helps, choice);
        return choice;
    }
};

TEST_F(MenuTest, BarWrapsAndRefusesOtherKeys) {
    struct Case {
        int start;
        std::vector<int> keys;
        int result;
    } cases[] = {
        {0, {kKeyEnter}, 1},
        {7, {kKeyEnter}, 1},
        {1, {kKeyUp, kKeyEnter}, 3},
        {3, {kKeyDown, kKeyEnter}, 1},
        {2, {kKeyEnd, kKeyHome, kKeyDown, kKeyEnter}, 2},
        {2, {kKeyLeft, kKeyRight, 'x', kKeyEnter}, 2},
        {2, {kKeyEsc}, 0},
    };
    for (const auto& c : cases) {
        for (int k : c.keys) keys().Type(k);
        EXPECT_EQ(Run(c.start), c.result);
    }
    EXPECT_EQ(keys().beeps, 3);
}

TEST_F(MenuTest, RestoresTheScreenAndSetsHelpFromTheBar) {
    for (int row = 1; row <= 25; ++row) WriteAt(row, 1, std::string(80, static_cast<char>('A' + row)));
    const std::string before = SaveScreenRect(1, 1, 25, 80);
    keys().Type(kKeyEsc);
    Run(1);
    EXPECT_EQ(SaveScreenRect(1, 1, 25, 80), before);
    EXPECT_EQ(runState.HelpContext, HelpPages::YearlyCalendar);

    EXPECT_EQ(RunScreen([&] { Run(1); }, {kKeyDown}), WaitingForKey);
    EXPECT_EQ(Row(9, 19, 26), "╔══════╗");
    EXPECT_EQ(Row(11, 19, 26), "║ Zwei ║");
    EXPECT_TRUE(HasRole(11, 20, 25, ColorRole::SelectedEntry));
    EXPECT_TRUE(HasRole(10, 20, 25, ColorRole::MenuEntry));
    EXPECT_EQ(Row(24, 2, 78).find("Beschreibung"), 32u);
}

TEST_F(MenuTest, TitledMenuJoinsTheTitleBox) {
    MenuTexts titled{"  K O N F I G  ", " Monitor       ", " Drucker       "};
    EXPECT_EQ(RunScreen([&] { TitledMenu(14, 7, 2, titled, {"", "6", "6"}); }, {kKeyDown}), WaitingForKey);
    EXPECT_EQ(Row(14, 7, 23), "╔═══════════════╗");
    EXPECT_EQ(Row(15, 7, 23), "║  K O N F I G  ║");
    EXPECT_EQ(Row(16, 7, 23), "╠═══════════════╣");
    EXPECT_EQ(Row(18, 8, 22), " Drucker       ");
    EXPECT_EQ(Row(19, 7, 23), "╚═══════════════╝");
    EXPECT_TRUE(HasRole(15, 8, 22, ColorRole::Accent));

    const std::string before = SaveScreenRect(1, 1, 25, 80);
    keys().Type(kKeyEsc);
    EXPECT_EQ(TitledPopupMenu(3, 30, 2, titled, {"", "", ""}), 0);
    EXPECT_EQ(SaveScreenRect(1, 1, 25, 80), before);
}

TEST_F(MenuTest, RectangleCopiesRoundTrip) {
    WriteAt(3, 3, "xy");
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
