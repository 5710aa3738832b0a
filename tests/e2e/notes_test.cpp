// The user's notes through the real program: typed in the notes editor, marked and listed
// in the monthly calendar, printed with the month to a directory port as a PDF.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "pty_terminal.h"

namespace zelo::test {
namespace {

namespace fs = std::filesystem;

std::string CommandOutput(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

class NotesOnTheTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FaketimeInstalled() || ::access("/usr/bin/pdftotext", X_OK) != 0)
            GTEST_SKIP() << "faketime or poppler-utils is not installed";
        dir_ = fs::temp_directory_path() / ("zelo-e2e-notes-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "LPT1");
        fs::copy_file(std::string(ZELO_SOURCE_DATA) + "/sample/FEIERTAG.DAT", dir_ / "FEIERTAG.DAT");
        // An EPSON LQ on the directory port LPT1.
        std::ofstream param(dir_ / "ZELOPAR.DAT", std::ios::binary);
        const std::string lines[] = {" 0", " 2", " 1", " 0", " 0", " 9", "EPSON LQ/SQ", "", "", " 0", " 70"};
        for (const std::string& line : lines) param << '"' << line << "\"\r\n";
        for (int i = 0; i < 10; ++i) param << "\"\"\r\n";
        param << "\"LPT1:\"\r\n";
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

    fs::path dir_;
    PtyTerminal terminal_;
};

constexpr const char* Down = "\x1b[B";

TEST_F(NotesOnTheTerminal, TypedMarkedListedAndPrinted) {
    ASSERT_TRUE(terminal_.Start(InDirAtTime(dir_, "2027-05-10 12:00:00", ZELO_BINARY, {})));
    ASSERT_TRUE(terminal_.WaitForText(14, "Jahreskalender")) << terminal_.Screen();
    for (int i = 0; i < 5; ++i) Key(Down);
    Key("\r");  // Dateieditor
    ASSERT_TRUE(terminal_.WaitForText(21, "Notizen")) << terminal_.Screen();
    for (int i = 0; i < 4; ++i) Key(Down);
    Key("\r");
    ASSERT_TRUE(terminal_.WaitForText(3, "NOTIZEN BEARBEITEN")) << terminal_.Screen();
    ASSERT_TRUE(terminal_.WaitForText(24, "Monat 5")) << terminal_.Screen();
    Key("\r");
    Key("\r");
    ASSERT_TRUE(terminal_.WaitForText(24, "Notizen Mai 2027")) << terminal_.Screen();  // the proposed title
    Key("\r");
    Key("\r");
    ASSERT_TRUE(terminal_.WaitForText(20, "Tag:1■31■")) << terminal_.Screen();
    for (int i = 0; i < 4; ++i) Key(Down);
    Key("\r");
    Type("09:30 Zahnarzt Dr. M");
    Key("\xc3\xbc");  // typed as UTF-8, kept in CP437
    Type("ller");
    Key("\r");
    ASSERT_TRUE(terminal_.WaitForText(15, "09:30 Zahnarzt Dr. Müller")) << terminal_.Screen();
    Key("\x1b");
    terminal_.WaitQuiet();
    EXPECT_EQ(Read(" 52027.DAT"), "Notizen Mai 2027\r\nNotizen\r\n0509:30 Zahnarzt Dr. M\x81ller\r\n");

    // Back to the main menu and into the monthly calendar.
    terminal_.WaitQuiet();
    Key("\x1b");
    ASSERT_TRUE(terminal_.WaitForText(14, "Jahreskalender")) << terminal_.Screen();
    for (int i = 0; i < 4; ++i) Key("\x1b[A");  // from "Dateieditor" up to "Monatskalender"
    Key("\r");
    ASSERT_TRUE(terminal_.WaitForText(7, "Mai 2027")) << terminal_.Screen();
    ASSERT_TRUE(terminal_.WaitForText(24, "Notizen F5")) << terminal_.Screen();
    // Wednesday the 5th in the first full week, its mark behind the digits.
    EXPECT_NE(terminal_.Row(12).find(" 5♦ 6"), std::string::npos) << terminal_.Screen();
    Key("\x1b[15~");  // F5
    ASSERT_TRUE(terminal_.WaitForText(9, "N O T I Z E N")) << terminal_.Screen();
    EXPECT_NE(terminal_.Row(11).find("05.05. 09:30 Zahnarzt Dr."), std::string::npos) << terminal_.Screen();
    Key("\x1b[15~");
    ASSERT_TRUE(terminal_.WaitForText(9, "F E I E R T A G E")) << terminal_.Screen();

    Key("\x1b[18~");  // F7: the notes question first, then the quality
    ASSERT_TRUE(terminal_.WaitForText(24, "Notizen Mai 2027 lesen ?")) << terminal_.Screen();
    Key("j");
    ASSERT_TRUE(terminal_.WaitForText(24, "Schönschrift  F3")) << terminal_.Screen();
    Key("\x1bOR");
    ASSERT_TRUE(terminal_.WaitForText(24, "Druckdatei LPT1/DRUCK001.PDF geschrieben", 20000)) << terminal_.Screen();
    const std::string text = CommandOutput("pdftotext -layout " + (dir_ / "LPT1" / "DRUCK001.PDF").string() + " -");
    EXPECT_NE(text.find("09:30 Zahnarzt Dr. Müller"), std::string::npos) << text;
    EXPECT_NE(text.find("Notizen"), std::string::npos) << text;  // the heading
}

}  // namespace
}  // namespace zelo::test
