// The screen test helpers themselves: how a run ended, and colour roles by name.
#include "support/screen.h"
#include "ui/toolkit.h"

namespace zelo {
namespace {

using test::ScreenTest;

TEST_F(ScreenTest, RunScreenTellsReturnedFromWaiting) {
    std::string got;
    const auto screen = [&] {
        for (int key = GetKey(); key != KeyEnter; key = GetKey()) got += static_cast<char>(key);
    };
    EXPECT_EQ(RunScreen(screen, {"ab", 'c', KeyEnter}), Returned);
    EXPECT_EQ(got, "abc");
    got.clear();
    // With no Enter in the script the loop asks for a third key; RunScreen then ends the run as
    // WaitingForKey, and what was collected in got stays.
    EXPECT_EQ(RunScreen(screen, {"xy"}), WaitingForKey);
    EXPECT_EQ(got, "xy");
    EXPECT_TRUE(Keys().ScriptEmpty());
}

TEST_F(ScreenTest, HasRoleNamesTheRoleAndTheCellThatDiffers) {
    SetColorRole(ColorRole::Field);
    WriteAt(5, 10, "abc");
    SetColorRole(ColorRole::Normal);
    // Only column 12 changes its role, so columns 10 to 11 still pass, while 10 to 12 must name
    // the cell and both colour pairs.
    WriteAt(5, 12, "c");
    EXPECT_TRUE(HasRole(5, 10, 11, ColorRole::Field));
    const ::testing::AssertionResult wrong = HasRole(5, 10, 12, ColorRole::Field);
    EXPECT_FALSE(wrong);
    EXPECT_STREQ(wrong.message(), "row 5, column 12 shows 14 on 1, Field is 0 on 7");
    // The monochrome table on a monochrome display.
    settings.colorDisplay = false;
    // The settings change before the role is set, so that the cell is drawn with the monochrome
    // colours.
    settings.videoAdapter = 2;
    SetColorRole(ColorRole::Message);
    WriteAt(1, 1, "m");
    EXPECT_TRUE(HasRole(1, 1, ColorRole::Message));
    EXPECT_EQ(Fg(1, 1), 15);
}

}  // namespace
}  // namespace zelo
