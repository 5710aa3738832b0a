// A terminal larger than 80 x 25 shows the screen centred in the frame's background colour;
// the mouse chooses menu entries, presses key bar keys and picks a day of the monthly
// calendar for the date calculations; /MAUS=0 turns it off.
#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pty_terminal.h"

namespace zelo::test {
namespace {

class LargeTerminalAndMouse : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FaketimeInstalled()) GTEST_SKIP() << "faketime is not installed";
        std::filesystem::copy_file(std::string(ZELO_SOURCE_DATA) + "/holidays/FEIERTAG.BY",
                                   dir_.Path() / "FEIERTAG.DAT");
    }
    void Start(PtyTerminal& terminal, const std::vector<std::string>& args) {
        ASSERT_TRUE(terminal.Start(InDirAtTime(dir_.Path(), "2026-12-10 12:00:00", ZELO_BINARY, args)));
    }
    // A left click at a terminal position, as xterm reports it (SGR mode): press, release.
    static void Click(PtyTerminal& terminal, int row, int col) {
        terminal.WaitQuiet();
        const std::string at = std::to_string(col) + ";" + std::to_string(row);
        terminal.Send("\x1b[<0;" + at + "M\x1b[<0;" + at + "m");
    }

    ScratchDir dir_{"zelo-e2e-mouse"};
};

TEST_F(LargeTerminalAndMouse, ScreenStandsCentredAndFollowsResizing) {
    PtyTerminal terminal(30, 100);
    Start(terminal, {"/M"});
    // Rows 3..27 and columns 11..90 hold the screen.
    ASSERT_TRUE(terminal.WaitForText(5, "M O N A T S K A L E N D E R")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitForText(9, "Dezember 2026")) << terminal.Screen();
    terminal.WaitQuiet();
    EXPECT_EQ(terminal.CharAt(3, 11), U'╔');
    EXPECT_EQ(terminal.CharAt(27, 89), U'╝');
    EXPECT_EQ(terminal.CharAt(4, 13), U'Z');
    for (auto [row, col] : {std::pair{1, 1}, {2, 50}, {15, 5}, {15, 95}, {30, 100}, {28, 11}})
        EXPECT_EQ(terminal.Background(row, col), 4) << row << "," << col;  // the frame's blue
    terminal.Send("\x1b[B");                                               // keys as before
    ASSERT_TRUE(terminal.WaitForText(9, "Januar 2027")) << terminal.Screen();

    terminal.Resize(25, 80);
    ASSERT_TRUE(terminal.WaitFor([&] { return terminal.CharAt(1, 1) == U'╔'; })) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitForText(7, "Januar 2027")) << terminal.Screen();
    terminal.Resize(40, 120);
    ASSERT_TRUE(terminal.WaitFor([&] { return terminal.CharAt(8, 21) == U'╔'; })) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitForText(14, "Januar 2027")) << terminal.Screen();
    EXPECT_EQ(terminal.Background(40, 1), 4);
}

TEST_F(LargeTerminalAndMouse, ClicksChooseMenuEntriesKeysAndADay) {
    PtyTerminal terminal(27, 84);  // the screen from row 2, column 3
    Start(terminal, {});
    ASSERT_TRUE(terminal.WaitForText(16, "Monatskalender")) << terminal.Screen();
    Click(terminal, 16, 12);  // " Monatskalender " in the main menu (screen row 15)
    ASSERT_TRUE(terminal.WaitForText(8, "Dezember 2026")) << terminal.Screen();
    Click(terminal, 15, 31);  // Friday 25th (row 14, column 29 of the screen)
    ASSERT_TRUE(terminal.WaitForText(25, "25.12.2026 für \"Berechnen\" übernommen")) << terminal.Screen();
    const std::string bar = terminal.Row(25);
    EXPECT_NE(bar.find("25.12.2026"), std::string::npos);
    terminal.Send("x");  // any key takes the note away and is no key of the calendar
    ASSERT_TRUE(terminal.WaitFor([&] { return terminal.Row(25).find("ESC") != std::string::npos; }))
        << terminal.Screen();
    // ESC on the key bar: back to the main menu, then "Berechnen", calculation 2.
    const std::string keys = terminal.Row(25);
    const auto escAt = keys.rfind("ESC");
    ASSERT_NE(escAt, std::string::npos);
    // Columns count characters, the row text bytes: "↑↓ ü" take more than one byte each.
    int column = 1;
    for (std::size_t i = 0; i < escAt; ++i) column += (static_cast<unsigned char>(keys[i]) & 0xC0) != 0x80;
    Click(terminal, 25, column);
    ASSERT_TRUE(terminal.WaitForText(15, "Jahreskalender")) << terminal.Screen();
    Click(terminal, 17, 12);  // " Berechnen "
    ASSERT_TRUE(terminal.WaitForText(11, "Anzahl Tage zwischen Daten")) << terminal.Screen();
    Click(terminal, 11, 30);
    ASSERT_TRUE(terminal.WaitForText(16, "25.12.2026")) << terminal.Screen();
}

TEST_F(LargeTerminalAndMouse, MouseReportingEndsWithTheProgramAlsoOnASignal) {
    for (int signal : {0, SIGTERM}) {
        PtyTerminal terminal;
        // Without faketime: a wrapper killed by the signal would leave its semaphore behind.
        const std::vector<std::string> argv{"/bin/sh", "-c", "cd \"$0\" && exec \"$1\"", dir_.Path().string(),
                                            ZELO_BINARY};
        ASSERT_TRUE(terminal.Start(argv));
        ASSERT_TRUE(terminal.WaitForText(14, "Jahreskalender")) << terminal.Screen();
        // "\x1b[?1006;1000h" from the description: clicks reported, in the SGR form.
        const auto on = terminal.received.rfind("1000h");
        ASSERT_NE(on, std::string::npos) << signal;
        if (signal == 0) {
            terminal.Send("\x1b[21~");  // F10
            ASSERT_TRUE(terminal.WaitForText(24, "Programm beenden"));
            terminal.Send("j");
        } else {
            ::kill(terminal.Pid(), signal);
        }
        terminal.WaitExit();
        EXPECT_NE(terminal.received.find("1000l", on), std::string::npos) << signal;
    }
}

TEST_F(LargeTerminalAndMouse, Maus0LeavesClicksAlone) {
    PtyTerminal terminal;
    Start(terminal, {"/MAUS=0"});
    ASSERT_TRUE(terminal.WaitForText(14, "Jahreskalender")) << terminal.Screen();
    EXPECT_EQ(terminal.received.find("1000h"), std::string::npos);  // no mouse reporting asked for
    Click(terminal, 15, 10);
    terminal.WaitQuiet(300);
    EXPECT_EQ(terminal.Row(3).find("M O N A T S K A L E N D E R"), std::string::npos) << terminal.Screen();
    terminal.Send("\x1b[B");  // the keyboard as ever
    terminal.WaitQuiet();
    terminal.Send("\r");
    ASSERT_TRUE(terminal.WaitForText(7, "Dezember 2026")) << terminal.Screen();
}

}  // namespace
}  // namespace zelo::test
