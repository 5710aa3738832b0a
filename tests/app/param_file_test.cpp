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
        for (int k : list) keys().Type(k);
    }
    // From the highlighted menu entry to "Konfigurieren".
    void ToConfiguration(int fromEntry = 1) {
        for (int i = fromEntry; i < 7; ++i) keys().Type(kKeyDown);
        keys().Type(kKeyEnter);
    }
    bool RowShows(const std::string& text) { return Row(24).find(text) != std::string::npos; }
    WorkDir dir;
};

TEST_F(ParamFileTest, ConfigurationChangeIsWrittenAtOnce) {
    dir.Write("ZELOPAR.DAT", ParamFile({{11, "  1Miete"}}));
    ToConfiguration();
    TypeKeys({kKeyDown, kKeyDown, kKeyEnter, kKeyDown, kKeyEnter});  // Papier, 72 lines
    EXPECT_EQ(Run(), -1);  // still running: a kill now loses nothing
    EXPECT_EQ(Line(dir.Read("ZELOPAR.DAT"), 11), " 72");
    EXPECT_EQ(Line(dir.Read("ZELOPAR.DAT"), 12), "  1Miete");

    // Leaving a dialog without a change writes nothing.
    dir.Write("ZELOPAR.DAT", ParamFile({}));
    ToConfiguration();
    TypeKeys({kKeyDown, kKeyDown, kKeyEnter, kKeyEsc, kKeyDown, kKeyEnter, kKeyEsc});
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(dir.Read("ZELOPAR.DAT"), ParamFile({}));
}

TEST_F(ParamFileTest, PaymentKindIsWrittenWhenTheIdentifierEditorIsLeft) {
    for (int i = 1; i < 6; ++i) keys().Type(kKeyDown);
    TypeKeys({kKeyEnter, kKeyDown, kKeyDown, kKeyEnter, kKeyF2});  // Dateieditor, Kennungsdatei, new kind
    keys().Type("mie\r");
    keys().Type("Wohnung\r");
    keys().Type(kKeyEsc);
    EXPECT_EQ(Run(), -1);  // back in the file editor menu
    EXPECT_EQ(Line(dir.Read("ZELOPAR.DAT"), 12), "MIEWohnung");
}

TEST_F(ParamFileTest, UserPrinterChosenInItsEditorIsWrittenAtOnce) {
    std::string definition;
    for (const char* item : {"Mein Drucker", " 1", " 0", " 9", " 1"}) definition += QuotedLine(item);
    for (int i = 0; i < 25; ++i) definition += QuotedLine("");
    dir.Write("DRUDEF.DAT", definition);
    for (int i = 1; i < 6; ++i) keys().Type(kKeyDown);
    TypeKeys({kKeyEnter, kKeyDown, kKeyDown, kKeyDown, kKeyEnter, kKeyF2, kKeyEsc});  // Druckerdefinition
    EXPECT_EQ(Run(), -1);  // back in the file editor menu
    EXPECT_EQ(Line(dir.Read("ZELOPAR.DAT"), 2), " 9");
    EXPECT_EQ(Line(dir.Read("ZELOPAR.DAT"), 7), "Mein Drucker");
}

TEST_F(ParamFileTest, TwoInstancesKeepEachOthersChanges) {
    dir.Write("ZELOPAR.DAT", ParamFile({}));
    // While this run shows the monthly calendar, another one sets 72 lines and a payment kind.
    Functions().monthlyCalendar = [] {
        WorkDir::WriteInCurrent("ZELOPAR.DAT", ParamFile({{10, " 72"}, {11, "  1Miete"}, {7, "seven"}}));
    };
    TypeKeys({kKeyDown, kKeyEnter});
    ToConfiguration(2);
    TypeKeys({kKeyDown, kKeyEnter, kKeyDown, kKeyDown, kKeyEnter});  // Drucker: EPSON LX-800
    TypeKeys({kKeyEsc, kKeyEsc, 'j'});
    EXPECT_EQ(Run(), 0);
    const std::string file = dir.Read("ZELOPAR.DAT");
    EXPECT_EQ(Line(file, 2), " 5");
    EXPECT_EQ(Line(file, 7), "EPSON LX-800");
    EXPECT_EQ(Line(file, 8), "seven");
    EXPECT_EQ(Line(file, 11), " 72");
    EXPECT_EQ(Line(file, 12), "  1Miete");
}

