// Printouts of the real program to a directory LPT1: each becomes one PDF with its raw
// stream, read back with poppler's pdfinfo, pdftotext and pdfimages.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pty_terminal.h"

namespace zelo::test {
namespace {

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

// A field of pdfinfo's report, without the blanks that align it.
std::string InfoField(const std::string& info, const std::string& field) {
    const std::size_t at = info.find(field + ":");
    if (at == std::string::npos) return {};
    const std::size_t start = info.find_first_not_of(' ', at + field.size() + 1);
    return info.substr(start, info.find('\n', start) - start);
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class PdfPortOnTheTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FaketimeInstalled() || ::access("/usr/bin/pdftotext", X_OK) != 0)
            GTEST_SKIP() << "faketime or poppler-utils is not installed";
        dir_ = std::filesystem::temp_directory_path() / ("zelo-e2e-pdf-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "LPT1");
        std::filesystem::copy_file(std::string(ZELO_SOURCE_DATA) + "/sample/FEIERTAG.DAT", dir_ / "FEIERTAG.DAT");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void Start(int model, const char* name, const std::string& startSwitch) {
        std::ofstream param(dir_ / "ZELOPAR.DAT", std::ios::binary);
        const std::string lines[] = {" 0", " " + std::to_string(model), " 1", " 0", " 0", " 9", name, "", "", " 0",
                                     " 70"};
        for (const std::string& line : lines) param << '"' << line << "\"\r\n";
        for (int i = 0; i < 10; ++i) param << "\"\"\r\n";
        param << "\"LPT1:\"\r\n";
        param.close();
        const std::vector<std::string> argv = InDirAtTime(dir_, "2027-05-10 12:00:00", ZELO_BINARY, {startSwitch});
        ASSERT_TRUE(terminal_.Start(argv));
    }

    // A printout key in the calendar, the answer to the quality question, and the word that
    // the printout was filed.
    void Print(const std::string& keyBarText, const char* key, const std::string& question, const char* answer,
               const std::string& file) {
        ASSERT_TRUE(terminal_.WaitForText(24, keyBarText)) << terminal_.Screen();
        terminal_.WaitQuiet();
        terminal_.Send(key);
        ASSERT_TRUE(terminal_.WaitForText(24, question)) << terminal_.Screen();
        terminal_.WaitQuiet();
        terminal_.Send(answer);
        ExpectFiled(file);
    }

    // Waits for the word that the printout was filed, then takes it away with a key.
    void ExpectFiled(const std::string& file) {
        ASSERT_TRUE(terminal_.WaitForText(24, "Druckdatei LPT1/" + file + " geschrieben", 20000)) << terminal_.Screen();
        terminal_.WaitQuiet();
        terminal_.Send("x");
    }

    std::string Pdf(const std::string& name) const { return (dir_ / "LPT1" / name).string(); }

    std::filesystem::path dir_;
    PtyTerminal terminal_;
};

// May 2027 on an EPSON LQ in letter quality: one A4-length page, the weekdays and holidays
// as text, the title and the day numbers as bit images.
TEST_F(PdfPortOnTheTerminal, MonthlyPrintoutBecomesOnePdf) {
    Start(2, "EPSON LQ/SQ", "/M");
    Print("Druck  F7", "\x1b[18~", "Schönschrift  F3", "\x1bOR", "DRUCK001.PDF");  // F7, F3
    ASSERT_TRUE(terminal_.WaitForText(24, "Druck  F7")) << terminal_.Screen();

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "LPT1"))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"DRUCK001.PDF", "DRUCK001.PRN"}));
    // The raw stream is the printer's, byte for byte: reset first, form feed last.
    std::ifstream prn(Pdf("DRUCK001.PRN"), std::ios::binary);
    const std::string stream((std::istreambuf_iterator<char>(prn)), std::istreambuf_iterator<char>());
    EXPECT_EQ(stream.substr(0, 2), "\x1b@");
    EXPECT_EQ(stream.back(), '\x0c');

    const std::string info = CommandOutput("pdfinfo " + Pdf("DRUCK001.PDF"));
    EXPECT_EQ(InfoField(info, "Pages"), "1") << info;
    EXPECT_EQ(InfoField(info, "Page size"), "576 x 840 pts") << info;  // 8 inches by 70 lines
    EXPECT_EQ(InfoField(info, "Title"), "ZELO Monatskalender Mai 2027 (LPT1/DRUCK001)") << info;
    const std::string text = CommandOutput("pdftotext -layout " + Pdf("DRUCK001.PDF") + " -");
    for (const char* word :
         {"Tag der Arbeit", "Chr. Himmelfahrt", "Pfingstmontag", "Fronleichnam", "Montag 19.Woche", "Mittwoch"})
        EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
    // The digits are graphics only: no day number stands in the text.
    EXPECT_EQ(text.find("31"), std::string::npos) << text;
    // Three strips for the title and for each of the 31 day numbers, all on one grid: one
    // picture of the page's dots.
    const std::string images = CommandOutput("pdfimages -list " + Pdf("DRUCK001.PDF"));
    EXPECT_EQ(Count(images, " stencil "), 1u) << images;
}

// The year with weeks on an EPSON FX-80 (frames as bit images), into a directory that holds
// an earlier printout: the number goes on from there.
TEST_F(PdfPortOnTheTerminal, YearlyPrintoutIsNumberedOn) {
    std::ofstream(dir_ / "LPT1" / "DRUCK007.PRN") << "earlier";
    Start(1, "EPSON FX-80/100", "/J");
    Print("Druck (KaWo)  F8", "\x1b[19~", "Drucken  F2", "\x1bOQ", "DRUCK008.PDF");  // F8, F2

    const std::string info = CommandOutput("pdfinfo " + Pdf("DRUCK008.PDF"));
    EXPECT_EQ(InfoField(info, "Pages"), "1") << info;
    EXPECT_EQ(InfoField(info, "Page size"), "576 x 840 pts") << info;
    EXPECT_EQ(InfoField(info, "Title"), "ZELO Jahreskalender 2027 (LPT1/DRUCK008)") << info;
    const std::string text = CommandOutput("pdftotext -layout " + Pdf("DRUCK008.PDF") + " -");
    for (const char* word :
         {"Januar", "Mai", "Dezember", "KaWo", "Neujahr", "Tag der Einheit", "2. Weihnachtstag", "(Heiligabend)"})
        EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
    // The year in large digits and every frame line are bit images: a picture for each of
    // their two dot sizes.
    const std::string images = CommandOutput("pdfimages -list " + Pdf("DRUCK008.PDF"));
    EXPECT_EQ(Count(images, " stencil "), 2u) << images;
    EXPECT_NE(images.find(" 120    72 "), std::string::npos) << images;
    EXPECT_NE(images.find("  72    72 "), std::string::npos) << images;
    EXPECT_TRUE(std::filesystem::exists(dir_ / "LPT1" / "DRUCK008.PRN"));
}

}  // namespace
}  // namespace zelo::test
