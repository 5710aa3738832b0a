// Two runs of the real program in one directory edit the same holiday file: the second
// save notices the first and never undoes it without asking.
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

namespace fs = std::filesystem;

const std::string Rules =
    "\"Neujahr           \",\"F\",\"1\",\" 1\"\r\n\"Ostermontag       \",\"O\",\"1\",\"MO\"\r\n\"ENDE\"\r\n";

class TwoRuns : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zelo-e2e-two-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "FEIERTAG.DAT", std::ios::binary) << Rules;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Starts a run and opens its holiday file editor.
    void OpenHolidayEditor(PtyTerminal& run) {
        ASSERT_TRUE(run.Start({"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", dir_.string(), ZELO_BINARY}));
        ASSERT_TRUE(run.WaitForText(14, "Jahreskalender")) << run.Screen();
        for (int i = 0; i < 5; ++i) Key(run, "\x1b[B");
        Key(run, "\r");  // " Dateieditor     "
        ASSERT_TRUE(run.WaitForText(17, "Feiertage")) << run.Screen();
        Key(run, "\r");
        ASSERT_TRUE(run.WaitForText(3, "FEIERTAGSDATEI BEARBEITEN")) << run.Screen();
        ASSERT_TRUE(run.WaitForText(20, "Satz:1■2■")) << run.Screen();
    }
    static void Key(PtyTerminal& run, std::string_view bytes) {
        run.WaitQuiet();
        run.Send(bytes);
    }
    // One key at a time, each once the screen has settled, as a person types.
    static void Type(PtyTerminal& run, std::string_view text) {
        for (char c : text) Key(run, std::string(1, c));
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir_;
};

TEST_F(TwoRuns, TheSecondSaveOfOneFileAsksAndKeepsTheFirst) {
    PtyTerminal a, b;
    OpenHolidayEditor(a);
    Key(a, "\x1b[3~");  // A deletes Neujahr, not yet saved
    Key(a, "j");
    ASSERT_TRUE(a.WaitForText(20, "Satz:1■1■")) << a.Screen();

    OpenHolidayEditor(b);  // B adds a rule and saves it
    Key(b, "\x1bOQ");
    for (const char* field : {"Silvester", "f", "31", "12"}) {
        Type(b, field);
        Key(b, "\r");
    }
    ASSERT_TRUE(b.WaitForText(20, "Satz:3■3■")) << b.Screen();
    Key(b, "\x1b");
    ASSERT_TRUE(b.WaitForText(17, "Feiertage")) << b.Screen();
    const std::string saved = Read("FEIERTAG.DAT");
    ASSERT_NE(saved.find("Silvester"), std::string::npos) << saved;

    // A's save is told of B's, and ESC goes back to A's edit.
    Key(a, "\x1b");
    ASSERT_TRUE(a.WaitForText(24, "FEIERTAG.DAT")) << a.Screen();
    EXPECT_NE(a.Row(24).find("geändert"), std::string::npos) << a.Row(24);
    Key(a, " ");
    ASSERT_TRUE(a.WaitForText(24, "Als neue Datei")) << a.Screen();
    Key(a, "\x1b");
    ASSERT_TRUE(a.WaitForText(20, "Satz:1■1■")) << a.Screen();
    EXPECT_EQ(Read("FEIERTAG.DAT"), saved);

    // Leaving again asks whether to save; A's table goes beside B's file.
    Key(a, "\x1b");
    ASSERT_TRUE(a.WaitForText(24, "jetzt speichern")) << a.Screen();
    Key(a, "j");
    ASSERT_TRUE(a.WaitForText(24, "geändert")) << a.Screen();
    Key(a, " ");
    ASSERT_TRUE(a.WaitForText(24, "Als neue Datei")) << a.Screen();
    Key(a, "\x1bOR");
    ASSERT_TRUE(a.WaitFor([&] { return fs::exists(dir_ / "FEIERTAG.001"); })) << a.Screen();
    EXPECT_EQ(Read("FEIERTAG.DAT"), saved);
    const std::string aside = Read("FEIERTAG.001");
    EXPECT_EQ(aside.find("Neujahr"), std::string::npos) << aside;
    EXPECT_NE(aside.find("Ostermontag"), std::string::npos) << aside;
}

}  // namespace
}  // namespace zelo::test
