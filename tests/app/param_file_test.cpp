#include <cerrno>
#include <filesystem>

#include "app/functions.h"
#include "app/param_file.h"
#include "app/program.h"
#include "base/file_calls.h"
#include "base/items.h"
#include "support/screen.h"
#include "support/workdir.h"
#include "ui/toolkit.h"

namespace zelo {
namespace {

using test::ScreenTest;
using test::WorkDir;

std::string ParamFile(std::initializer_list<std::pair<int, const char*>> items) {
    ParamItems list{};
    list[0] = " 0", list[1] = " 0", list[2] = " 1", list[3] = " 0", list[4] = " 0", list[5] = " 9";
    list[9] = " 0", list[10] = " 70", list[21] = "LPT1:";
    for (const auto& [index, text] : items) list[static_cast<std::size_t>(index)] = text;
    return ParamFileBytes(list);
}

std::string Line(const std::string& file, int line) {
    ParamItems list{};
    ReadParamItems(file, list);
    return list[static_cast<std::size_t>(line - 1)];
}

class ParamFileTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Functions() = DefaultFunctions();
        ResetFileCalls();
    }
    void TearDown() override {
        ResetFileCalls();
        Functions() = DefaultFunctions();
        KeyHooks() = {};
        ScreenTest::TearDown();
    }
    int Run() {
        char name[] = "zelo";
        char* argv[] = {name, nullptr};
        int result = -1;
        RunScreen([&] { result = RunProgram(1, argv, nullptr); });
        return result;
    }
    void TypeKeys(std::initializer_list<int> list) {
        for (int k : list) Keys().Type(k);
    }
    // From the highlighted menu entry to "Konfigurieren".
    void ToConfiguration(int fromEntry = 1) {
        for (int i = fromEntry; i < 7; ++i) Keys().Type(KeyDown);
        Keys().Type(KeyEnter);
    }
    bool RowShows(const std::string& text) { return Row(24).find(text) != std::string::npos; }
    WorkDir dir_;
};

TEST_F(ParamFileTest, ConfigurationChangeIsWrittenAtOnce) {
    dir_.Write("ZELOPAR.DAT", ParamFile({{11, "  1Miete"}}));
    ToConfiguration();
    TypeKeys({KeyDown, KeyDown, KeyEnter, KeyDown, KeyEnter});  // Papier, 72 lines
    EXPECT_EQ(Run(), -1);                                       // still running: a kill now loses nothing
    EXPECT_EQ(Line(dir_.Read("ZELOPAR.DAT"), 11), " 72");
    EXPECT_EQ(Line(dir_.Read("ZELOPAR.DAT"), 12), "  1Miete");

    // Leaving a dialog without a change writes nothing.
    dir_.Write("ZELOPAR.DAT", ParamFile({}));
    ToConfiguration();
    TypeKeys({KeyDown, KeyDown, KeyEnter, KeyEsc, KeyDown, KeyEnter, KeyEsc});
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(dir_.Read("ZELOPAR.DAT"), ParamFile({}));
}

TEST_F(ParamFileTest, PaymentKindIsWrittenWhenTheIdentifierEditorIsLeft) {
    for (int i = 1; i < 6; ++i) Keys().Type(KeyDown);
    TypeKeys({KeyEnter, KeyDown, KeyDown, KeyEnter, KeyF2});  // Dateieditor, Kennungsdatei, new kind
    Keys().Type("mie\r");
    Keys().Type("Wohnung\r");
    Keys().Type(KeyEsc);
    EXPECT_EQ(Run(), -1);  // back in the file editor menu
    EXPECT_EQ(Line(dir_.Read("ZELOPAR.DAT"), 12), "MIEWohnung");
}

TEST_F(ParamFileTest, UserPrinterChosenInItsEditorIsWrittenAtOnce) {
    std::string definition;
    for (const char* item : {"Mein Drucker", " 1", " 0", " 9", " 1"}) definition += QuotedLine(item);
    for (int i = 0; i < 25; ++i) definition += QuotedLine("");
    dir_.Write("DRUDEF.DAT", definition);
    for (int i = 1; i < 6; ++i) Keys().Type(KeyDown);
    TypeKeys({KeyEnter, KeyDown, KeyDown, KeyDown, KeyEnter, KeyF2, KeyEsc});  // Druckerdefinition
    EXPECT_EQ(Run(), -1);                                                      // back in the file editor menu
    EXPECT_EQ(Line(dir_.Read("ZELOPAR.DAT"), 2), " 9");
    EXPECT_EQ(Line(dir_.Read("ZELOPAR.DAT"), 7), "Mein Drucker");
}

