#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/settings.h"
#include "print/hardcopy.h"
#include "print/print_job.h"
#include "print/print_output.h"
#include "print/print_queue.h"
#include "print/printer_codes.h"
#include "print/printer_port.h"
#include "render/page_output.h"
#include "support/screen.h"
#include "support/workdir.h"
#include "ui/draw.h"
#include "ui/keys.h"

namespace zelo {
namespace {

namespace fs = std::filesystem;

std::string RenderForTest(std::string_view stream, const PdfRenderRequest& request, const std::string& path) {
    render::PrinterOptions options;
    options.needles = request.needles;
    options.title = request.title;
    return render::WritePdfFile(stream, options, path);
}

// A directory LPT1 in the working directory, the EPSON FX-80 on LPT1, the real port layer.
class DirectoryPort : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        dir_ = std::make_unique<test::WorkDir>();
        fs::create_directory("LPT1");
        settings.printerModel = 1;
        ApplyPrinterModel();
        pdfRenderer = RenderForTest;
    }
    void TearDown() override {
        AbandonPrintJob();
        pdfRenderer = nullptr;
        dir_.reset();
        ScreenTest::TearDown();
    }
    static std::vector<std::string> Files(const std::string& directory) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::unique_ptr<test::WorkDir> dir_;
};

// A hardcopy opens the port for every line and every pitch switch: one file pair all the same,
// and the status line names the PDF.
TEST_F(DirectoryPort, OnePrintoutIsOneFilePairHoweverManyOpenings) {
    WriteAt(8, 3, "Erste Zeile");
    WriteAt(17, 3, "Letzte Zeile");
    Keys().Type(KeyF2);
    EXPECT_EQ(RunScreen([] { ScreenHardcopy(8, 3, 10, 75); }), WaitingForKey);
    EXPECT_NE(Row(24).find("Druckdatei LPT1/DRUCK001.PDF geschrieben"), std::string::npos) << Row(24);
    EXPECT_EQ(Files("LPT1"), (std::vector<std::string>{"DRUCK001.PDF", "DRUCK001.PRN"}));
    const std::string stream = Read("LPT1/DRUCK001.PRN");
    EXPECT_EQ(stream.substr(0, 8), PrinterCode(0));
    EXPECT_NE(stream.find("Erste Zeile"), std::string::npos);
    EXPECT_NE(stream.find("Letzte Zeile"), std::string::npos);
    EXPECT_EQ(Read("LPT1/DRUCK001.PDF").substr(0, 5), "%PDF-");
    EXPECT_TRUE(PrinterReady());
}

// Numbers go on from the highest PRN or PDF found, whatever case its name is in.
TEST_F(DirectoryPort, NumbersGoOnFromTheHighestFound) {
    std::ofstream("LPT1/DRUCK041.PDF") << "%PDF-";
    std::ofstream("LPT1/druck050.prn") << "old";
    std::ofstream("LPT1/DRUCK9.PRN") << "not one of ours";
    for (int i = 0; i < 2; ++i) {
        Keys().Type(KeyF2);
        Keys().Type('x');
        ScreenHardcopy(1, 1, 3, 40);
    }
    const auto files = Files("LPT1");
    EXPECT_TRUE(std::count(files.begin(), files.end(), "DRUCK051.PRN"));
    EXPECT_TRUE(std::count(files.begin(), files.end(), "DRUCK052.PDF"));
    EXPECT_EQ(files.size(), 7u);
}

// Bytes outside a printout (the F9 hardcopy) are a job of their own, filed when the port
// closes, on whichever port they went to.
TEST_F(DirectoryPort, BytesOutsideAPrintoutAreFiledAtOnce) {
    fs::create_directory("LPT2");
    EXPECT_EQ(SendToPrinterPort("LPT2:", "\x1b@Hallo\r\n\x0c", 0), 0);
    EXPECT_EQ(Files("LPT2"), (std::vector<std::string>{"DRUCK001.PDF", "DRUCK001.PRN"}));
    EXPECT_EQ(Read("LPT2/DRUCK001.PRN"), "\x1b@Hallo\r\n\x0c");
    EXPECT_TRUE(Files("LPT1").empty());
    EXPECT_EQ(TellFiledPrintout(), 0);
    EXPECT_NE(Row(24).find("Druckdatei LPT2/DRUCK001.PDF geschrieben"), std::string::npos) << Row(24);
}

