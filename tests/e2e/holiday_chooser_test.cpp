// A new working directory on the real program: the calendar offers the shipped holiday
// files, and --land takes one without asking.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pty_terminal.h"

namespace zelo::test {
namespace {

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class HolidayChooserOnTheTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FaketimeInstalled()) GTEST_SKIP() << "faketime is not installed";
    }
    void Start(const std::vector<std::string>& args) {
        ASSERT_TRUE(terminal.Start(InDirAtTime(dir_.path(), "2026-01-15 12:00:00", ZELO_BINARY, args)));
    }
    void Key(std::string_view bytes) {
        terminal.WaitQuiet();
        terminal.Send(bytes);
    }
    std::string Shipped(const std::string& code) const {
        return ReadBytes(std::string(ZELO_SOURCE_DATA) + "/holidays/FEIERTAG." + code);
    }

    ScratchDir dir_{"zelo-e2e-land"};
    PtyTerminal terminal;
};

TEST_F(HolidayChooserOnTheTerminal, MonthlyCalendarOffersTheStatesAndTakesTheChosenOne) {
    Start({"/M"});
    ASSERT_TRUE(terminal.WaitForText(9, "Feiertage für")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitForText(12, "Österreich")) << terminal.Screen();
    Key("\r");  // Deutschland
    ASSERT_TRUE(terminal.WaitForText(9, "Feiertage welches Bundeslandes?")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitForText(18, "Mecklenburg-Vorpommern")) << terminal.Screen();
    Key("\x1b[B");  // Bayern
    Key("\r");
    ASSERT_TRUE(terminal.WaitForText(7, "Januar 2026")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitForText(12, "06.01. Hl. Drei Könige")) << terminal.Screen();
    EXPECT_EQ(ReadBytes(dir_.path() / "FEIERTAG.DAT"), Shipped("BY"));
    Key("\x1b");
    ASSERT_TRUE(terminal.WaitForText(14, "Jahreskalender")) << terminal.Screen();
}

TEST_F(HolidayChooserOnTheTerminal, EscGoesOnWithoutHolidays) {
    Start({"/J"});
    ASSERT_TRUE(terminal.WaitForText(9, "Feiertage für")) << terminal.Screen();
    Key("\x1b");
    ASSERT_TRUE(terminal.WaitForText(6, " 2  0  2  6 ")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitForText(19, "Freitag):   0")) << terminal.Screen();
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "FEIERTAG.DAT"));
}

TEST_F(HolidayChooserOnTheTerminal, LandSwitchTakesTheFileWithoutAsking) {
    Start({"--land", "CH-GE", "/J"});
    ASSERT_TRUE(terminal.WaitForText(6, " 2  0  2  6 ")) << terminal.Screen();
    EXPECT_EQ(ReadBytes(dir_.path() / "FEIERTAG.DAT"), Shipped("CH-GE"));
    Key("\x1bOQ");  // F2: the year's holidays
    ASSERT_TRUE(terminal.WaitForText(3, "F E I E R T A G E  2026")) << terminal.Screen();
    EXPECT_TRUE(terminal.WaitFor([&] { return terminal.Screen().find("12.12. (Sa) Escalade") != std::string::npos; }))
        << terminal.Screen();
}

TEST_F(HolidayChooserOnTheTerminal, UnknownLandIsRefusedBeforeTheScreen) {
    Start({"/LAND=XY"});
    const int status = terminal.WaitExit();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    EXPECT_NE(terminal.Screen().find("Unbekanntes Land \"XY\""), std::string::npos) << terminal.Screen();
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "FEIERTAG.DAT"));
}

}  // namespace
}  // namespace zelo::test
