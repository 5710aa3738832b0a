#include "app/startup.h"

#include <cerrno>

#include "app/param_file.h"
#include "base/file_calls.h"
#include "base/items.h"
#include "support/screen.h"
#include "support/workdir.h"
#include "ui/toolkit.h"

namespace zelo {
namespace {

using test::ScreenTest;
using test::WorkDir;

class StartUpTest : public ScreenTest {
protected:
    void Start(const std::string& tail) {
        SetCommandTail(tail);
        StartUpSettings();
    }
    WorkDir dir_;
};

TEST_F(StartUpTest, SwitchesBySubstringInTableOrder) {
    struct Case {
        const char* tail;
        int startView;
        const char* port;
        int hardcopy, toFile, sundays, holidays, mono, test;
    } cases[] = {
        {"", 0, "LPT1:", 0, 0, 1, 1, 0, 0},
        {"/hcopyf", 0, "LPT1:", 1, 1, 1, 1, 0, 0},
        {"/HCOPY", 0, "LPT1:", 1, 0, 1, 1, 0, 0},
        {"/LPT2 /LPT1", 0, "LPT2:", 0, 0, 1, 1, 0, 0},
        {"/lpt3/lpt2", 0, "LPT3:", 0, 0, 1, 1, 0, 0},
        {"/MONO", 2, "LPT1:", 0, 0, 1, 1, 1, 0},
        {"/M=0", 2, "LPT1:", 0, 0, 1, 1, 0, 0},
        {"/J /Z /U", 5, "LPT1:", 0, 0, 1, 1, 0, 0},
        {"/S=0/F=0 /TEST /b", 3, "LPT1:", 0, 0, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        Start(c.tail);
        EXPECT_EQ(settings.startView, c.startView) << c.tail;
        EXPECT_EQ(settings.printerPort, c.port) << c.tail;
        EXPECT_EQ(settings.hardcopyEnabled, c.hardcopy) << c.tail;
        EXPECT_EQ(settings.hardcopyToFile, c.toFile) << c.tail;
        EXPECT_EQ(settings.markSundays, c.sundays) << c.tail;
        EXPECT_EQ(settings.markHolidays, c.holidays) << c.tail;
        EXPECT_EQ(settings.colorDisplay, c.mono ? 0 : 1) << c.tail;
        EXPECT_EQ(settings.testMode, c.test) << c.tail;
    }
}

TEST_F(StartUpTest, ParameterFileRoundTripKeepsEveryItem) {
    std::string file;
    const char* items[22] = {
        " 1", " 2", " 0", " 1", " 1", " 24", "EPSON LQ/SQ", "seven,", "eight", " 3", " 72", " 10Miete", "", "",
        "",   "",   "",   "",   "",   "",    "AB",          "LPT2:"};
    for (const char* item : items) file += QuotedLine(item);
    dir_.Write("ZELOPAR.DAT", file);
    Start("");
    EXPECT_EQ(settings.monitorSetting, 1);
    EXPECT_FALSE(settings.colorDisplay);
    EXPECT_EQ(settings.printerModel, 2);
    EXPECT_EQ(settings.printerName, "EPSON LQ/SQ");
    EXPECT_EQ(settings.pageLength, 72);
    EXPECT_EQ(settings.firstLineOffset, 3);
    EXPECT_EQ(settings.printerPort, "LPT2:");
    PutSettingsIntoParamList();
    EXPECT_EQ(ParamFileBytes(settings.paramList), file);
}

TEST_F(StartUpTest, HandMadeItemWithAQuoteIsWrittenBackWhole) {
    std::string file;
    for (int i = 0; i < 22; ++i)
        file += i == 11 ? std::string(" AB5\"-Disketten\r\n") : QuotedLine(i == 10 ? " 70" : "");
    dir_.Write("ZELOPAR.DAT", file);
    Start("");
    EXPECT_EQ(settings.paramList[11], "AB5\"-Disketten");
    PutSettingsIntoParamList();
    std::array<std::string, 22> back{};
    ReadParamItems(ParamFileBytes(settings.paramList), back);
    EXPECT_EQ(back[11], "AB5\"-Disketten");
    EXPECT_EQ(back, settings.paramList);
}

TEST_F(StartUpTest, ShortParameterFileKeepsTheDefaultsBehindItsEnd) {
    dir_.Write("ZELOPAR.DAT", "\" 1\"\r\n\" 5\"\r\n");
    Start("");
    EXPECT_EQ(settings.printerModel, 5);
    EXPECT_EQ(settings.pageLength, 70);
    EXPECT_EQ(settings.paramList[10], " 70");
    EXPECT_EQ(settings.paramList[21], "LPT1:");
}

TEST_F(StartUpTest, DamagedParameterFileValuesStayInTheirRange) {
    struct Case {
        const char* offset;
        int firstLineOffset;
    } cases[] = {{" 1E12", 98}, {"-5", 0}, {" 98", 98}, {" 99", 98}};
    for (const auto& c : cases) {
        std::string file;
        for (int i = 0; i < 22; ++i)
            file += QuotedLine(i == 9 ? c.offset : i == 6 ? std::string(40, 'N') : std::string());
        dir_.Write("ZELOPAR.DAT", file);
        Start("");
        EXPECT_EQ(settings.firstLineOffset, c.firstLineOffset) << c.offset;
        EXPECT_EQ(settings.printerName, std::string(15, 'N'));  // model 0 keeps the stored name
    }
}

TEST_F(StartUpTest, StoredPortAndModelFallBack) {
    std::string file;
    for (int i = 0; i < 21; ++i) file += QuotedLine(i == 1 ? " 9" : "");
    file += QuotedLine("COM1:");
    dir_.Write("ZELOPAR.DAT", file);
    Start("");
    EXPECT_EQ(settings.printerModel, 1);  // model 9 without a printer definition
    EXPECT_EQ(settings.printerName, "EPSON FX-80/100");
    EXPECT_EQ(settings.printerPort, "LPT1:");
    Start("/LPT3");
    EXPECT_EQ(settings.printerPort, "LPT3:");
}

TEST_F(StartUpTest, PrinterDefinitionNeedsTwentyNineItems) {
    for (int count : {28, 29, 40}) {
        std::string file;
        for (int i = 1; i <= count; ++i) file += QuotedLine(i == 1 ? "Mein Drucker" : "");
        dir_.Write("DRUDEF.DAT", file);
        Start("");
        EXPECT_EQ(settings.printerDefined, count >= 29 ? 1 : 0) << count;
        EXPECT_EQ(settings.userPrinterName, "Mein Drucker");
    }
}

// A printer definition that is there but cannot be read is said, at start and when its
// editor reads it again after saving: the user printer falls back to the first model.
TEST_F(StartUpTest, UnreadablePrinterDefinitionIsSaid) {
    std::string definition;
    for (int i = 1; i <= 29; ++i) definition += QuotedLine(i == 1 ? "Mein Drucker" : i <= 5 ? " 1" : "");
    dir_.Write("DRUDEF.DAT", definition);
    std::string param;
    for (int i = 0; i < ParamItemCount; ++i) param += QuotedLine(i == 1 ? " 9" : "");
    dir_.Write("ZELOPAR.DAT", param);
    for (int which : {0, 2}) {
        // 0: stopped at the message; then the answer to it.
        for (int key : {0, int(KeyF2), int(KeyEsc)}) {
            settings = Settings{};
            settings.printerModel = 9;
            ResetFileCalls();
            FailFileCall(FileCall::Read, 1, EIO);
            if (key != 0) Keys().Type(key);
            const test::ScreenEnd end = RunScreen([&] {
                if (which == 0) Start("");
                else LoadSettingsFiles(which);
            });
            if (key == 0) {
                EXPECT_EQ(end, WaitingForKey);
                EXPECT_NE(Row(24).find("DRUDEF.DAT : Lesefehler    Wiederholen  F2    Abbruch  ESC"), std::string::npos)
                    << Row(24);
                continue;
            }
            EXPECT_EQ(end, Returned);
            EXPECT_EQ(settings.printerModel, key == KeyF2 ? 9 : 1) << which;
            EXPECT_EQ(settings.printerName, key == KeyF2 ? "Mein Drucker" : "EPSON FX-80/100") << which;
        }
    }
    ResetFileCalls();
}

std::string ParamFileWith(int item, const std::string& text) {
    std::string file;
    for (int i = 0; i < ParamItemCount; ++i) file += QuotedLine(i == item ? text : i == 10 ? " 72" : "");
    return file;
}

// The 22 lines are read from a file of any size; more than they is told, since the end of
// the program writes the 22 lines alone.
TEST_F(StartUpTest, HugeParameterFileIsReadAsFarAsItsFormatHoldsAndSaidSo) {
    dir_.Write("ZELOPAR.DAT", ParamFileWith(1, " 5") + "\r\n \r\n\x1a" + std::string(1 << 20, 'x'));
    Start("");  // blank lines and what follows a Ctrl+Z are no more lines
    EXPECT_EQ(settings.printerModel, 5);

    for (const std::string& more : {std::string("\"mehr\"\r\n"), std::string(16 << 20, 'x') + "\r\n"}) {
        settings = Settings{};
        runState = RunState{};
        dir_.Write("ZELOPAR.DAT", ParamFileWith(1, " 5") + more);
        EXPECT_EQ(RunScreen([&] { Start(""); }), WaitingForKey);
        EXPECT_NE(Row(24).find("ZELOPAR.DAT   ist zu lang: nur die ersten 22 Zeilen werden gelesen"), std::string::npos)
            << Row(24);
        Keys().Type(' ');
        Start("");
        EXPECT_EQ(settings.printerModel, 5);
        EXPECT_EQ(settings.pageLength, 72);
        EXPECT_EQ(settings.paramList[21], "");
    }
}

// A number beyond any range is no number: the setting keeps its value, nothing converts it.
TEST_F(StartUpTest, ParameterNumbersBeyondAnyRangeAreRefused) {
    struct Case {
        int item;
        const char* text;
        int Settings::*setting;
        int kept;
    } cases[] = {{10, " 1e400", &Settings::pageLength, 70},
                 {1, " 0e380", &Settings::printerModel, 0},
                 {5, "-1D999", &Settings::printerPins, 9},
                 {9, " 9e9999", &Settings::firstLineOffset, 0}};
    for (const auto& c : cases) {
        settings = Settings{};
        runState = RunState{};
        dir_.Write("ZELOPAR.DAT", ParamFileWith(c.item, c.text));
        Start("");
        EXPECT_EQ(settings.*c.setting, c.kept) << c.text;
    }
}

}  // namespace
}  // namespace zelo