// A directory that takes no files (a read-only one: the tests run as root) is told with the
// cause when the printout ends.
TEST_F(DirectoryPort, DirectoryWithoutWriteAccessIsToldWithTheCause) {
    fs::remove("LPT1");
    fs::create_directory_symlink("/sys", "LPT1");
    Keys().Type(KeyF2);
    EXPECT_EQ(RunScreen([] { ScreenHardcopy(1, 1, 3, 40); }), WaitingForKey);
    EXPECT_NE(Row(24).find("LPT1/DRUCK001.PRN"), std::string::npos) << Row(24);
    EXPECT_NE(Row(24).find("schreibgeschützt"), std::string::npos) << Row(24);
}

// A full directory is a printer message, and the printout ends with its number.
TEST_F(DirectoryPort, NoFreeNumberIsAPrinterMessage) {
    std::ofstream("LPT1/DRUCK999.PDF") << "%PDF-";
    Keys().Type(KeyF2);
    EXPECT_EQ(RunScreen([] { ScreenHardcopy(1, 1, 3, 40); }), WaitingForKey);
    EXPECT_NE(Row(24).find("Nummern bis DRUCK999 vergeben"), std::string::npos) << Row(24);
    EXPECT_EQ(Files("LPT1"), (std::vector<std::string>{"DRUCK999.PDF"}));
}

TEST(PrintCommand, WordsOfTheCommandLine) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"lp -d Buero", {"lp", "-d", "Buero"}},
        {"  lpr\t-P  \"HP LaserJet\" -o fit-to-page ", {"lpr", "-P", "HP LaserJet", "-o", "fit-to-page"}},
        {"lp \"\"", {"lp", ""}},
        {"# lp -d Buero", {}},
        {"   ", {}},
        {"a;rm -rf *", {"a;rm", "-rf", "*"}},  // no shell: these are just words
    };
    for (const auto& [line, words] : cases) EXPECT_EQ(SplitCommandLine(line), words) << line;
}

// The command named in LPT1/DRUCKBEF.DAT gets the PDF's path as its last argument; what it
// does not manage is a printer message, and one that hangs is stopped.
TEST_F(DirectoryPort, PrintCommandTakesEveryPdf) {
    std::ofstream("LPT1/DRUCKBEF.DAT")
        << "# the office printer\r\n\r\n/bin/sh -c \"cp $1 queued.pdf; echo $0 > queued.args\" first\r\n";
    Keys().Type(KeyF2);
    EXPECT_EQ(RunScreen([] { ScreenHardcopy(1, 1, 3, 40); }), WaitingForKey);
    EXPECT_NE(Row(24).find("LPT1/DRUCK001.PDF an Druckbefehl übergeben  - weiter mit beliebiger Taste"),
              std::string::npos)
        << Row(24);
    EXPECT_EQ(Read("queued.pdf"), Read("LPT1/DRUCK001.PDF"));
    EXPECT_EQ(Read("queued.args"), "first\n");

    struct Failure {
        std::string command;
        std::string message;
    };
    const Failure failures[] = {
        {"/bin/sh -c \"echo Kein Standardziel >&2; exit 3\"", "Druckbefehl /bin/sh meldet Fehler 3: Kein Standardziel"},
        {"zelo-kein-solcher-befehl -d x", "Druckbefehl zelo-kein-solcher-befehl nicht gefunden"},
        {"/bin/sh -c \"sleep 30\"", "Druckbefehl /bin/sh antwortet nicht"},
    };
    printCommandTimeoutMilliseconds = 300;
    for (const Failure& f : failures) {
        std::ofstream("LPT1/DRUCKBEF.DAT") << f.command << "\n";
        Keys().ClearScript();
        Keys().Type(KeyF2);
        EXPECT_EQ(RunScreen([] { ScreenHardcopy(1, 1, 3, 40); }), WaitingForKey);
        EXPECT_NE(Row(24).find(f.message), std::string::npos) << Row(24);
    }
    printCommandTimeoutMilliseconds = 15000;
    // The PDFs are there all the same.
    EXPECT_TRUE(fs::exists("LPT1/DRUCK004.PDF"));
}

