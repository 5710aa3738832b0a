// The program in an English locale on a pseudo-terminal: the main menu and each of its
// entries, the calendars, a calculation, an editor and a printout in English; a German locale
// and no locale at all give the German screens.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pty_terminal.h"

namespace zelo::test {
namespace {

// LC_ALL empty: LANG decides, as in a session that sets only LANG.
const std::vector<std::string> English = {"LANG=en_US.UTF-8", "LC_ALL="};

class EnglishOnTheTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FaketimeInstalled()) GTEST_SKIP() << "faketime is not installed";
        std::filesystem::copy_file(std::string(ZELO_SOURCE_DATA) + "/sample/FEIERTAG.DAT",
                                   dir_.Path() / "FEIERTAG.DAT");
    }
    void Start(PtyTerminal& terminal, const std::vector<std::string>& env, const std::vector<std::string>& args = {}) {
        ASSERT_TRUE(terminal.Start(InDirAtTime(dir_.Path(), "1993-01-15 12:00:00", ZELO_BINARY, args), env));
    }
    ScratchDir dir_{"zelo-e2e-english"};
    PtyTerminal terminal_;
};

TEST_F(EnglishOnTheTerminal, MainMenuAndCalendars) {
    Start(terminal_, English);
    ASSERT_TRUE(terminal_.WaitForText(14, " Year calendar   ")) << terminal_.Screen();
    terminal_.WaitQuiet();
    EXPECT_NE(terminal_.Row(22).find(" Exit            "), std::string::npos) << terminal_.Screen();
    EXPECT_NE(terminal_.Row(17).find("Page length│"), std::string::npos) << terminal_.Screen();

    terminal_.Send("\r");
    ASSERT_TRUE(terminal_.WaitForText(3, "Y E A R   C A L E N D A R")) << terminal_.Screen();
    terminal_.WaitQuiet();
    EXPECT_NE(terminal_.Row(8).find(" January "), std::string::npos) << terminal_.Screen();
    EXPECT_NE(terminal_.Row(10).find(" Mo Tu We Th Fr Sa Su │"), std::string::npos) << terminal_.Screen();
    EXPECT_NE(terminal_.Row(20).find(" Working days ..................: "), std::string::npos) << terminal_.Screen();
    EXPECT_NE(terminal_.Row(24).find("Back  ESC"), std::string::npos) << terminal_.Screen();
    terminal_.Send("\x1b");
    ASSERT_TRUE(terminal_.WaitForText(14, " Year calendar   ")) << terminal_.Screen();
    terminal_.WaitQuiet();

    terminal_.Send("\x1b[B");
    terminal_.WaitQuiet();
    terminal_.Send("\r");
    ASSERT_TRUE(terminal_.WaitForText(7, "January 1993")) << terminal_.Screen();
    terminal_.WaitQuiet();
    EXPECT_NE(terminal_.Row(3).find("M O N T H   C A L E N D A R"), std::string::npos) << terminal_.Screen();
    EXPECT_NE(terminal_.Row(9).find("║Wk│ Mo Tu We Th Fr Sa Su  ║"), std::string::npos) << terminal_.Screen();
    EXPECT_NE(terminal_.Row(19).find("Working days: 20"), std::string::npos) << terminal_.Screen();
    EXPECT_NE(terminal_.Row(24).find(" Month  ↑↓ "), std::string::npos) << terminal_.Screen();
}

