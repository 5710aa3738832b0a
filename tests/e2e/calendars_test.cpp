// The calendars in the real program on a pseudo-terminal, on a fixed date (faketime):
// start switches, the main menu, Ctrl+arrow keys and the shipped holiday file.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pty_terminal.h"

namespace zelo::test {
namespace {

class CalendarsOnTheTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FaketimeInstalled()) GTEST_SKIP() << "faketime is not installed";
        std::filesystem::copy_file(std::string(ZELO_SOURCE_DATA) + "/sample/FEIERTAG.DAT", dir_.path() / "FEIERTAG.DAT");
    }

    void Start(const std::vector<std::string>& args) {
        ASSERT_TRUE(terminal.Start(InDirAtTime(dir_.path(), "1993-01-15 12:00:00", ZELO_BINARY, args)));
    }

    ScratchDir dir_{"zelo-e2e-cal"};
    PtyTerminal terminal;
};

TEST_F(CalendarsOnTheTerminal, YearlyCalendarFromTheStartSwitch) {
    Start({"/J"});
    ASSERT_TRUE(terminal.WaitForText(6, " 1  9  9  3 ")) << terminal.Screen();
    terminal.WaitQuiet();
    EXPECT_NE(terminal.Row(8).find(" März "), std::string::npos) << terminal.Screen();
    EXPECT_NE(terminal.Row(22).find("Quartal   ↑ ↓"), std::string::npos) << terminal.Screen();
    EXPECT_NE(terminal.Row(19).find(":   7 "), std::string::npos) << terminal.Screen();  // Nordrhein-Westfalen
    terminal.Send("\x1b[1;5C");  // Ctrl+Right: a hundred years on
    ASSERT_TRUE(terminal.WaitForText(6, " 2  0  9  3 ")) << terminal.Screen();
    terminal.Send("\x1bOQ");  // F2
    ASSERT_TRUE(terminal.WaitForText(3, "F E I E R T A G E  2093")) << terminal.Screen();
    terminal.Send("x");
    ASSERT_TRUE(terminal.WaitForText(3, "J A H R E S K A L E N D E R")) << terminal.Screen();
    terminal.Send("\x1b");
    ASSERT_TRUE(terminal.WaitForText(14, "Jahreskalender")) << terminal.Screen();
}

TEST_F(CalendarsOnTheTerminal, MonthlyCalendarFromTheMenu) {
    Start({});
    ASSERT_TRUE(terminal.WaitForText(14, "Jahreskalender")) << terminal.Screen();
    terminal.WaitQuiet();
    // One key at a time: the key reader drops keys typed ahead.
    terminal.Send("\x1b[B");
    terminal.WaitQuiet();
    terminal.Send("\r");
    ASSERT_TRUE(terminal.WaitForText(7, "Januar 1993")) << terminal.Screen();
    terminal.WaitQuiet();
    EXPECT_NE(terminal.Row(11).find("01.01. Neujahr"), std::string::npos) << terminal.Screen();
    EXPECT_EQ(terminal.Foreground(11, 30), 1);  // Neujahr in red (ANSI 1) on light grey
    EXPECT_EQ(terminal.Background(11, 30), 7);
    terminal.Send("\x1b[1;5D");  // Ctrl+Left: 1893 is out of range and wraps to 2099
    ASSERT_TRUE(terminal.WaitForText(7, "Januar 2099")) << terminal.Screen();
    terminal.Send("\x1b[A");  // Up
    ASSERT_TRUE(terminal.WaitForText(7, "Dezember 2098")) << terminal.Screen();
}

}  // namespace
}  // namespace zelo::test
