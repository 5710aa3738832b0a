// Two real instances in one directory, and a kill in the middle of a run: the settings file
// keeps what each run changed, and nothing is left behind or written through a planted link.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "pty_terminal.h"

namespace zelo::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* Down = "\x1b[B";
constexpr const char* Enter = "\r";
constexpr const char* F10 = "\x1b[21~";

class SavesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zelo-e2e-saves-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Start(PtyTerminal& terminal) {
        ASSERT_TRUE(terminal.Start({"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", dir_.string(), ZELO_BINARY}));
        ASSERT_TRUE(terminal.WaitForText(14, "Jahreskalender")) << terminal.Screen();
        terminal.WaitQuiet();
    }
    // One key at a time, each once the screen has settled, as a person types.
    static void Key(PtyTerminal& terminal, const char* key) {
        terminal.Send(key);
        terminal.WaitQuiet(60);
    }
    // Konfigurieren, Papier, 72 lines; back in the configuration menu.
    void Choose72Lines(PtyTerminal& terminal) {
        for (int i = 0; i < 6; ++i) Key(terminal, Down);
        Key(terminal, Enter);
        ASSERT_TRUE(terminal.WaitForText(15, "K O N F I G")) << terminal.Screen();
        Key(terminal, Down);
        Key(terminal, Down);
        Key(terminal, Enter);
        ASSERT_TRUE(terminal.WaitForText(15, "P A P I E R")) << terminal.Screen();
        Key(terminal, Down);
        Key(terminal, Enter);
        ASSERT_TRUE(terminal.WaitForText(17, " 72")) << terminal.Screen();
        terminal.WaitQuiet();
    }
    void End(PtyTerminal& terminal) {
        terminal.Send(F10);
        ASSERT_TRUE(terminal.WaitForText(24, "Programm beenden")) << terminal.Screen();
        terminal.Send("j");
        const int status = terminal.WaitExit();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    std::string Line(int number) const {
        std::ifstream in(dir_ / "ZELOPAR.DAT", std::ios::binary);
        std::string line;
        for (int i = 0; i < number && std::getline(in, line); ++i) {}
        return line;
    }
    int Files() const {
        int n = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++n;
        return n;
    }
    fs::path dir_;
};

TEST_F(SavesTest, TwoInstancesKeepEachOthersSettings) {
    std::ofstream(dir_ / "victim") << "precious";
    fs::create_symlink("victim", dir_ / "ZELOPAR.DAT.tmp~");
    PtyTerminal a, b;
    Start(a);
    Start(b);
    Choose72Lines(a);
    End(b);  // B changed nothing: A's 72 lines stay
    EXPECT_EQ(Line(11), "\" 72\"\r");
    End(a);
    EXPECT_EQ(Line(11), "\" 72\"\r");
    std::ifstream victim(dir_ / "victim");
    std::string content;
    victim >> content;
    EXPECT_EQ(content, "precious");
    EXPECT_EQ(Files(), 3);  // the settings, the victim and its link: no temporary file
}

TEST_F(SavesTest, KilledRunHasSavedItsSettingsAndLeavesNothingBehind) {
    {
        PtyTerminal a;
        Start(a);
        Choose72Lines(a);
        ::kill(a.Pid(), SIGKILL);
        a.WaitExit();
    }
    // What a kill during a save leaves: removed at the next start.
    std::ofstream(dir_ / ".ZELOPAR.DAT.zelo-a1b2c3d4e5f6") << "\" 0\"\r\n";
    PtyTerminal b;
    Start(b);
    EXPECT_NE(b.Row(17).find(" 72"), std::string::npos) << b.Screen();
    EXPECT_EQ(Files(), 1);
    End(b);
}

}  // namespace
}  // namespace zelo::test
