#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "app/functions.h"
#include "app/param_file.h"
#include "app/program.h"
#include "base/file_calls.h"
#include "base/items.h"
#include "base/language.h"
#include "base/settings.h"
#include "base/translation.h"
#include "formats/payment_kinds.h"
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
    int RunInEnglish() {
        char name[] = "zelo";
        char english[] = "/SPRACHE=EN";
        char* argv[] = {name, english, nullptr};
        UseCatalogFile(ZELO_TEST_CATALOG);
        int result = -1;
        RunScreen([&] { result = RunProgram(2, argv, nullptr); });
        SetLanguage(Language::German);
        UseCatalogFile("");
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
    Functions().monthlyCalendar = [](ShownYear&) {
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
        Functions().monthlyCalendar = [](ShownYear&) { FailFileCall(FileCall::Read, 1, EIO); };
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

TEST_F(ParamFileTest, EndFromTheLoadDialogKeepsTheUnreadFile) {
    const std::string stored = ParamFile({{1, " 2"}, {10, " 72"}, {11, "  1Miete"}});
    // F10 while the start-up dialog about the unread file is open: a passing fault keeps
    // the file as it is; a lasting one asks, and only "j" replaces it.
    for (int answer : {0, int('n'), int('j')}) {
        dir_.Write("ZELOPAR.DAT", stored);
        if (answer == 0) FailFileCall(FileCall::Read, 1, EIO);
        else FailFileCallsFrom(FileCall::Read, 1, EIO);
        TypeKeys({KeyF10, 'j'});
        if (answer != 0) Keys().Type(answer);
        EXPECT_EQ(Run(), 0);
        ResetFileCalls();
        EXPECT_EQ(dir_.Read("ZELOPAR.DAT") == stored, answer != 'j') << answer;
    }

    // The same from the dialog about DRUDEF.DAT, which is read first, after a run that knew
    // other settings.
    dir_.Write("ZELOPAR.DAT", ParamFile({{1, " 5"}}));
    TypeKeys({KeyEsc, 'j'});
    EXPECT_EQ(Run(), 0);
    dir_.Write("ZELOPAR.DAT", stored);
    dir_.Write("DRUDEF.DAT", QuotedLine("Mein Drucker"));
    FailFileCall(FileCall::Read, 1, EIO);
    EXPECT_EQ(Run(), -1);
    EXPECT_TRUE(RowShows("DRUDEF.DAT : Lesefehler")) << Row(24);
    FailFileCall(FileCall::Read, 1, EIO);
    TypeKeys({KeyF10, 'j'});
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(dir_.Read("ZELOPAR.DAT"), stored);
}

// The payment kinds are one list: each run's deletions, additions and new descriptions
// reach the file by their codes, never by their slots.
TEST(PaymentKindMergeTest, ChangesOfBothRunsMeetByCode) {
    const PaymentKindList base = {"MIEMiete", "STRStrom", "GASGas", " WWasser"};
    struct Case {
        const char* what;
        PaymentKindList ours, theirs;
        std::optional<PaymentKindList> merged;
    } cases[] = {
        {"each deletes one",
         {"MIEMiete", "STRStrom", "GASGas"},
         {"STRStrom", "GASGas", " WWasser"},
         PaymentKindList{"STRStrom", "GASGas"}},
        {"a new description stays on its kind",
         {"MIEMiete", "STRStrom", "GASHeizung", " WWasser"},
         {"STRStrom", "GASGas", " WWasser"},
         PaymentKindList{"STRStrom", "GASHeizung", " WWasser"}},
        {"a new code is a new kind",
         {"MIEMiete", "STRStrom", "GASGas", "WASWasser"},
         {"MIEMiete", "GASGas", " WWasser"},
         PaymentKindList{"MIEMiete", "GASGas", "WASWasser"}},
        {"both add",
         {"MIEMiete", "STRStrom", "KFZAuto", "GASGas", " WWasser"},
         {"MIEMiete", "STRStrom", "GASGas", " WWasser", "TELTelefon"},
         PaymentKindList{"MIEMiete", "STRStrom", "KFZAuto", "GASGas", " WWasser", "TELTelefon"}},
        {"one run alone keeps its gaps", {"MIEMiete", "", "GASGas"}, base, PaymentKindList{"MIEMiete", "", "GASGas"}},
        {"both describe one kind anew",
         {"MIEMiete", "STRStrom", "GASHeizung", " WWasser"},
         {"MIEMiete", "STRStrom", "GASErdgas", " WWasser"},
         std::nullopt},
        {"deleted here, changed there",
         {"MIEMiete", "STRStrom", " WWasser"},
         {"MIEMiete", "STRStrom", "GASErdgas", " WWasser"},
         std::nullopt},
        {"more than ten",
         {"MIEMiete", "STRStrom", "GASGas", " WWasser", "A1a", "A2a", "A3a", "A4a"},
         {"MIEMiete", "STRStrom", "GASGas", " WWasser", "B1b", "B2b", "B3b"},
         std::nullopt},
        {"a code twice", {"MIEMiete", "MIEMiete2", "GASGas"}, {"STRStrom"}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(MergePaymentKinds(base, c.ours, c.theirs), c.merged) << c.what;
}

TEST_F(ParamFileTest, TwoInstancesDeletingPaymentKindsKeepBothDeletions) {
    const auto kinds = [](std::initializer_list<const char*> list) {
        ParamItems items{};
        items[1] = " 0", items[10] = " 70", items[21] = "LPT1:";
        std::size_t i = 11;
        for (const char* kind : list) items[i++] = kind;
        return ParamFileBytes(items);
    };
    dir_.Write("ZELOPAR.DAT", kinds({"MIEMiete", "STRStrom", "GASGas", " WWasser"}));
    // While this run shows the monthly calendar, another run deletes the first kind and this
    // one the last.
    Functions().monthlyCalendar = [](ShownYear&) {
        ParamItems other{};
        other[1] = " 0", other[10] = " 70", other[21] = "LPT1:";
        other[11] = "STRStrom", other[12] = "GASGas", other[13] = " WWasser";
        WorkDir::WriteInCurrent("ZELOPAR.DAT", ParamFileBytes(other));
        PaymentKindItem(settings.paramList, 4).clear();
    };
    TypeKeys({KeyDown, KeyEnter, KeyEsc, 'j'});
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(dir_.Read("ZELOPAR.DAT"), kinds({"STRStrom", "GASGas"}));

    // Both gave one kind a new description: the user chooses whose list the file keeps.
    for (int answer : {0, int('j'), int('n')}) {
        dir_.Write("ZELOPAR.DAT", kinds({"MIEMiete", "GASGas"}));
        Functions().monthlyCalendar = [](ShownYear&) {
            ParamItems other{};
            other[1] = " 0", other[10] = " 70", other[21] = "LPT1:";
            other[11] = "MIEMiete", other[12] = "GASErdgas";
            WorkDir::WriteInCurrent("ZELOPAR.DAT", ParamFileBytes(other));
            PaymentKindItem(settings.paramList, 2) = "GASHeizung";
        };
        TypeKeys({KeyDown, KeyEnter, KeyEsc, 'j'});
        if (answer == 0) {
            EXPECT_EQ(Run(), -1);
            EXPECT_TRUE(RowShows("Zahlungsarten  von anderem Programm geändert - eigene speichern  J   N ")) << Row(24);
            continue;
        }
        Keys().Type(answer);
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(dir_.Read("ZELOPAR.DAT"), kinds({"MIEMiete", answer == 'j' ? "GASHeizung" : "GASErdgas"}));
    }
}

TEST_F(ParamFileTest, LongerFileQuestionInEnglish) {
    dir_.Write("ZELOPAR.DAT", ParamFile({{11, "  1Miete"}}) + QuotedLine("mehr"));
    Keys().Type(' ');  // the note at start
    ToConfiguration();
    TypeKeys({KeyDown, KeyDown, KeyEnter, KeyDown, KeyEnter});
    EXPECT_EQ(RunInEnglish(), -1);
    EXPECT_TRUE(RowShows("ZELOPAR.DAT   lines after line 22 are lost  -  Save  Y   N ")) << Row(24);
}

// The end writes 22 lines: a longer file is replaced only when the user agrees.
TEST_F(ParamFileTest, LongerFileIsReplacedOnlyWhenTheUserAgrees) {
    const std::string stored = ParamFile({{11, "  1Miete"}}) + QuotedLine("mehr");
    const std::string question = "ZELOPAR.DAT   Zeilen nach der 22. gehen verloren  -  Speichern  J   N ";
    // 0: stopped at the first change; 1: kept there, stopped at the end; then the end's answer.
    for (int answer : {0, 1, int('n'), int('j')}) {
        dir_.Write("ZELOPAR.DAT", stored);
        Keys().Type(' ');  // the note at start
        ToConfiguration();
        TypeKeys({KeyDown, KeyDown, KeyEnter, KeyDown, KeyEnter});  // 72 lines: asked
        if (answer != 0) {
            TypeKeys({'n', KeyDown, KeyEnter, KeyEnter});  // kept; a printer: not asked again
            TypeKeys({KeyEsc, KeyEsc, 'j'});
        }
        if (answer > 1) Keys().Type(answer);
        EXPECT_EQ(Run(), answer > 1 ? 0 : -1);
        if (answer <= 1) {
            EXPECT_TRUE(RowShows(question)) << answer << Row(24);
        }
        const std::string file = dir_.Read("ZELOPAR.DAT");
        EXPECT_EQ(file == stored, answer != 'j');
        if (answer == 'j') {
            EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), ParamItemCount);
            EXPECT_EQ(Line(file, 2), " 1");
            EXPECT_EQ(Line(file, 11), " 72");
            EXPECT_EQ(Line(file, 12), "  1Miete");
        }
    }
}

TEST_F(ParamFileTest, FailedSaveAtTheEndOffersRetry) {
    Functions().monthlyCalendar = [](ShownYear&) { FailFileCall(FileCall::Write, 1, ENOSPC); };
    TypeKeys({KeyDown, KeyEnter, KeyEsc, 'j'});
    EXPECT_EQ(Run(), -1);
    EXPECT_TRUE(RowShows("ZELOPAR.DAT : Datenträger voll    Wiederholen  F2    Abbruch  ESC")) << Row(24);
    EXPECT_FALSE(dir_.Exists("ZELOPAR.DAT"));
    Functions().monthlyCalendar = [](ShownYear&) { FailFileCall(FileCall::Write, 1, ENOSPC); };
    TypeKeys({KeyDown, KeyEnter, KeyEsc, 'j', KeyF2});
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(dir_.Read("ZELOPAR.DAT"), ParamFile({}));
}

TEST_F(ParamFileTest, SaveAfterTheDirectoryWasDeletedSaysSo) {
    static std::filesystem::path doomed;
    doomed = dir_.Path() / "doomed";
    std::filesystem::create_directory(doomed);
    std::filesystem::current_path(doomed);
    Functions().monthlyCalendar = [](ShownYear&) { std::filesystem::remove(doomed); };
    TypeKeys({KeyDown, KeyEnter, KeyEsc, 'j'});
    EXPECT_EQ(Run(), -1);
    EXPECT_TRUE(RowShows("ZELOPAR.DAT : Verzeichnis gelöscht    Wiederholen  F2    Abbruch  ESC")) << Row(24);
    std::filesystem::current_path(dir_.Path());
}

}  // namespace
}  // namespace zelo
