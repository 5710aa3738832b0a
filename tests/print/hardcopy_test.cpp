#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/cp437.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/settings.h"
#include "print/fake_port.h"
#include "print/hardcopy.h"
#include "print/print_output.h"
#include "print/printer_codes.h"
#include "support/screen.h"
#include "ui/keyboard.h"
#include "ui/keys.h"

namespace zelo {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::fakePort;

class Hardcopy : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        test::InstallFakePort();
        printJobActive = printCharMode = printedLineCount = 0;
        hardcopyCounter = 0;
        char pattern[] = "/tmp/zelo-hardcopy-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        previous_ = fs::current_path();
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(dir_);
        KeyHooks() = GlobalKeyHooks{};
        test::RemoveFakePort();
        ScreenTest::TearDown();
    }
    static void Select(int model) {
        settings.PrinterModel = model;
        ApplyPrinterModel();
    }
    // What the printer received after the initialisation.
    static std::string Lines(std::size_t initLength) {
        return fakePort.received.substr(initLength);
    }

    std::string dir_;
    fs::path previous_;
};

TEST_F(Hardcopy, NarrowAreaInPicaCentredOnEightyColumns) {
    Select(2);
    Video().PrintAt(5, 10, "║ä▒"_cp);
    Video().PutCell(5, 13, 24, 7);
    Video().PutCell(5, 14, 27, 7);
    Video().PutCell(5, 15, 7, 7);
    Video().PrintAt(6, 10, "Zeile 2"_cp);
    keys().Type(kKeyF2);
    ScreenHardcopy(5, 10, 2, 35);
    const std::string margin(22, ' ');
    const std::string init = "\x1b@\x12\x1bP\x1bl\x00\x1bU\x01\x12\x1bP\x1bR\x00\x1bx0"s;
    ASSERT_EQ(fakePort.received.substr(0, init.size()), init);
    const std::string first = margin + std::string("║ä "_cp) + "|- " + std::string(29, ' ');
    const std::string second = margin + "Zeile 2" + std::string(28, ' ');
    EXPECT_EQ(Lines(init.size()), first + "\r\n" + second + "\r\n");
    EXPECT_EQ(printJobActive, 0) << "the printout is over, without a form feed";
    EXPECT_EQ(printedLineCount, 2);
}

TEST_F(Hardcopy, WideAreaInEliteWithConversionForAsciiPrinters) {
    Select(1);
    Video().PrintAt(3, 1, "║Grüße"_cp);
    keys().Type(kKeyF2);
    ScreenHardcopy(3, 1, 1, 75);
    const std::string init = "\x1b@\x12\x1bP\x1bl\x00\x1bU\x01\x12\x1bP\x1bR\x02"s;
    EXPECT_EQ(Lines(init.size()), "\x12\x1bM" + std::string(10, ' ') + "\x1bR\x00|\x1bR\x02Gr}~e"s +
                                      std::string(69, ' ') + "\r\n\x12\x1bP");
}

TEST_F(Hardcopy, StopsAtTheFirstFaultAndWhenTheStartIsRefused) {
    Select(1);
    keys().Type(kKeyEsc);
    ScreenHardcopy(1, 1, 25, 80);
    EXPECT_EQ(fakePort.opens, 0);

    keys().Type(kKeyF2);
    fakePort.writeResults = {0, 0, 0, 27};  // start, pitch on, line 1, pitch off fails
    keys().Type('x');
    ScreenHardcopy(1, 1, 25, 80);
    EXPECT_EQ(fakePort.writes, 4);
    EXPECT_EQ(printJobActive, 0);

    settings.PrinterModel = 0;
    keys().Type('x');
    ScreenHardcopy(1, 1, 3, 10);
    EXPECT_EQ(fakePort.writes, 4);
}

TEST_F(Hardcopy, EscStopsTheHardcopyWithAFormFeed) {
    Select(2);
    fakePort.onWrite = [this] {
        if (fakePort.writes == 3) keys().TypeAhead(kKeyEsc);
    };
    keys().Type(kKeyF2);
    keys().Type('x');  // the message
    ScreenHardcopy(5, 10, 10, 35);
    EXPECT_EQ(printedLineCount, 1) << "ESC came while the first line was sent";
    EXPECT_EQ(fakePort.received.back(), '\x0c');
    EXPECT_EQ(printJobActive, 0);
}

void FillScreenForHotkey() {
    for (int row = 1; row <= 25; ++row)
        Video().PrintAt(row, 1, std::string(80, static_cast<char>('A' + row - 1)));
    Video().PrintAt(1, 1, "╔═ä"_cp);
    Video().PutCell(2, 1, 25, 7);
    Video().PutCell(2, 2, 26, 7);
    Video().PutCell(2, 79, 9, 7);
}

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
    settings.HardcopyToFile = 1;
    FillScreenForHotkey();
    ASSERT_EQ(WriteFileAtomically("BILD001", "from an earlier run"), 0);
    HotkeyHardcopy();
    Video().PrintAt(25, 1, "changed");
    HotkeyHardcopy();
    const std::string first = ReadWholeFile("BILD001").value_or("");
    EXPECT_EQ(first.size(), 2027u);
    EXPECT_EQ(first, ExpectedHotkeyText() + "\r\n");
    const std::string second = ReadWholeFile("BILD002").value_or("");
    EXPECT_EQ(second.substr(24 * 81, 7), "changed");
    EXPECT_EQ(fakePort.opens, 0);
    EXPECT_EQ(HardcopyFileName(999), "BILD999");
    EXPECT_EQ(HardcopyFileName(1000), "BILD000");
    EXPECT_EQ(HardcopyFileName(1001), "BILD001");
}

TEST_F(Hardcopy, HotkeyOnFNineThroughTheKeyReader) {
    settings.HardcopyEnabled = 1;
    settings.HardcopyToFile = 1;
    KeyHooks().hardcopy = HotkeyHardcopy;
    keys().Type(kKeyF9);
    keys().Type('x');
    EXPECT_EQ(GetKey(), 'x');
    EXPECT_TRUE(fs::exists("BILD001"));
    fs::create_directory("BILD002");
    EXPECT_THROW(HotkeyHardcopy(), RuntimeError);
}

TEST_F(Hardcopy, HotkeyToThePrinterGoesToTheFirstPortWithItsPrefix) {
    settings.PrinterPort = "LPT2:";
    settings.PrinterModel = 0;
    FillScreenForHotkey();
    fakePort.Repeat(fakePort.openResults, 24, 100);
    HotkeyHardcopy();
    EXPECT_EQ(fakePort.lastPort, "LPT1:");
    EXPECT_EQ(fakePort.received, "\x1bM\x1bl\x0a\x1bU1\r\n" + ExpectedHotkeyText() + "\r\n");
    EXPECT_EQ(keys().beeps, 0);

    fakePort.writeResults = {27};
    try {
        HotkeyHardcopy();
        ADD_FAILURE() << "a printer fault reaches the error handler";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number, 27);
    }
    EXPECT_FALSE(fakePort.channelOpen);
}

}  // namespace
}  // namespace zelo
