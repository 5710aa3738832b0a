// Two real instances in one directory, and a kill in the middle of a run: the settings file
// keeps what each run changed, and nothing is left behind or written through a planted link.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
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

// ZELOPAR.DAT without read permission at start: whichever way the run ends from the dialog
// that says so, the file stays as it was (root reads anything, so the run is another user's).
TEST_F(SavesTest, UnreadSettingsFileSurvivesEveryWayToTheEnd) {
    const std::string stored = "\" 0\"\r\n\" 5\"\r\n\" 1\"\r\n";
    struct Way {
        const char* what;
        std::function<void(PtyTerminal&)> end;
        int status;  // the wait status
    } ways[] = {
        {"F10",
         [](PtyTerminal& t) {
             t.Send(F10);
             ASSERT_TRUE(t.WaitForText(24, "Programm beenden")) << t.Screen();
             t.Send("j");
             ASSERT_TRUE(t.WaitForText(24, "nicht gelesen")) << t.Screen();
             t.Send("n");
         },
         0},
        {"SIGTERM", [](PtyTerminal& t) { ::kill(t.Pid(), SIGTERM); }, 128 + SIGTERM},
        {"SIGHUP", [](PtyTerminal& t) { ::kill(t.Pid(), SIGHUP); }, 128 + SIGHUP},
    };
    const bool root = ::geteuid() == 0;
    constexpr uid_t Nobody = 65534;
    if (root) fs::permissions(dir_, fs::perms::all);
    for (const Way& way : ways) {
        const fs::path file = dir_ / "ZELOPAR.DAT";
        { std::ofstream(file, std::ios::binary) << stored; }
        if (root) {
            ASSERT_EQ(::chown(file.c_str(), Nobody, Nobody), 0);
        }
        ::chmod(file.c_str(), 0200);
        std::vector<std::string> argv = {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", dir_.string()};
        if (root) argv.insert(argv.end(), {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
        argv.push_back(ZELO_BINARY);
        PtyTerminal terminal;
        ASSERT_TRUE(terminal.Start(argv, {"HOME=/tmp"}));
        ASSERT_TRUE(terminal.WaitForText(24, "ZELOPAR.DAT : keine Leseberechtigung")) << way.what << terminal.Screen();
        terminal.WaitQuiet();
        way.end(terminal);
        const int status = terminal.WaitExit();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == way.status) << way.what << " " << status;
        ::chmod(file.c_str(), 0600);
        std::ifstream in(file, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        EXPECT_EQ(content.str(), stored) << way.what;
    }
}

}  // namespace
}  // namespace zelo::test