TEST_F(ParamFileTest, UnreadableFileIsReportedAndNotReplacedWithoutConsent) {
    const std::string stored = ParamFile({{10, " 72"}, {11, "  1Miete"}});
    dir.Write("ZELOPAR.DAT", stored);
    FailFileCall(FileCall::Read, 1, EIO);
    EXPECT_EQ(Run(), -1);
    EXPECT_TRUE(RowShows("ZELOPAR.DAT : Lesefehler    Wiederholen  F2    Abbruch  ESC")) << Row(24);

    // A passing fault: the file reads at the end and keeps what this run did not change.
    FailFileCall(FileCall::Read, 1, EIO);
    TypeKeys({kKeyEsc, kKeyEsc, 'j'});
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(dir.Read("ZELOPAR.DAT"), stored);

    // A lasting one: told again at the end; "n" keeps the file, "j" replaces it.
    for (int answer : {0, int('n'), int('j')}) {
        FailFileCall(FileCall::Read, 1, EIO);
        Functions().monthlyCalendar = [] { FailFileCall(FileCall::Read, 1, EIO); };
        TypeKeys({kKeyEsc, kKeyDown, kKeyEnter, kKeyEsc, 'j'});
        if (answer == 0) {
            EXPECT_EQ(Run(), -1);
            EXPECT_TRUE(RowShows("Datei  ZELOPAR.DAT  nicht gelesen - trotzdem überschreiben  J   N ")) << Row(24);
            continue;
        }
        keys().Type(answer);
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(dir.Read("ZELOPAR.DAT") == stored, answer == 'n');
    }
    EXPECT_EQ(Line(dir.Read("ZELOPAR.DAT"), 12), "");

    // Kept once: the next configuration change does not ask again, the end does.
    dir.Write("ZELOPAR.DAT", stored);
    FailFileCallsFrom(FileCall::Read, 1, EIO);
    keys().Type(kKeyEsc);
    ToConfiguration();
    TypeKeys({kKeyDown, kKeyDown, kKeyEnter, kKeyDown, kKeyEnter, 'n'});  // 72 lines: asked, kept
    TypeKeys({kKeyDown, kKeyEnter, kKeyEnter});                           // a printer: not asked
    TypeKeys({kKeyEsc, kKeyEsc, 'j'});
    const int beeps = keys().beeps;
    EXPECT_EQ(Run(), -1);
    EXPECT_TRUE(RowShows("nicht gelesen - trotzdem überschreiben")) << Row(24);
    EXPECT_EQ(keys().beeps - beeps, 4);  // the start, the first change, the end question and this one
    EXPECT_EQ(dir.Read("ZELOPAR.DAT"), stored);
}

TEST_F(ParamFileTest, FailedSaveAtTheEndOffersRetry) {
    Functions().monthlyCalendar = [] { FailFileCall(FileCall::Write, 1, ENOSPC); };
    TypeKeys({kKeyDown, kKeyEnter, kKeyEsc, 'j'});
    EXPECT_EQ(Run(), -1);
    EXPECT_TRUE(RowShows("ZELOPAR.DAT : Datenträger voll    Wiederholen  F2    Abbruch  ESC")) << Row(24);
    EXPECT_FALSE(dir.Exists("ZELOPAR.DAT"));
    Functions().monthlyCalendar = [] { FailFileCall(FileCall::Write, 1, ENOSPC); };
    TypeKeys({kKeyDown, kKeyEnter, kKeyEsc, 'j', kKeyF2});
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(dir.Read("ZELOPAR.DAT"), ParamFile({}));
}

TEST_F(ParamFileTest, SaveAfterTheDirectoryWasDeletedSaysSo) {
    static std::filesystem::path doomed;
    doomed = dir.path() / "doomed";
    std::filesystem::create_directory(doomed);
    std::filesystem::current_path(doomed);
    Functions().monthlyCalendar = [] { std::filesystem::remove(doomed); };
    TypeKeys({kKeyDown, kKeyEnter, kKeyEsc, 'j'});
    EXPECT_EQ(Run(), -1);
    EXPECT_TRUE(RowShows("ZELOPAR.DAT : Verzeichnis gelöscht    Wiederholen  F2    Abbruch  ESC")) << Row(24);
    std::filesystem::current_path(dir.path());
}

}  // namespace
}  // namespace zelo