TEST_F(ParamFileTest, TwoInstancesKeepEachOthersChanges) {
    dir_.Write("ZELOPAR.DAT", ParamFile({}));
    // While this run shows the monthly calendar, another one sets 72 lines and a payment kind.
    Functions().monthlyCalendar = [] {
        WorkDir::WriteInCurrent("ZELOPAR.DAT", ParamFile({{10, " 72"}, {11, "  1Miete"}, {7, "seven"}}));
    };
    TypeKeys({KeyDown, KeyEnter});
    ToConfiguration(2);
    TypeKeys({KeyDown, KeyEnter, KeyDown, KeyDown, KeyEnter});  // Drucker: EPSON LX-800
    TypeKeys({KeyEsc, KeyEsc, 'j'});
    EXPECT_EQ(Run(), 0);
    const std::string file = dir_.Read("ZELOPAR.DAT");
    EXPECT_EQ(Line(file, 2), " 5");
    EXPECT_EQ(Line(file, 7), "EPSON LX-800");
    EXPECT_EQ(Line(file, 8), "seven");
    EXPECT_EQ(Line(file, 11), " 72");
    EXPECT_EQ(Line(file, 12), "  1Miete");
}

TEST_F(ParamFileTest, UnreadableFileIsReportedAndNotReplacedWithoutConsent) {
    const std::string stored = ParamFile({{10, " 72"}, {11, "  1Miete"}});
    dir_.Write("ZELOPAR.DAT", stored);
    FailFileCall(FileCall::Read, 1, EIO);
    EXPECT_EQ(Run(), -1);
    EXPECT_TRUE(RowShows("ZELOPAR.DAT : Lesefehler    Wiederholen  F2    Abbruch  ESC")) << Row(24);

    // A passing fault: the file reads at the end and keeps what this run did not change.
    FailFileCall(FileCall::Read, 1, EIO);
    TypeKeys({KeyEsc, KeyEsc, 'j'});
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(dir_.Read("ZELOPAR.DAT"), stored);

    // A lasting one: told again at the end; "n" keeps the file, "j" replaces it.
    for (int answer : {0, int('n'), int('j')}) {
        FailFileCall(FileCall::Read, 1, EIO);
        Functions().monthlyCalendar = [] { FailFileCall(FileCall::Read, 1, EIO); };
        TypeKeys({KeyEsc, KeyDown, KeyEnter, KeyEsc, 'j'});
        if (answer == 0) {
            EXPECT_EQ(Run(), -1);
            EXPECT_TRUE(RowShows("Datei  ZELOPAR.DAT  nicht gelesen - trotzdem überschreiben  J   N ")) << Row(24);
            continue;
        }
        Keys().Type(answer);
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(dir_.Read("ZELOPAR.DAT") == stored, answer == 'n');
    }
    EXPECT_EQ(Line(dir_.Read("ZELOPAR.DAT"), 12), "");

    // Kept once: the next configuration change does not ask again, the end does.
    dir_.Write("ZELOPAR.DAT", stored);
    FailFileCallsFrom(FileCall::Read, 1, EIO);
    Keys().Type(KeyEsc);
    ToConfiguration();
    TypeKeys({KeyDown, KeyDown, KeyEnter, KeyDown, KeyEnter, 'n'});  // 72 lines: asked, kept
    TypeKeys({KeyDown, KeyEnter, KeyEnter});                         // a printer: not asked
    TypeKeys({KeyEsc, KeyEsc, 'j'});
    const int beeps = Keys().beeps;
    EXPECT_EQ(Run(), -1);
    EXPECT_TRUE(RowShows("nicht gelesen - trotzdem überschreiben")) << Row(24);
    EXPECT_EQ(Keys().beeps - beeps, 4);  // the start, the first change, the end question and this one
    EXPECT_EQ(dir_.Read("ZELOPAR.DAT"), stored);
}

TEST_F(ParamFileTest, FailedSaveAtTheEndOffersRetry) {
    Functions().monthlyCalendar = [] { FailFileCall(FileCall::Write, 1, ENOSPC); };
    TypeKeys({KeyDown, KeyEnter, KeyEsc, 'j'});
    EXPECT_EQ(Run(), -1);
    EXPECT_TRUE(RowShows("ZELOPAR.DAT : Datenträger voll    Wiederholen  F2    Abbruch  ESC")) << Row(24);
    EXPECT_FALSE(dir_.Exists("ZELOPAR.DAT"));
    Functions().monthlyCalendar = [] { FailFileCall(FileCall::Write, 1, ENOSPC); };
    TypeKeys({KeyDown, KeyEnter, KeyEsc, 'j', KeyF2});
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(dir_.Read("ZELOPAR.DAT"), ParamFile({}));
}

TEST_F(ParamFileTest, SaveAfterTheDirectoryWasDeletedSaysSo) {
    static std::filesystem::path doomed;
    doomed = dir_.Path() / "doomed";
    std::filesystem::create_directory(doomed);
    std::filesystem::current_path(doomed);
    Functions().monthlyCalendar = [] { std::filesystem::remove(doomed); };
    TypeKeys({KeyDown, KeyEnter, KeyEsc, 'j'});
    EXPECT_EQ(Run(), -1);
    EXPECT_TRUE(RowShows("ZELOPAR.DAT : Verzeichnis gelöscht    Wiederholen  F2    Abbruch  ESC")) << Row(24);
    std::filesystem::current_path(dir_.Path());
}

}  // namespace
}  // namespace zelo
