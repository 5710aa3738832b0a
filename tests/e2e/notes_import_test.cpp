// A phone's calendar imported in the notes editor of the real program, twice: the module
// zelo-ical.so beside the program reads it, and the second import adds nothing.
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
constexpr const char* F3 = "\x1bOR";

class NotesImportOnTheTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FaketimeInstalled()) GTEST_SKIP() << "faketime is not installed";
        dir_ = fs::temp_directory_path() / ("zelo-e2e-import-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy_file(std::string(ZELO_SOURCE_DATA) + "/sample/FEIERTAG.DAT", dir_ / "FEIERTAG.DAT");
        fs::copy_file(std::string(ZELO_SOURCE_DATA) + "/../tests/ical/phone_calendar.ics", dir_ / "telefon.ics");
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    void Key(std::string_view bytes) {
        terminal_.WaitQuiet();
        terminal_.Send(bytes);
    }
    void Type(std::string_view text) {
        for (char c : text) Key(std::string(1, c));
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // From the main menu into the notes of May 2027; a new file takes the proposed title and
    // heading. The main menu keeps its choice when it comes back.
    void OpenMay(bool newFile) {
        if (newFile)
            for (int i = 0; i < 5; ++i) Key(Down);
        Key("\r");  // Dateieditor
        ASSERT_TRUE(terminal_.WaitForText(21, "Notizen")) << terminal_.Screen();
        for (int i = 0; i < 4; ++i) Key(Down);
        Key("\r");
        ASSERT_TRUE(terminal_.WaitForText(24, "Monat 5")) << terminal_.Screen();
        Key("\r");
        Key("\r");
        if (newFile) {
            Key("\r");
            Key("\r");
        }
        ASSERT_TRUE(terminal_.WaitForText(24, "Import  F3")) << terminal_.Screen();
    }
    void Import(const char* told) {
        Key(F3);
        ASSERT_TRUE(terminal_.WaitForText(24, "iCalendar-Datei")) << terminal_.Screen();
        Type("telefon.ics");
        Key("\r");
        ASSERT_TRUE(terminal_.WaitForText(24, told)) << terminal_.Screen();
        Key("\r");
        Key("\x1b");  // saves
        terminal_.WaitQuiet();
        Key("\x1b");  // back to the main menu
        ASSERT_TRUE(terminal_.WaitForText(14, "Jahreskalender")) << terminal_.Screen();
    }

    fs::path dir_;
    PtyTerminal terminal_;
};

TEST_F(NotesImportOnTheTerminal, ImportedTwiceWithoutDuplicates) {
    ASSERT_TRUE(terminal_.Start(InDirAtTime(dir_, "2027-05-10 12:00:00", ZELO_BINARY, {}), {"TZ=Europe/Berlin"}));
    ASSERT_TRUE(terminal_.WaitForText(14, "Jahreskalender")) << terminal_.Screen();
    OpenMay(true);
    Import("Import: 11 eingetragen, 0 schon da, 1 außerhalb, Zeile 60 nicht lesbar");
    const std::string first = Read(" 52027.DAT");
    EXPECT_NE(first.find("\r\n0409:30 Zahnarzt\r\n"), std::string::npos) << first;
    EXPECT_NE(first.find("\r\n13Ostsee, mit Kindern\r\n"), std::string::npos) << first;
    EXPECT_NE(first.find("\r\n2514:00 Zahnarzt (verlegt)\r\n"), std::string::npos) << first;

    OpenMay(false);
    Import("Import: 0 eingetragen, 11 schon da");
    EXPECT_EQ(Read(" 52027.DAT"), first);
}

}  // namespace
}  // namespace zelo::test
