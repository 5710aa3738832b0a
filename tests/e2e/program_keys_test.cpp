// The real program on a pseudo-terminal, with keys as a terminal delivers them: several in
// one read, the keypad in application mode, Ctrl+C, ESC where the terminal takes F10.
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

class ProgramKeys : public ::testing::Test {
protected:
    void StartProgram(const std::vector<std::string>& env = {}) {
        terminal_.Preload("shell$ ");
        ASSERT_TRUE(
            terminal_.Start({"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", dir_.Path().string(), ZELO_BINARY}, env));
        ASSERT_TRUE(terminal_.WaitForText(14, "Jahreskalender")) << terminal_.Screen();
        terminal_.WaitQuiet();
    }
    // One key, once the screen has settled.
    void Key(std::string_view bytes) {
        terminal_.WaitQuiet(60);
        terminal_.Send(bytes);
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir_.Path() / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void ExpectEndedWell() {
        const int status = terminal_.WaitExit();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(terminal_.LeftBehind(), "") << terminal_.Screen();
    }

    ScratchDir dir_{"zelo-e2e-keys"};
    PtyTerminal terminal_;
};

class KeysTogether : public ProgramKeys, public ::testing::WithParamInterface<const char*> {};

// Keys that arrive in one read all count, in order: three Downs move three entries, and a
// date with the keypad's minus and Enter, typed over a slow link, gives the right result.
TEST_P(KeysTogether, EveryKeyCountsInOrder) {
    StartProgram({std::string("TERM=") + GetParam()});
    terminal_.Send("\x1b[B\x1b[B\x1b[B");
    EXPECT_TRUE(terminal_.WaitFor([&] { return terminal_.Background(17, 7) == 6; })) << terminal_.Screen();
    terminal_.Send("\x1b[A\r3");  // Berechnen, then its third calculation
    ASSERT_TRUE(terminal_.WaitForText(9, "Neues Datum aus Datum")) << terminal_.Screen();
    terminal_.Send("24.12.2027\x1bOM\x1bOm10\x1bOM");
    EXPECT_TRUE(terminal_.WaitFor([&] { return terminal_.Row(15).find("14.12.2027") != std::string::npos; }))
        << terminal_.Screen();
    EXPECT_NE(terminal_.Row(15).find("-10"), std::string::npos) << terminal_.Row(15);
    Key("\x1b");
    ASSERT_TRUE(terminal_.WaitForText(24, "Hauptmen")) << terminal_.Screen();
    Key("\x1b");
    Key("\x1b");
    ASSERT_TRUE(terminal_.WaitForText(24, "Programm beenden")) << terminal_.Screen();
    Key("j");
    ExpectEndedWell();
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeysTogether, ::testing::Values("xterm-256color", "screen"),
                         [](const auto& info) { return std::string(info.param) == "screen" ? "Screen" : "Xterm"; });

// Ctrl+C asks the end question as F10 does, with the editor's offer to save its changes.
TEST_F(ProgramKeys, CtrlCInAnEditorOffersToSaveItsChanges) {
    StartProgram();
    for (int i = 0; i < 5; ++i) Key("\x1b[B");
    Key("\r");  // Dateieditor
    ASSERT_TRUE(terminal_.WaitForText(17, "Feiertage")) << terminal_.Screen();
    Key("\r");
    Key("\x1b");  // no file yet: an empty table
    Key("x");     // opens the first rule
    for (const char* field : {"Neujahr", "F", "1", "1"}) {
        Key(field);
        Key("\r");
    }
    Key("\x03");
    ASSERT_TRUE(terminal_.WaitForText(24, "nderungen an FEIERTAG.DAT speichern")) << terminal_.Screen();
    Key("j");
    ExpectEndedWell();
    EXPECT_NE(Read("FEIERTAG.DAT").find("Neujahr"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "ZELOPAR.DAT"));
}

// Where the terminal takes F10 for its menu, ESC ends from the too-small notice.
TEST_F(ProgramKeys, EscEndsFromTheTooSmallNotice) {
    StartProgram();
    terminal_.Resize(24, 80);
    ASSERT_TRUE(terminal_.WaitFor([&] {
        return terminal_.Screen().find("F10 oder ESC beendet ZELO") != std::string::npos;
    })) << terminal_.Screen();
    Key("\x1b");
    ASSERT_TRUE(terminal_.WaitFor([&] { return terminal_.Screen().find("Programm beenden") != std::string::npos; }))
        << terminal_.Screen();
    Key("j");
    ExpectEndedWell();
    EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "ZELOPAR.DAT"));
}

}  // namespace
}  // namespace zelo::test
