// The real program on a pseudo-terminal: what a user sees at start, the end question and
// the settings file it leaves behind.
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "pty_terminal.h"

namespace zelo::test {
namespace {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("zelo-e2e-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void StartProgram(const std::vector<std::string>& args = {}, const std::vector<std::string>& env = {}) {
        std::vector<std::string> argv{"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", dir_.string(), ZELO_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        terminal_.Preload("shell$ ");
        ASSERT_TRUE(terminal_.Start(argv, env));
        ASSERT_TRUE(terminal_.WaitForText(14, "Jahreskalender")) << terminal_.Screen();
        terminal_.WaitQuiet();
    }

    std::string ReadFile(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // One key at a time, each once the screen has settled, as a person types.
    void Type(std::initializer_list<std::string_view> keys) {
        for (std::string_view key : keys) {
            terminal_.Send(key);
            terminal_.WaitQuiet(60);
        }
    }

    void EndWithJ() {
        terminal_.Send("\x1b[21~");
        ASSERT_TRUE(terminal_.WaitForText(24, "Programm beenden")) << terminal_.Screen();
        terminal_.Send("j");
        const int status = terminal_.WaitExit();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

    void ExpectTerminalRestored() {
        EXPECT_NE(terminal_.received.find("\x1b[?2004h"), std::string::npos);  // the paste mode was on
        EXPECT_EQ(terminal_.LeftBehind(), "") << terminal_.Screen();
    }

    std::filesystem::path dir_;
    PtyTerminal terminal_;
};

TEST_F(ProgramTest, PastedDateFillsTheFieldAndALongerPasteIsCutAtItsEnd) {
    StartProgram();
    Type({"\x1b[B", "\x1b[B", "\r"});  // Berechnen
    ASSERT_TRUE(terminal_.WaitForText(3, "B E R E C H N E N")) << terminal_.Screen();
    Type({"1"});
    ASSERT_TRUE(terminal_.WaitForText(13, "Datum")) << terminal_.Screen();
    const int bells = terminal_.bells;
    terminal_.Send("\x1b[200~24.12.2026 (Heiligabend)\x1b[201~");
    terminal_.WaitQuiet();
    EXPECT_GT(terminal_.bells, bells);  // the cut is heard
    Type({"\r"});
    ASSERT_TRUE(terminal_.WaitForText(15, "Donnerstag")) << terminal_.Screen();
    EXPECT_NE(terminal_.Row(15).find("24.12.2026"), std::string::npos) << terminal_.Screen();
    EndWithJ();
    ExpectTerminalRestored();
}

TEST_F(ProgramTest, OlderTerminalTypeTakesTheXtermFunctionKeys) {
    std::filesystem::copy_file(std::string(ZELO_SOURCE_DATA) + "/sample/FEIERTAG.DAT", dir_ / "FEIERTAG.DAT");
    StartProgram({}, {"TERM=vt100"});
    Type({"\x1b[B", "\r"});  // Monatskalender
    ASSERT_TRUE(terminal_.WaitForText(3, "M O N A T S K A L E N D E R")) << terminal_.Screen();
    const std::string month = terminal_.Row(7);
    Type({"\x1b[6~"});  // PgDn: the next month
    EXPECT_TRUE(terminal_.WaitFor([&] { return terminal_.Row(7) != month; })) << terminal_.Screen();
    Type({"\x1b[5~"});  // PgUp: back
    EXPECT_TRUE(terminal_.WaitFor([&] { return terminal_.Row(7) == month; })) << terminal_.Screen();
    EndWithJ();
}

TEST_F(ProgramTest, TooSmallTerminalNamesItsSizeAndF10EndsFromTheNotice) {
    StartProgram();
    terminal_.Resize(24, 80);
    ASSERT_TRUE(terminal_.WaitFor([&] { return terminal_.Screen().find("80 × 24") != std::string::npos; }))
        << terminal_.Screen();
    EXPECT_NE(terminal_.Screen().find("F10 oder ESC beendet ZELO"), std::string::npos) << terminal_.Screen();
    terminal_.Send("\x1b[21~");
    // The end question shows in the notice and takes its answer there.
    ASSERT_TRUE(terminal_.WaitFor([&] { return terminal_.Screen().find("Programm beenden") != std::string::npos; }))
        << terminal_.Screen();
    EXPECT_NE(terminal_.Screen().find("80 × 24"), std::string::npos) << terminal_.Screen();
    terminal_.Send("j");
    const int status = terminal_.WaitExit();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(std::filesystem::exists(dir_ / "ZELOPAR.DAT"));
    ExpectTerminalRestored();
}

TEST_F(ProgramTest, TooSmallNoticeInEnglishAndJStillAnswersTheEndQuestion) {
    std::vector<std::string> argv{"/bin/sh",     "-c",        "cd \"$0\" && exec \"$@\"",
                                  dir_.string(), ZELO_BINARY, "/SPRACHE=EN"};
    terminal_.Preload("shell$ ");
    ASSERT_TRUE(terminal_.Start(argv, {}));
    ASSERT_TRUE(terminal_.WaitFor([&] { return terminal_.Row(1).rfind("╔", 0) == 0; })) << terminal_.Screen();
    terminal_.WaitQuiet();
    terminal_.Resize(24, 80);
    ASSERT_TRUE(terminal_.WaitFor([&] { return terminal_.Screen().find("It now has 80 × 24") != std::string::npos; }))
        << terminal_.Screen();
    EXPECT_NE(terminal_.Screen().find("Please enlarge the terminal"), std::string::npos) << terminal_.Screen();
    EXPECT_NE(terminal_.Screen().find("F10 or ESC ends ZELO"), std::string::npos) << terminal_.Screen();
    terminal_.Resize(25, 80);
    terminal_.WaitQuiet();
    terminal_.Send("\x1b[21~");
    terminal_.WaitQuiet();
    terminal_.Send("j");
    const int status = terminal_.WaitExit();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ExpectTerminalRestored();
}

TEST_F(ProgramTest, CtrlBackslashQuitsAndGivesTheTerminalBack) {
    StartProgram();
    terminal_.Send("\x1c");
    const int status = terminal_.WaitExit();
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGQUIT);
    ExpectTerminalRestored();
}

TEST_F(ProgramTest, MainMenuInColoursAndEndWithF10) {
    StartProgram();
    EXPECT_TRUE(terminal_.altScreen);
    EXPECT_EQ(terminal_.CharAt(1, 1), U'╔');
    EXPECT_EQ(terminal_.CharAt(13, 6), U'╔');
    EXPECT_NE(terminal_.Row(17).find("Blattlänge │  70"), std::string::npos) << terminal_.Screen();
    // The highlighted entry: red on cyan.
    EXPECT_EQ(terminal_.Foreground(14, 7), 1);
    EXPECT_EQ(terminal_.Background(14, 7), 6);
    EXPECT_FALSE(terminal_.cursorVisible);

    terminal_.Send("\x1b[B");  // Down moves the bar
    ASSERT_TRUE(terminal_.WaitFor([&] { return terminal_.Background(15, 7) == 6; }));
    EXPECT_NE(terminal_.Background(14, 7), 6);

    terminal_.Send("\x1b[21~");  // F10
    ASSERT_TRUE(terminal_.WaitForText(24, "Programm beenden")) << terminal_.Screen();
    EXPECT_GE(terminal_.bells, 1);
    terminal_.Send("j");
    const int status = terminal_.WaitExit();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(terminal_.altScreen);
    EXPECT_TRUE(terminal_.cursorVisible);

    const std::string file = ReadFile("ZELOPAR.DAT");
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 22);
    EXPECT_EQ(file.substr(file.size() - 9), "\"LPT1:\"\r\n");
}

// The black blanks of the right edge come from the clear where the terminal erases in the
// colours in force (bce), and are sent as cells where it does not: the same screen either way.
TEST_F(ProgramTest, RightEdgeIsBlackWhetherClearedOrSent) {
    for (const char* term : {"xterm-256color", "screen-256color"}) {
        SCOPED_TRACE(term);
        PtyTerminal terminal;
        std::vector<std::string> argv{"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", dir_.string(), ZELO_BINARY};
        ASSERT_TRUE(terminal.Start(argv, {std::string("TERM=") + term}));
        ASSERT_TRUE(terminal.WaitForText(14, "Jahreskalender")) << terminal.Screen();
        terminal.WaitQuiet();
        for (int row = 1; row <= 25; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(terminal.CharAt(row, 80), U' ');
            EXPECT_EQ(terminal.Foreground(row, 80), 0);
            EXPECT_EQ(terminal.Background(row, 80), 0);
        }
        const bool erasesInColour = std::string(term) == "xterm-256color";
        EXPECT_EQ(terminal.received.find("\x1b[30;40m ") == std::string::npos, erasesInColour);
        terminal.Send("\x1b[21~");
        ASSERT_TRUE(terminal.WaitForText(24, "Programm beenden")) << terminal.Screen();
        terminal.Send("j");
        terminal.WaitExit();
    }
}

TEST_F(ProgramTest, MonochromeSwitchOpensTheMonthlyCalendarInTheMonochromeLook) {
    // A holiday file, so the calendar does not first offer one of the shipped files.
    std::ofstream(dir_ / "FEIERTAG.DAT") << "\"ENDE\"\r\n";
    std::vector<std::string> argv{"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", dir_.string(), ZELO_BINARY, "/mono"};
    ASSERT_TRUE(terminal_.Start(argv));
    ASSERT_TRUE(terminal_.WaitForText(2, "ZELO 2.20")) << terminal_.Screen();
    terminal_.Send("\x1b");  // "/MONO" holds "/M": the monthly calendar comes first
    ASSERT_TRUE(terminal_.WaitForText(14, "Jahreskalender")) << terminal_.Screen();
    terminal_.WaitQuiet();
    EXPECT_EQ(terminal_.CharAt(12, 2), U'░');
    EXPECT_EQ(terminal_.Foreground(14, 7), 0);  // selected entry: black on light grey
    EXPECT_EQ(terminal_.Background(14, 7), 7);
    terminal_.Send("\x1b");
    ASSERT_TRUE(terminal_.WaitForText(24, "Programm beenden")) << terminal_.Screen();
    terminal_.Send("n");
    ASSERT_TRUE(terminal_.WaitFor([&] { return terminal_.Row(24).find("Programm") == std::string::npos; }));
    terminal_.Send("\x1b[21~");
    ASSERT_TRUE(terminal_.WaitForText(24, "Programm beenden"));
    terminal_.Send("j");
    const int status = terminal_.WaitExit();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(ProgramTest, ShrinkingTheTerminalInsideAFieldAndTheHelpKeepsEverything) {
    StartProgram();
    // One key at a time, each once the screen has settled, as a person types.
    auto type = [&](std::initializer_list<std::string_view> keys) {
        for (std::string_view key : keys) {
            terminal_.Send(key);
            terminal_.WaitQuiet(60);
        }
    };
    type({"\x1b[B", "\x1b[B", "\r"});  // Berechnen
    ASSERT_TRUE(terminal_.WaitForText(3, "B E R E C H N E N")) << terminal_.Screen();
    type({"1"});
    ASSERT_TRUE(terminal_.WaitForText(13, "Datum")) << terminal_.Screen();
    type({"2", "4", ".", "1", "2"});
    terminal_.Resize(20, 60);
    ASSERT_TRUE(terminal_.WaitFor([&] { return terminal_.Row(1).rfind("Bitte", 0) == 0; })) << terminal_.Screen();
    terminal_.Resize(25, 80);
    ASSERT_TRUE(terminal_.WaitForText(13, "Wochentag")) << terminal_.Screen();
    terminal_.WaitQuiet();
    type({".", "2", "0", "2", "6", "\r"});  // the field goes on with what was typed before
    ASSERT_TRUE(terminal_.WaitForText(15, "24.12.2026")) << terminal_.Screen();
    ASSERT_TRUE(terminal_.WaitForText(15, "Donnerstag")) << terminal_.Screen();

    type({"\x1bOP"});  // F1
    ASSERT_TRUE(terminal_.WaitForText(5, "Hier rechnen Sie")) << terminal_.Screen();
    terminal_.WaitQuiet();
    const std::string help = terminal_.Screen();
    terminal_.Resize(24, 80);
    ASSERT_TRUE(terminal_.WaitFor([&] { return terminal_.Row(1).rfind("Bitte", 0) == 0; })) << terminal_.Screen();
    terminal_.Resize(25, 80);
    ASSERT_TRUE(terminal_.WaitFor([&] { return terminal_.Screen() == help; })) << terminal_.Screen();
    type({"\x1b"});
    ASSERT_TRUE(terminal_.WaitForText(15, "Donnerstag")) << terminal_.Screen();
    terminal_.Send("\x1b[21~");
    ASSERT_TRUE(terminal_.WaitForText(24, "Programm beenden"));
    terminal_.Send("j");
    const int status = terminal_.WaitExit();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(ProgramOptions, UnusableTerminalTypeIsNamedInsteadOfABlankScreen) {
    for (const char* term : {"dumb", "no-such-terminal"}) {
        PtyTerminal terminal;
        ASSERT_TRUE(terminal.Start({ZELO_BINARY}, {std::string("TERM=") + term}));
        const int status = terminal.WaitExit();
        ASSERT_TRUE(WIFEXITED(status)) << term;
        EXPECT_EQ(WEXITSTATUS(status), 1) << term;
        EXPECT_NE(terminal.Screen().find(std::string("Terminaltyp \"") + term + "\""), std::string::npos)
            << terminal.Screen();
        EXPECT_FALSE(terminal.altScreen) << term;
    }
}

// What the program says on standard error when it cannot take the screen over, and the
// exit status.
struct RefusalCase {
    const char* name;
    const char* command;  // run by the shell on the terminal, zelo as "$0"
    const char* message;
    int status;
};

TEST(ProgramOptions, RefusalsNameTheirCause) {
    const RefusalCase cases[] = {
        {"input", "exec \"$0\" </dev/null", "zelo: Die Standardeingabe ist kein Terminal.", 1},
        {"output", "exec \"$0\" >/dev/null", "zelo: Die Standardausgabe ist kein Terminal.", 1},
        {"both", "exec \"$0\" </dev/null >/dev/null", "zelo: Standardeingabe und Standardausgabe sind keine Terminals.",
         1},
        {"TERM unset", "unset TERM; exec \"$0\"", "zelo: Die Umgebungsvariable TERM ist nicht gesetzt", 1},
        {"TERM empty", "TERM= exec \"$0\"", "Zum Beispiel: TERM=xterm-256color zelo", 1},
        // An unknown option is no DOS switch: "/bar" would open the date calculations.
        {"long option", "exec \"$0\" --foo /bar", "zelo: Unbekannte Option \"--foo\". Aufruf: zelo [SCHALTER ...]", 2},
        {"short option", "exec \"$0\" /J -x", "zelo: Unbekannte Option \"-x\". Aufruf: zelo [SCHALTER ...]", 2},
        {"option with a value", "exec \"$0\" --help=mehr", "zelo: Unbekannte Option \"--help=mehr\".", 2},
    };
    for (const RefusalCase& c : cases) {
        PtyTerminal terminal;
        ASSERT_TRUE(terminal.Start({"/bin/sh", "-c", c.command, ZELO_BINARY}));
        const int status = terminal.WaitExit();
        ASSERT_TRUE(WIFEXITED(status)) << c.name;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << c.name;
        EXPECT_FALSE(terminal.altScreen) << c.name;
        std::string shown;  // the rows joined, trailing blanks of each row taken away
        for (int row = 1; row <= 25; ++row) {
            std::string text = terminal.Row(row);
            text.erase(text.find_last_not_of(' ') + 1);
            if (!text.empty()) shown += (shown.empty() ? "" : " ") + text;
        }
        EXPECT_NE(shown.find(c.message), std::string::npos) << c.name << ": " << shown;
    }
}

TEST(ProgramOptions, HelpAndVersionPrintWithoutTheScreen) {
    for (const char* option : {"--help", "--version"}) {
        const std::string command = std::string(ZELO_BINARY) + " " + option + " </dev/null";
        FILE* out = ::popen(command.c_str(), "r");
        ASSERT_NE(out, nullptr);
        std::string text;
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, out)) text.append(buffer, n);
        EXPECT_EQ(::pclose(out), 0);
        EXPECT_EQ(text.find('\x1b'), std::string::npos) << option;
        EXPECT_NE(text.find(std::string(option) == "--help" ? "/HCOPYF" : "2.20"), std::string::npos);
    }
}

}  // namespace
}  // namespace zelo::test