// Every other entry of the main menu, a calculation and an editor: each in English, and back.
TEST_F(EnglishOnTheTerminal, EveryEntryACalculationAndAnEditor) {
    const auto onScreen = [this](std::string_view text) {
        return terminal_.WaitFor([&] { return terminal_.Screen().find(text) != std::string::npos; });
    };
    Start(terminal_, English);
    ASSERT_TRUE(terminal_.WaitForText(14, " Year calendar   ")) << terminal_.Screen();
    terminal_.WaitQuiet();
    const struct {
        int downs;
        const char* shown;
        const char* leave;  // the keys back to the main menu
    } entries[] = {
        {2, "C A L C U L A T E", "\x1b"},
        {3, "V A C A T I O N   P L A N N E R", "\x1b"},
        {4, "is missing: create it in \"File editor\", \"Payments\"", " "},  // no FAELLIG.DAT here
        {5, "F I L E   E D I T O R", "\x1b"},
        {6, "C O N F I G", "\x1b"},
        {7, "Z E L O   -   C A L E N D A R   P R O G R A M", "\x1b"},
        {8, "Quit program  Y   N", "n"},
    };
    for (const auto& entry : entries) {
        for (int i = 0; i < entry.downs; ++i) {
            terminal_.Send("\x1b[B");
            terminal_.WaitQuiet();
        }
        terminal_.Send("\r");
        EXPECT_TRUE(onScreen(entry.shown)) << entry.shown << "\n" << terminal_.Screen();
        terminal_.WaitQuiet();
        terminal_.Send(entry.leave);
        ASSERT_TRUE(terminal_.WaitForText(14, " Year calendar   ")) << entry.shown << "\n" << terminal_.Screen();
        terminal_.WaitQuiet();
        terminal_.Send("\x1b[H");  // Home: the first entry again
        terminal_.WaitQuiet();
    }

    // The weekday of a date.
    for (const char* key : {"\x1b[B", "\x1b[B", "\r", "1"}) {
        terminal_.Send(key);
        terminal_.WaitQuiet();
    }
    ASSERT_TRUE(onScreen("Weekday of a given date")) << terminal_.Screen();
    terminal_.Send("17.11.2027\r");
    EXPECT_TRUE(onScreen("Wednesday")) << terminal_.Screen();
    EXPECT_NE(terminal_.Row(24).find("Back  ESC"), std::string::npos) << terminal_.Screen();
    for (const char* key : {"\x1b", "\x1b"}) {
        terminal_.Send(key);
        terminal_.WaitQuiet();
    }
    ASSERT_TRUE(terminal_.WaitForText(14, " Year calendar   ")) << terminal_.Screen();

    // The holiday editor.
    terminal_.Send("\x1b[H");
    terminal_.WaitQuiet();
    for (int i = 0; i < 5; ++i) {
        terminal_.Send("\x1b[B");
        terminal_.WaitQuiet();
    }
    terminal_.Send("\r");
    ASSERT_TRUE(onScreen("F I L E   E D I T O R")) << terminal_.Screen();
    terminal_.WaitQuiet();
    terminal_.Send("\r");
    ASSERT_TRUE(onScreen("EDIT HOLIDAY FILE")) << terminal_.Screen();
    EXPECT_TRUE(onScreen("Holiday ")) << terminal_.Screen();
    EXPECT_TRUE(onScreen("Delete   DEL")) << terminal_.Screen();
    EXPECT_EQ(terminal_.Screen().find("Feiertag "), std::string::npos) << terminal_.Screen();
}

// de_DE.UTF-8, and no language named at all (a UTF-8 terminal still): the same German first frame.
TEST_F(EnglishOnTheTerminal, GermanLocaleAndNoLocaleGiveTheGermanMenu) {
    Start(terminal_, {"LANG=de_DE.UTF-8", "LC_ALL="});
    ASSERT_TRUE(terminal_.WaitForText(14, " Jahreskalender  ")) << terminal_.Screen();
    terminal_.WaitQuiet();
    PtyTerminal plain;
    Start(plain, {"LANG=", "LC_ALL=", "LC_CTYPE=C.UTF-8"});
    ASSERT_TRUE(plain.WaitForText(14, " Jahreskalender  ")) << plain.Screen();
    plain.WaitQuiet();
    EXPECT_EQ(plain.Screen(), terminal_.Screen());
}

// The monthly printout to the printer port LPT1, a file in the working directory.
TEST_F(EnglishOnTheTerminal, MonthPrintoutWithEnglishHeadings) {
    {
        // The EPSON LX-800 on LPT1, every other setting at its default.
        std::ofstream param(dir_.Path() / "ZELOPAR.DAT", std::ios::binary);
        const char* lines[] = {" 0", " 5", " 1", " 0", " 0", " 9", "EPSON LX-800", "", "", " 0", " 70"};
        for (const char* line : lines) param << '"' << line << "\"\r\n";
        for (int i = 0; i < 10; ++i) param << "\"\"\r\n";
        param << "\"LPT1:\"\r\n";
        std::ofstream(dir_.Path() / "LPT1", std::ios::binary);
    }
    Start(terminal_, English, {"/M"});
    ASSERT_TRUE(terminal_.WaitForText(24, "Print  F7")) << terminal_.Screen();
    terminal_.WaitQuiet();
    terminal_.Send("\x1b[18~");  // F7
    ASSERT_TRUE(terminal_.WaitForText(24, "Draft  F2      Quality  F3      Cancel  ESC")) << terminal_.Screen();
    terminal_.WaitQuiet();
    terminal_.Send("\x1bOQ");  // F2: draft
    ASSERT_TRUE(terminal_.WaitFor(
        [&] {
            std::ifstream in(dir_.Path() / "LPT1", std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), {});
            return !bytes.empty() && bytes.back() == '\x0c';
        },
        10000))
        << terminal_.Screen();
    std::ifstream in(dir_.Path() / "LPT1", std::ios::binary);
    const std::string printed((std::istreambuf_iterator<char>(in)), {});
    // The title stands in large letters; the days in their 20 columns.
    EXPECT_NE(printed.find("\x0f"
                           "Friday 53.Week      Neujahr"),
              std::string::npos);
    EXPECT_NE(printed.find("\x0f"
                           "Monday 1.Week       \x12"),
              std::string::npos);
    EXPECT_NE(printed.find("\x0f"
                           "Wednesday           \x12"),
              std::string::npos);
    EXPECT_EQ(printed.find("Woche"), std::string::npos);
}

}  // namespace
}  // namespace zelo::test