// A failed command's answer is shown whole: a short one ends the message line, a longer one
// stands wrapped above it; letters the screen lacks appear as their plain letters.
TEST_F(DirectoryPort, PrintCommandsAnswerIsShownWholeInReadableLetters) {
    const struct {
        const char* said;
        std::vector<std::pair<int, std::string>> rows;  // row, its text between the frame
    } cases[] = {
        {"lp: Fehler – „Büro“ …", {{24, "Druckbefehl /bin/sh meldet Fehler 1: lp: Fehler - \"Büro\" ..."}}},
        {"lp: Fehler – das Druckziel „Büro“ ist nicht verfügbar, bitte später erneut versuchen oder den "
         "Administrator fragen (Łódź, Dvořák, Ærø)\n\n  zweite Zeile  ",
         {{18, "╔════"},
          {19, "lp: Fehler - das Druckziel \"Büro\" ist nicht verfügbar, bitte später erneut"},
          {20, "versuchen oder den Administrator fragen (Lódz, Dvorák, Æro)"},
          {21, "zweite Zeile"},
          {22, "╚════"},
          {24, "Druckbefehl /bin/sh meldet Fehler 1"}}},
    };
    for (const auto& c : cases) {
        std::ofstream("said.txt") << c.said;
        std::ofstream("LPT1/DRUCKBEF.DAT") << "/bin/sh -c \"cat said.txt >&2; exit 1\"\n";
        Keys().ClearScript();
        Keys().Type(KeyF2);
        EXPECT_EQ(RunScreen([] { ScreenHardcopy(1, 1, 3, 40); }), WaitingForKey);
        for (const auto& [row, text] : c.rows) EXPECT_NE(Row(row).find(text), std::string::npos) << Row(row);
    }
    // The key takes the message and the box away.
    Video().Clear();
    WriteAt(19, 3, "darunter");
    Keys().ClearScript();
    EXPECT_EQ(RunScreen([] { ScreenHardcopy(1, 1, 3, 40); }, {KeyF2, 'x'}), Returned);
    EXPECT_EQ(Row(19).find("darunter"), 2u) << Row(19);
    EXPECT_EQ(Row(24).find("Druckbefehl"), std::string::npos) << Row(24);
}

// What runs as the user who prints is chosen only by a command file that no one else may
// change and that was read whole; any other is refused with the reason, the PDF filed all
// the same.
TEST_F(DirectoryPort, CommandFileOthersMayChangeOrNotReadWholeRunsNothing) {
    const std::string command = "/bin/sh -c \"touch ran\"\n";
    const struct {
        const char* name;
        mode_t mode;  // 0: a directory, 1: a link to nothing
        bool foreign;
        std::size_t size;  // padded with a comment line to this size
        const char* message;
    } cases[] = {
        {"group may write", 0664, false, 0, "Nicht gedruckt:  LPT1/DRUCKBEF.DAT  ist für andere beschreibbar"},
        {"others may write", 0646, false, 0, "Nicht gedruckt:  LPT1/DRUCKBEF.DAT  ist für andere beschreibbar"},
        {"another owner", 0644, true, 0, "Nicht gedruckt:  LPT1/DRUCKBEF.DAT  gehört einem anderen Benutzer"},
        {"longer than read", 0644, false, 4097, "Nicht gedruckt:  LPT1/DRUCKBEF.DAT  ist länger als 4096 Bytes"},
        {"a directory", 0, false, 0, "Nicht gedruckt:  LPT1/DRUCKBEF.DAT  ist ein Verzeichnis"},
        {"a link to nothing", 1, false, 0, "Nicht gedruckt:  LPT1/DRUCKBEF.DAT : Verweis ohne Ziel"},
        {"read whole, the user's own", 0644, false, 4096, "an Druckbefehl übergeben"},
    };
    int printouts = 0;
    for (const auto& c : cases) {
        fs::remove_all("LPT1/DRUCKBEF.DAT");
        fs::remove("ran");
        if (c.mode == 0) {
            fs::create_directory("LPT1/DRUCKBEF.DAT");
        } else if (c.mode == 1) {
            fs::create_symlink("BEFEHL.DAT", "LPT1/DRUCKBEF.DAT");
        } else {
            std::string text = command;
            if (c.size > 0) text += "#" + std::string(c.size - text.size() - 2, 'x') + "\n";
            std::ofstream("LPT1/DRUCKBEF.DAT", std::ios::binary) << text;
            ASSERT_EQ(::chmod("LPT1/DRUCKBEF.DAT", c.mode), 0);
            if (c.foreign && ::chown("LPT1/DRUCKBEF.DAT", 65534, 65534) != 0) {
                ADD_FAILURE() << "the tests run as root, so they can give a file away";
                continue;
            }
        }
        Keys().ClearScript();
        Keys().Type(KeyF2);
        EXPECT_EQ(RunScreen([] { ScreenHardcopy(1, 1, 3, 40); }), WaitingForKey) << c.name;
        ++printouts;
        EXPECT_NE(Row(24).find(c.message), std::string::npos) << c.name << ": " << Row(24);
        EXPECT_EQ(fs::exists("ran"), c.size == 4096) << c.name;
        EXPECT_TRUE(fs::exists("LPT1/" + PrintFileStem(printouts) + ".PDF")) << c.name;
    }
}

}  // namespace
}  // namespace zelo
