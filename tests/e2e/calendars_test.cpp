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
        std::filesystem::copy_file(std::string(ZELO_SOURCE_DATA) + "/sample/FEIERTAG.DAT",
                                   dir_.Path() / "FEIERTAG.DAT");
    }

    void Start(const std::vector<std::string>& args) {
        ASSERT_TRUE(terminal_.Start(InDirAtTime(dir_.Path(), "1993-01-15 12:00:00", ZELO_BINARY, args)));
    }

    ScratchDir dir_{"zelo-e2e-cal"};
    PtyTerminal terminal_;
};

TEST_F(CalendarsOnTheTerminal, YearlyCalendarFromTheStartSwitch) {
    Start({"/J"});
    ASSERT_TRUE(terminal_.WaitForText(6, " 1  9  9  3 ")) << terminal_.Screen();
    terminal_.WaitQuiet();
    EXPECT_NE(terminal_.Row(8).find(" März "), std::string::npos) << terminal_.Screen();
    EXPECT_NE(terminal_.Row(22).find("Quartal   ↑ ↓"), std::string::npos) << terminal_.Screen();
    // Nordrhein-Westfalen, with the Buß- und Bettag, a day off until 1994
    EXPECT_NE(terminal_.Row(19).find(":   8 "), std::string::npos) << terminal_.Screen();
    terminal_.Send("\x1b[1;5C");  // Ctrl+Right: a hundred years on
    ASSERT_TRUE(terminal_.WaitForText(6, " 2  0  9  3 ")) << terminal_.Screen();
    terminal_.Send("\x1bOQ");  // F2
    ASSERT_TRUE(terminal_.WaitForText(3, "F E I E R T A G E  2093")) << terminal_.Screen();
    terminal_.Send("x");
    ASSERT_TRUE(terminal_.WaitForText(3, "J A H R E S K A L E N D E R")) << terminal_.Screen();
    terminal_.Send("\x1b");
    ASSERT_TRUE(terminal_.WaitForText(14, "Jahreskalender")) << terminal_.Screen();
}

TEST_F(CalendarsOnTheTerminal, MonthlyCalendarFromTheMenu) {
    Start({});
    ASSERT_TRUE(terminal_.WaitForText(14, "Jahreskalender")) << terminal_.Screen();
    terminal_.WaitQuiet();
    // One key at a time, each once the screen has settled, as a person types.
    terminal_.Send("\x1b[B");
    terminal_.WaitQuiet();
    terminal_.Send("\r");
    ASSERT_TRUE(terminal_.WaitForText(7, "Januar 1993")) << terminal_.Screen();
    terminal_.WaitQuiet();
    EXPECT_NE(terminal_.Row(11).find("01.01. Neujahr"), std::string::npos) << terminal_.Screen();
    EXPECT_EQ(terminal_.Foreground(11, 30), 1);  // Neujahr in red (ANSI 1) on light grey
    EXPECT_EQ(terminal_.Background(11, 30), 7);
    terminal_.Send("\x1b[1;5D");  // Ctrl+Left: 1893 is out of range and wraps to 2099
    ASSERT_TRUE(terminal_.WaitForText(7, "Januar 2099")) << terminal_.Screen();
    terminal_.Send("\x1b[A");  // Up
    ASSERT_TRUE(terminal_.WaitForText(7, "Dezember 2098")) << terminal_.Screen();
}

}  // namespace
}  // namespace zelo::test
