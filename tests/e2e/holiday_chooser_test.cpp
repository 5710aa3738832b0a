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
        ASSERT_TRUE(terminal_.Start(InDirAtTime(dir_.Path(), "2026-01-15 12:00:00", ZELO_BINARY, args)));
    }
    void Key(std::string_view bytes) {
        terminal_.WaitQuiet();
        terminal_.Send(bytes);
    }
    std::string Shipped(const std::string& code) const {
        return ReadBytes(std::string(ZELO_SOURCE_DATA) + "/holidays/FEIERTAG." + code);
    }

    ScratchDir dir_{"zelo-e2e-land"};
    PtyTerminal terminal_;
};

TEST_F(HolidayChooserOnTheTerminal, MonthlyCalendarOffersTheStatesAndTakesTheChosenOne) {
    Start({"/M"});
    ASSERT_TRUE(terminal_.WaitForText(9, "Feiertage für")) << terminal_.Screen();
    ASSERT_TRUE(terminal_.WaitForText(12, "Österreich")) << terminal_.Screen();
    Key("\r");  // Deutschland
    ASSERT_TRUE(terminal_.WaitForText(9, "Feiertage welches Bundeslandes?")) << terminal_.Screen();
    ASSERT_TRUE(terminal_.WaitForText(18, "Mecklenburg-Vorpommern")) << terminal_.Screen();
    Key("\x1b[B");  // Bayern
    Key("\r");
    ASSERT_TRUE(terminal_.WaitForText(7, "Januar 2026")) << terminal_.Screen();
    ASSERT_TRUE(terminal_.WaitForText(12, "06.01. Hl. Drei Könige")) << terminal_.Screen();
    EXPECT_EQ(ReadBytes(dir_.Path() / "FEIERTAG.DAT"), Shipped("BY"));
    Key("\x1b");
    ASSERT_TRUE(terminal_.WaitForText(14, "Jahreskalender")) << terminal_.Screen();
}

TEST_F(HolidayChooserOnTheTerminal, EscGoesOnWithoutHolidays) {
    Start({"/J"});
    ASSERT_TRUE(terminal_.WaitForText(9, "Feiertage für")) << terminal_.Screen();
    Key("\x1b");
    ASSERT_TRUE(terminal_.WaitForText(6, " 2  0  2  6 ")) << terminal_.Screen();
    ASSERT_TRUE(terminal_.WaitForText(19, "Freitag):   0")) << terminal_.Screen();
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "FEIERTAG.DAT"));
}

TEST_F(HolidayChooserOnTheTerminal, LandSwitchTakesTheFileWithoutAsking) {
    Start({"--land", "CH-GE", "/J"});
    ASSERT_TRUE(terminal_.WaitForText(6, " 2  0  2  6 ")) << terminal_.Screen();
    EXPECT_EQ(ReadBytes(dir_.Path() / "FEIERTAG.DAT"), Shipped("CH-GE"));
    Key("\x1bOQ");  // F2: the year's holidays
    ASSERT_TRUE(terminal_.WaitForText(3, "F E I E R T A G E  2026")) << terminal_.Screen();
    EXPECT_TRUE(terminal_.WaitFor([&] {
        return terminal_.Screen().find("12.12. (Sa) (Escalade)") != std::string::npos;
    })) << terminal_.Screen();
}

TEST_F(HolidayChooserOnTheTerminal, UnknownLandIsRefusedBeforeTheScreen) {
    Start({"/LAND=XY"});
    const int status = terminal_.WaitExit();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    EXPECT_NE(terminal_.Screen().find("Unbekanntes Land \"XY\""), std::string::npos) << terminal_.Screen();
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "FEIERTAG.DAT"));
}

}  // namespace
}  // namespace zelo::test
