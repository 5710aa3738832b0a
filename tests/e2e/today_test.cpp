// Today marked in the calendars of the real program, on a fixed clock (faketime) that runs
// over midnight, in colour and on a monochrome terminal.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pty_terminal.h"

namespace zelo::test {
namespace {

class TodayOnTheTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FaketimeInstalled()) GTEST_SKIP() << "faketime is not installed";
        std::filesystem::copy_file(std::string(ZELO_SOURCE_DATA) + "/holidays/FEIERTAG.BY",
                                   dir_.Path() / "FEIERTAG.DAT");
    }
    void Start(const std::string& now, const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
        ASSERT_TRUE(terminal_.Start(InDirAtTime(dir_.Path(), now, ZELO_BINARY, args), env));
    }
    // Palette colours of a cell as "fg/bg" (ANSI numbers).
    std::string Colours(int row, int col) const {
        return std::to_string(terminal_.Foreground(row, col)) + "/" + std::to_string(terminal_.Background(row, col));
    }

    ScratchDir dir_{"zelo-e2e-today"};
    PtyTerminal terminal_;
};

TEST_F(TodayOnTheTerminal, MarkAndTitleDateMoveOnAtMidnight) {
    Start("2026-12-24 23:59:57", {"/M"});
    ASSERT_TRUE(terminal_.WaitForText(7, "Dezember 2026")) << terminal_.Screen();
    ASSERT_TRUE(terminal_.WaitForText(2, "24.12.2026")) << terminal_.Screen();
    terminal_.WaitQuiet();
    EXPECT_EQ(Colours(14, 26), "15/4");  // Thursday 24th: white on blue (ANSI 4)
    EXPECT_EQ(Colours(14, 29), "1/7");   // Christmas Day: red on light grey, not yet today
    ASSERT_TRUE(terminal_.WaitForText(2, "25.12.2026", 20000)) << terminal_.Screen();
    ASSERT_TRUE(terminal_.WaitFor([&] { return Colours(14, 29) == "15/1"; })) << Colours(14, 29);  // white on red
    EXPECT_EQ(Colours(14, 26), "0/7");
    EXPECT_NE(terminal_.Row(14).find("21 22 23 24 25 26 27"), std::string::npos) << terminal_.Screen();
}

TEST_F(TodayOnTheTerminal, MonochromeTerminalUnderlinesToday) {
    Start("2026-12-27 12:00:00", {"/J"}, {"TERM=vt100"});
    ASSERT_TRUE(terminal_.WaitForText(6, " 2  0  2  6 ")) << terminal_.Screen();
    terminal_.WaitQuiet();
    // Sunday 27th in the fourth quarter: a highlighted day, so inverse as well.
    const VTermScreenCell today = terminal_.Cell(14, 72);
    EXPECT_EQ(terminal_.CharAt(14, 72), U'2');
    EXPECT_TRUE(today.attrs.underline);
    EXPECT_TRUE(today.attrs.reverse);
    EXPECT_TRUE(today.attrs.bold);
    const VTermScreenCell wednesday = terminal_.Cell(14, 60);
    EXPECT_EQ(terminal_.CharAt(14, 60), U'2');
    EXPECT_FALSE(wednesday.attrs.underline);
    EXPECT_FALSE(wednesday.attrs.reverse);
    EXPECT_TRUE(terminal_.Cell(14, 69).attrs.reverse);  // the 26th, a holiday
    EXPECT_FALSE(terminal_.Cell(14, 69).attrs.underline);
}

}  // namespace
}  // namespace zelo::test
