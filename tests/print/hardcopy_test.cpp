/*
 * Runs the two ways of copying the screen and compares the bytes that come out: ScreenHardcopy
 * prints a chosen area, HotkeyHardcopy writes the screen to numbered files or straight to the
 * printer. A test draws cells on the test screen, queues keys before the call that reads them, and
 * scripts the port's answers. The result is then found in fakePort.received or in a file of the
 * current directory. Settings, counters, port driver and key hooks are global, so the fixture
 * prepares them before a test and gives back port, hooks and directory afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/cp437.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/settings.h"
#include "print/fake_port.h"
#include "print/hardcopy.h"
#include "print/print_output.h"
#include "print/printer_codes.h"
#include "print/printer_text.h"
#include "support/screen.h"
#include "ui/keyboard.h"
#include "ui/keys.h"

namespace zelo {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::fakePort;

// Hardcopies to files go to the current directory under fixed names, so each test works in a
// private one.
class Hardcopy : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        test::InstallFakePort();
        printJobActive = false;
        printCharMode = printedLineCount = 0;
        hardcopyCounter = 0;
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/zelo-hardcopy-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        previous_ = fs::current_path();
        fs::current_path(dir_);
    }
    // The directory is left before it is removed, and the base class is torn down last, as it was
    // set up first.
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(dir_);
        KeyHooks() = GlobalKeyHooks{};
        test::RemoveFakePort();
        ScreenTest::TearDown();
    }
    static void Select(int model) {
        // ApplyPrinterModel takes no argument, so the model has to stand in the settings before
        // the call.
        settings.printerModel = model;
        ApplyPrinterModel();
    }
    // What the printer received after the initialisation.
    static std::string Lines(std::size_t initLength) { return fakePort.received.substr(initLength); }

    std::string dir_;
    fs::path previous_;
};

// The area is 2 lines of 35 columns, so the left margin is (80 - 35) / 2 = 22 blanks. Codes 24 and
// 27 come out as | and -, code 7 and the shading as blanks, while ║ and ä pass unchanged with this
// model. Each line is filled up to its 35 columns.
TEST_F(Hardcopy, NarrowAreaInPicaCentredOnEightyColumns) {
    Select(2);
    Video().PrintAt(5, 10, "║ä▒"_cp);
    Video().PutCell(5, 13, 24, 7);
    Video().PutCell(5, 14, 27, 7);
    Video().PutCell(5, 15, 7, 7);
    Video().PrintAt(6, 10, "Zeile 2"_cp);
    Keys().Type(KeyF2);
    ScreenHardcopy(5, 10, 2, 35);
    const std::string margin(22, ' ');
    // The s suffix keeps the zero bytes inside the sequence; a plain literal would end at the
    // first one and init.size() would be too short.
    const std::string init = "\x1b@\x12\x1bP\x1bl\x00\x1bU\x01\x12\x1bP\x1bR\x00\x1bx0"s;
    ASSERT_EQ(fakePort.received.substr(0, init.size()), init);
    const std::string first = margin + std::string("║ä "_cp) + "|- " + std::string(29, ' ');
    const std::string second = margin + "Zeile 2" + std::string(28, ' ');
    EXPECT_EQ(Lines(init.size()), first + "\r\n" + second + "\r\n");
    EXPECT_FALSE(printJobActive) << "the printout is over, without a form feed";
    EXPECT_EQ(printedLineCount, 2);
}

// The 75 columns are centred on the 96 of elite pitch: (96 - 75) / 2 = 10 blanks. For ║ the
// printer is switched to character set 0, where | exists, and back to set 2, where } and ~ print
// as ü and ß. The switches take no column, so 6 characters and 69 blanks make up the 75.
TEST_F(Hardcopy, WideAreaInEliteWithConversionForAsciiPrinters) {
    Select(1);
    Video().PrintAt(3, 1, "║Grüße"_cp);
    Keys().Type(KeyF2);
    ScreenHardcopy(3, 1, 1, 75);
    const std::string init = "\x1b@\x12\x1bP\x1bl\x00\x1bU\x01\x12\x1bP\x1bR\x02"s;
    EXPECT_EQ(Lines(init.size()), "\x12\x1bM" + std::string(10, ' ') + "\x1bR\x00|\x1bR\x02Gr}~e"s +
                                      std::string(69, ' ') + "\r\n\x12\x1bP");
}

TEST_F(Hardcopy, StopsAtTheFirstFaultAndWhenTheStartIsRefused) {
    Select(1);
    // ESC instead of F2 ends the call before the port is even opened.
    Keys().Type(KeyEsc);
    ScreenHardcopy(1, 1, 25, 80);
    EXPECT_EQ(fakePort.opens, 0);

    Keys().Type(KeyF2);
    fakePort.writeResults = {0, 0, 0, 27};  // start, pitch on, line 1, pitch off fails
    // This key answers the fault message and is queued beforehand, because the call does not
    // return without it.
    Keys().Type('x');
    ScreenHardcopy(1, 1, 25, 80);
    EXPECT_EQ(fakePort.writes, 4);
    EXPECT_FALSE(printJobActive);

    // With model 0 the start is refused, so the write count stays at the 4 of the run before.
    settings.printerModel = 0;
    Keys().Type('x');
    ScreenHardcopy(1, 1, 3, 10);
    EXPECT_EQ(fakePort.writes, 4);
}

TEST_F(Hardcopy, EscStopsTheHardcopyWithAFormFeed) {
    Select(2);
    fakePort.onWrite = [this] {
        // The port counts a write before it calls this, so 3 means that the third write is under
        // way; its bytes are still taken after the key has arrived.
        if (fakePort.writes == 3) Keys().TypeAhead(KeyEsc);
    };
    Keys().Type(KeyF2);
    Keys().Type('x');  // the message
    ScreenHardcopy(5, 10, 10, 35);
    EXPECT_EQ(printedLineCount, 1) << "ESC came while the first line was sent";
    EXPECT_EQ(fakePort.received.back(), '\x0c');
    EXPECT_FALSE(printJobActive);
}

// Each row gets its own letter, A in row 1 to Y in row 25, so a shifted or missing row shows. The
// cells that need care are in rows 1 and 2; column 79 is the last one copied.
void FillScreenForHotkey() {
    for (int row = 1; row <= 25; ++row) Video().PrintAt(row, 1, std::string(80, static_cast<char>('A' + row - 1)));
    Video().PrintAt(1, 1, "╔═ä"_cp);
    Video().PutCell(2, 1, 25, 7);
    Video().PutCell(2, 2, 26, 7);
    Video().PutCell(2, 79, 9, 7);
}

// A copied row is 79 characters and CR LF, 81 bytes, so row r starts at (r - 1) * 81. Codes 25 and
// 26 turn into | and -, code 9 into a blank, and the frame characters stay. The callers add the
// empty line that ends a copy.
std::string ExpectedHotkeyText() {
    std::string text;
    for (int row = 1; row <= 25; ++row) {
        std::string line(79, static_cast<char>('A' + row - 1));
        if (row == 1) line.replace(0, 3, "╔═ä"_cp);
        if (row == 2) {
            line[0] = '|';
            line[1] = '-';
            line[78] = ' ';
        }
        text += line + "\r\n";
    }
    return text;
}

TEST_F(Hardcopy, HotkeyToFilesWritesNumberedFilesOfTheWholeScreen) {
    settings.hardcopyToFile = true;
    FillScreenForHotkey();
    HotkeyHardcopy();
    Video().PrintAt(25, 1, "changed");
    HotkeyHardcopy();
    const std::string first = ReadWholeFile("BILD001").value_or("");
    // 25 rows of 81 bytes make 2025, and the closing CR LF makes 2027.
    EXPECT_EQ(first.size(), 2027u);
    EXPECT_EQ(first, ExpectedHotkeyText() + "\r\n");
    const std::string second = ReadWholeFile("BILD002").value_or("");
    EXPECT_EQ(second.substr(24 * 81, 7), "changed");
    EXPECT_EQ(fakePort.opens, 0);
    EXPECT_EQ(HardcopyFileName(999), "BILD999");
    // The counter may pass 999; the name takes its last three digits.
    EXPECT_EQ(HardcopyFileName(1000), "BILD000");
    EXPECT_EQ(HardcopyFileName(1001), "BILD001");
}

// A new run goes on after the files of earlier runs instead of overwriting them.
TEST_F(Hardcopy, HotkeyFilesOfAnEarlierRunAreKept) {
    // The field highest is a counter value, not the digits of a name: once BILD999 and BILD000
    // both exist, BILD000 counts as 1000, and 1001 is named BILD001. A gap below the highest
    // number is not filled, as with BILD001 and BILD007. In the last case no name is BILD in
    // capitals with exactly three digits, so none counts.
    struct Case {
        std::vector<std::string> present;
        int highest;
        const char* next;
    } cases[] = {
        {{}, 0, "BILD001"},
        {{"BILD001", "BILD002", "BILD003"}, 3, "BILD004"},
        {{"BILD001", "BILD007"}, 7, "BILD008"},
        {{"BILD998", "BILD999"}, 999, "BILD000"},
        {{"BILD999", "BILD000", "BILD002"}, 1000, "BILD001"},  // after 999 it counts on from 000
        {{"BILD01", "BILDxyz", "bild005", "BILD0012", "BILD-01"}, 0, "BILD001"},
    };
    settings.hardcopyToFile = true;
    for (const auto& c : cases) {
        for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry);
        for (const auto& name : c.present) ASSERT_EQ(WriteFileAtomically(name, "earlier"), 0);
        EXPECT_EQ(HighestHardcopyNumber(), c.highest) << c.next;
        hardcopyCounter = 0;  // a new run
        HotkeyHardcopy();
        EXPECT_EQ(ReadWholeFile(c.next).value_or("").size(), 2027u) << c.next;
        for (const auto& name : c.present) EXPECT_EQ(ReadWholeFile(name).value_or(""), "earlier") << name;
        EXPECT_NE(Row(24).find(std::string(" Bildschirm in Datei ") + c.next + " gespeichert "), std::string::npos)
            << Row(24);
    }
    // A name taken meanwhile (by another program, or a directory) is passed over.
    fs::create_directory("BILD002");
    // The last case left the counter at 1, so the directory at 2 and this file at 3 are passed
    // over and the copy lands at 4.
    ASSERT_EQ(WriteFileAtomically("BILD003", "other"), 0);
    HotkeyHardcopy();
    EXPECT_EQ(hardcopyCounter, 4);
    EXPECT_EQ(ReadWholeFile("BILD003").value_or(""), "other");
    EXPECT_TRUE(fs::exists("BILD004"));

    // Every name taken: nothing is overwritten, and the user is told.
    for (int n = 0; n < 1000; ++n) {
        if (!fs::exists(HardcopyFileName(n))) std::ofstream(HardcopyFileName(n)) << "earlier";
    }
    EXPECT_EQ(RunScreen(HotkeyHardcopy), WaitingForKey);
    EXPECT_EQ(ReadWholeFile("BILD005").value_or(""), "earlier");
    EXPECT_EQ(hardcopyCounter, 4);
    EXPECT_NE(Row(24).find("BILD000 bis BILD999 sind belegt"), std::string::npos) << Row(24);
}

TEST_F(Hardcopy, HotkeyOnFNineThroughTheKeyReaderNamesTheFileUntilTheNextKey) {
    settings.hardcopyEnabled = true;
    settings.hardcopyToFile = true;
    // F9 reaches HotkeyHardcopy through this hook, so the test covers the way from GetKey to the
    // file.
    KeyHooks().hardcopy = HotkeyHardcopy;
    Video().PrintAt(24, 2, "Tasten");
    Keys().Type(KeyF9);
    EXPECT_EQ(RunScreen([] { GetKey(); }), WaitingForKey);
    EXPECT_TRUE(fs::exists("BILD001"));
    // The row is read from column 2, so offset 18 puts the text at column 20.
    EXPECT_EQ(Row(24, 2, 78).find("Bildschirm in Datei BILD001 gespeichert"), 18u) << Row(24);
    Keys().Type('x');
    EXPECT_EQ(GetKey(), 'x') << "the next key acts as usual";
    EXPECT_EQ(Row(24, 2, 7), "Tasten") << "and takes the note away";
    // F9 on the note copies the screen without it.
    Keys().Type(KeyF9);
    // The first F9 writes BILD002 and leaves its note on row 24, the second writes BILD003. In
    // that file row 24 starts at byte 23 * 81 = 1863, and one byte further is column 2, where the
    // old text must stand.
    Keys().Type(KeyF9);
    Keys().Type('y');
    EXPECT_EQ(GetKey(), 'y');
    EXPECT_EQ(ReadWholeFile("BILD003").value_or("").substr(23 * 81 + 1, 6), "Tasten");
}

// A file that cannot be written is told, with a retry; the program goes on where it was.
TEST_F(Hardcopy, HotkeyFileThatCannotBeWrittenIsToldAndOffersARetry) {
    settings.hardcopyToFile = true;
    fs::current_path("/sys");  // no one may create files here, root neither
    Keys().Type(KeyF2);
    EXPECT_EQ(RunScreen(HotkeyHardcopy), WaitingForKey);
    EXPECT_NE(Row(24).find("Wiederholen  F2"), std::string::npos) << Row(24);
    std::string shown = FileErrorMessage(ErrPermissionDenied, "BILD001");
    // The message text contains braces that do not appear on the screen, so they are taken out
    // before the comparison.
    std::erase(shown, '{');
    std::erase(shown, '}');
    EXPECT_NE(Row(24).find(Cp437ToUtf8(shown)), std::string::npos) << Row(24);
    EXPECT_GE(Keys().beeps, 2) << "asked again after the retry";
    Keys().Type(KeyEsc);
    HotkeyHardcopy();
    // A cancelled copy uses up no number.
    EXPECT_EQ(hardcopyCounter, 0);
    fs::current_path(dir_);
    EXPECT_FALSE(fs::exists("BILD001"));
}

TEST_F(Hardcopy, HotkeyToThePrinterGoesToTheFirstPortWithItsPrefix) {
    settings.printerPort = "LPT2:";
    settings.printerModel = 0;
    FillScreenForHotkey();
    // A hundred answers of 24 neither raise a message nor cost a byte; after them the empty queue
    // answers 0.
    fakePort.Repeat(fakePort.openResults, 24, 100);
    HotkeyHardcopy();
    EXPECT_EQ(fakePort.lastPort, "LPT1:");
    EXPECT_EQ(fakePort.received, "\x1bM\x1bl\x0a\x1bU1\r\n" + ExpectedHotkeyText() + "\r\n");
    EXPECT_EQ(Keys().beeps, 0);

    // A fault is told, and the key wait that F9 interrupted goes on.
    for (const int error : {27, 68}) {
        fakePort.writeResults = {error};
        // Here the opening itself fails, so there is no channel, while 27 comes from the first
        // write on an open one.
        if (error == 68) fakePort.openResults = {68};
        EXPECT_EQ(RunScreen(HotkeyHardcopy), WaitingForKey);
        EXPECT_NE(Row(24).find(Cp437ToUtf8(" " + PrinterErrorText(error) + " ")), std::string::npos) << Row(24);
        Keys().Type('x');
        // The run before took its answers out of the queues, so the same fault is queued again for
        // the run that finds its key and can finish.
        fakePort.writeResults = {error};
        if (error == 68) fakePort.openResults = {68};
        HotkeyHardcopy();
        EXPECT_FALSE(fakePort.channelOpen);
        EXPECT_EQ(Row(1, 1, 3), "╔═ä") << "the screen as it was";
    }
}

// The printer in use gets the screen converted as every printout converts its text.
TEST_F(Hardcopy, HotkeyToThePrinterConvertsForThePrinterInUse) {
    const std::string prefix = "\x1bM\x1bl\x0a\x1bU1";
    const std::string screenLine = std::string("║ März ═╔░ ╒"_cp) + "\r\n";
    // With model 1, and with the user printer on charset 0, ä becomes {, frames become | or =, and
    // shading a blank, while ╒ goes out as its code 0xD5. Model 3 converts the letter but keeps
    // the frames. Model 2, and the user printer on charset 1, get the line as it is.
    struct Case {
        int model;
        int userCharset;  // for the user printer
        std::string bytes;
    } cases[] = {
        {1, 0, prefix + "\x1bR\x02\r\n" + "\x1bR\x00|\x1bR\x02 M{rz ==  \xd5\r\n"s + "\r\n"},
        {9, 0, prefix + "<DT>\r\n" + "<US>|<DT> M{rz ==  \xd5\r\n" + "\r\n"},
        {2, 0, prefix + "\r\n" + screenLine + "\r\n"},
        {9, 1, prefix + "\r\n" + screenLine + "\r\n"},
        {3, 0, prefix + "\x1bR\x02\r\n" + std::string("║ M{rz ═╔░ ╒"_cp) + "\r\n\r\n"},
    };
    for (const auto& c : cases) {
        auto& d = settings.printerDefs;
        // Clearing the definitions keeps entries of one case out of the next. Entries 20 and 21
        // are readable marks that show where a switch of the character set was sent.
        d = {};
        d[1] = "Eigener";
        d[2] = c.userCharset == 1 ? " 1" : " 0";
        d[3] = " 0";
        d[4] = " 9";
        d[5] = " 0";
        d[20] = "<US>";
        d[21] = "<DT>";
        Select(c.model);
        fakePort.received.clear();
        EXPECT_EQ(HotkeyPrinterBytes(screenLine), c.bytes) << c.model << " " << c.userCharset;
    }
    // The whole road, through the port.
    Select(1);
    Video().Clear();
    Video().PrintAt(1, 1, "März"_cp);
    HotkeyHardcopy();
    // The 7 bytes after the prefix are the switch (3), CR LF (2) and the converted start of the
    // word (2).
    EXPECT_EQ(fakePort.received.substr(0, prefix.size() + 7), prefix + "\x1bR\x02\r\nM{");
}

}  // namespace
}  // namespace zelo
