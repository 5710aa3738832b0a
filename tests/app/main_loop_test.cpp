#include <algorithm>
#include <filesystem>

#include "app/functions.h"
#include "app/main_loop.h"
#include "app/param_file.h"
#include "app/program.h"
#include "base/errors.h"
#include "base/items.h"
#include "support/program.h"
#include "support/screen.h"
#include "support/workdir.h"
#include "ui/toolkit.h"

namespace zelo {
namespace {

using test::ScreenTest;
using test::WorkDir;

class MainLoopTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Functions() = DefaultFunctions();
    }
    void TearDown() override {
        Functions() = DefaultFunctions();
        KeyHooks() = {};
        ScreenTest::TearDown();
    }
    // Runs the program on the scripted keys; -1 when it was still waiting for a key.
    int Run(const char* tail = "") { return test::RunProgramWith(tail).value_or(-1); }
    WorkDir dir;
};

TEST_F(MainLoopTest, MenuAndStatusPanel) {
    Run();
    EXPECT_EQ(Row(13, 6, 24), "╔═════════════════╗");
    EXPECT_EQ(Row(14, 7, 23), " Jahreskalender  ");
    EXPECT_EQ(Row(22, 7, 23), " Ende            ");
    EXPECT_EQ(Bg(14, 7), 3);  // highlighted entry
    EXPECT_EQ(Row(15, 43, 74), "║Drucker    │                  ║");
    EXPECT_EQ(Row(17, 44, 60), "Blattlänge │  70 ");
    EXPECT_EQ(Row(19, 44, 59), "Erste Zeile│  1 ");
    EXPECT_EQ(Row(23, 43, 55), "║ Hilfe  F1 ║");
    EXPECT_EQ(runState.HelpContext, HelpPages::YearlyCalendar);
}

TEST_F(MainLoopTest, F1ShowsThePageOfTheHighlightedEntry) {
    const char* titles[] = {"J A H R E S K A L E N D E R", "M O N A T S K A L E N D E R"};
    for (int entry = 0; entry < 2; ++entry) {
        for (int k = 0; k < entry; ++k) keys().Type(kKeyDown);
        keys().Type(kKeyF1);
        Run();
        bool found = false;
        for (int row = 1; row <= 25; ++row) found |= Row(row).find(titles[entry]) != std::string::npos;
        EXPECT_TRUE(found) << entry;
        EXPECT_EQ(runState.HelpContext, entry + 1);
    }
}

TEST_F(MainLoopTest, EndQuestionFromEscEntryNineAndF10) {
    // ESC and "n": back in the menu on entry 1; entry 9 and "j" ends and writes the file.
    keys().Type(kKeyEsc);
    keys().Type('x');  // refused: no answer
    keys().Type('n');
    keys().Type(kKeyUp);
    keys().Type(kKeyEnter);
    keys().Type('j');
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(keys().beeps, 3);  // two questions, one refused key
    const std::string file = dir.Read("ZELOPAR.DAT");
    EXPECT_EQ(file.substr(0, 6), "\" 0\"\r\n");
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 22);

    keys().Type(kKeyF10);
    keys().Type(kKeyF10);  // no second question while the first is open
    keys().Type('j');
    EXPECT_EQ(Run(), 0);
}

TEST_F(MainLoopTest, EndQuestionTakesTheLettersItShowsAndEscKeepsTheProgram) {
    keys().Type(kKeyF10);
    keys().Type(kKeyEsc);  // "N": back in the menu
    EXPECT_EQ(Run(), -1);
    EXPECT_FALSE(dir.Exists("ZELOPAR.DAT"));
    EXPECT_EQ(Row(14, 7, 23), " Jahreskalender  ");
    keys().Type(kKeyF10);
    keys().Type('J');
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(dir.Exists("ZELOPAR.DAT"));
}

TEST_F(MainLoopTest, TheEndLeavesTheTerminalShowingABlankScreen) {
    for (int key : {kKeyF10, kKeyEsc}) {  // the question from anywhere, and from the menu
        keys().Type(key);
        keys().Type('j');
        EXPECT_EQ(Run(), 0);
        EXPECT_TRUE(keys().ShowsVideo()) << key;
        for (int row = 1; row <= 25; ++row) EXPECT_EQ(Row(row), std::string(80, ' ')) << key << " row " << row;
    }
}

// Keys typed while the end is under way go with the program, never to the shell after it;
// the key reader before each key drops only ten.
TEST_F(MainLoopTest, KeysTypedAheadOfTheEndGoWithTheProgram) {
    const auto typeAhead = [this](int key, int times) {
        for (int k = 0; k < times; ++k) keys().TypeAhead(key);
    };
    typeAhead('x', 10);  // dropped before the menu's key
    typeAhead(kKeyF10, 1);
    typeAhead('x', 10);  // dropped before the answer
    typeAhead('j', 1);
    typeAhead('y', 16);  // typed after the answer
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(keys().ScriptEmpty());
}

TEST_F(MainLoopTest, F10InAnEditorWithChangesOffersToSaveThemFirst) {
    const auto openHolidayEditorAndAddARule = [&] {
        for (int i = 0; i < 5; ++i) keys().Type(kKeyDown);
        keys().Type(kKeyEnter);  // " Dateieditor     "
        keys().Type(kKeyEnter);  // " Feiertage           "
        keys().Type(kKeyEsc);    // no file yet: an empty table
        keys().Type('x');        // opens the first rule
        for (const char* field : {"Neujahr", "F", "1", "1"}) {
            keys().Type(field);
            keys().Type(kKeyEnter);
        }
    };
    const std::string rule = "\"Neujahr           \",\"F\",\"1\",\" 1\"\r\n\"ENDE\"\r\n";
    openHolidayEditorAndAddARule();
    keys().Type(kKeyF10);
    EXPECT_EQ(Run(), -1);
    EXPECT_NE(Row(24).find("Beenden: Änderungen an FEIERTAG.DAT speichern ?  J   N   Zurück  ESC"), std::string::npos)
        << Row(24);

    // ESC goes back to the editor, whose ESC saves as ever.
    keys().ClearScript();
    openHolidayEditorAndAddARule();
    keys().Type(kKeyF10);
    keys().Type(kKeyEsc);
    keys().Type(kKeyEsc);
    EXPECT_EQ(Run(), -1);
    EXPECT_NE(Row(17, 7, 27).find("Feiertage"), std::string::npos);  // the file editor menu again
    EXPECT_EQ(dir.Read("FEIERTAG.DAT"), rule);
    std::filesystem::remove("FEIERTAG.DAT");

    // "N" ends without the rule, "J" saves it and ends.
    openHolidayEditorAndAddARule();
    keys().Type(kKeyF10);
    keys().Type('n');
    EXPECT_EQ(Run(), 0);
    EXPECT_FALSE(std::filesystem::exists("FEIERTAG.DAT"));
    openHolidayEditorAndAddARule();
    keys().Type(kKeyF10);
    keys().Type('J');
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(dir.Read("FEIERTAG.DAT"), rule);
    EXPECT_TRUE(std::filesystem::exists("ZELOPAR.DAT"));

    // In a rule not yet complete, with no other change, the question stays the plain one.
    for (const bool answer : {false, true}) {
        for (int i = 0; i < 5; ++i) keys().Type(kKeyDown);
        keys().Type(kKeyEnter);
        keys().Type(kKeyEnter);
        keys().Type(kKeyF2);
        keys().Type("Zweiter");
        keys().Type(kKeyEnter);
        keys().Type(kKeyF10);
        if (answer) keys().Type('j');
        EXPECT_EQ(Run(), answer ? 0 : -1);
        if (!answer) {
            EXPECT_NE(Row(24).find("Programm beenden  J   N"), std::string::npos) << Row(24);
        }
        keys().ClearScript();
    }
    EXPECT_EQ(dir.Read("FEIERTAG.DAT"), rule);
}

TEST_F(MainLoopTest, EndingFromThePrinterDefinitionEditorKeepsTheSettingsItDidNotSave) {
    // Built-in printer 2; the dialog switches the character set, then F10 ends.
    std::string params;
    for (int i = 0; i < 22; ++i) params += QuotedLine(i == 1 ? " 2" : i == 10 ? " 70" : i == 21 ? "LPT1:" : "");
    dir.Write("ZELOPAR.DAT", params);
    for (int i = 0; i < 5; ++i) keys().Type(kKeyDown);
    keys().Type(kKeyEnter);
    for (int i = 0; i < 3; ++i) keys().Type(kKeyDown);
    keys().Type(kKeyEnter);  // " Druckerdefinition   "
    keys().Type(kKeyEsc);    // no DRUDEF.DAT: a new definition
    keys().Type(' ');
    keys().Type("Neu");
    keys().Type(kKeyEnter);
    keys().Type(' ');  // ASCII
    keys().Type(kKeyF10);
    keys().Type('j');
    EXPECT_EQ(Run(), 0);
    EXPECT_FALSE(std::filesystem::exists("DRUDEF.DAT"));
    const std::string file = dir.Read("ZELOPAR.DAT");
    EXPECT_NE(file.find("\"EPSON LQ/SQ\""), std::string::npos) << file;
    EXPECT_EQ(file.find("\"Neu\""), std::string::npos) << file;
}

TEST_F(MainLoopTest, UnwritableParameterFileOffersRetryAndEscStillEnds) {
    // A directory in place of the file fails the write check for every user, root included.
    std::filesystem::create_directory(dir.path() / "ZELOPAR.DAT");
    EXPECT_EQ(Run(), -1);  // told at the start that it cannot be read
    EXPECT_NE(Row(24).find("ZELOPAR.DAT  ist ein Verzeichnis    Wiederholen  F2    Abbruch  ESC"), std::string::npos);
    keys().Type(kKeyEsc);
    keys().Type(kKeyEsc);
    keys().Type('j');
    EXPECT_EQ(Run(), -1);
    EXPECT_NE(Row(24).find("Wiederholen  F2    Abbruch  ESC"), std::string::npos);
    keys().Type(kKeyEsc);
    keys().Type(kKeyEsc);
    keys().Type('j');
    keys().Type(kKeyF2);
    keys().Type(kKeyEsc);
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "ZELOPAR.DAT"));
}

TEST_F(MainLoopTest, ChosenEntryIsHighlightedAgainAfterItsFunction) {
    static int calls = 0;
    calls = 0;
    Functions().monthlyCalendar = [] { ++calls; };
    keys().Type(kKeyDown);
    keys().Type(kKeyEnter);
    Run();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(runState.HelpContext, HelpPages::MonthlyCalendar);
    EXPECT_EQ(Bg(15, 7), 3);
}

TEST_F(MainLoopTest, ConfigurationChangesTheStatusPanelAndSurvivesARestart) {
    keys().Type(std::string(6, static_cast<char>(kKeyDown)));  // Konfigurieren
    keys().Type(kKeyEnter);
    keys().Type(kKeyDown);
    keys().Type(kKeyEnter);  // Drucker
    keys().Type(std::string(2, static_cast<char>(kKeyDown)));
    keys().Type(kKeyEnter);  // EPSON LX-800
    keys().Type(kKeyDown);
    keys().Type(kKeyDown);
    keys().Type(kKeyEnter);  // Papier
    keys().Type(kKeyDown);
    keys().Type(kKeyEnter);  // 72 lines
    keys().Type(kKeyDown);
    keys().Type(kKeyDown);
    keys().Type(kKeyEnter);  // Papier again
    keys().Type(kKeyDown);
    keys().Type(kKeyDown);
    keys().Type(kKeyEnter);  // Erste Druckzeile
    keys().Type('7');
    keys().Type(kKeyEsc);    // refused by the field
    keys().Type(kKeyEnter);
    keys().Type(kKeyEsc);    // leave the configuration
    keys().Type(kKeyEsc);
    keys().Type('j');
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(settings.PrinterModel, 5);
    EXPECT_EQ(settings.PageLength, 72);
    EXPECT_EQ(settings.FirstLineOffset, 6);

    Run();  // the next start reads the file back
    EXPECT_EQ(Row(15, 57, 72), "EPSON LX-800    ");
    EXPECT_EQ(Row(17, 57, 59), " 72");
    EXPECT_EQ(Row(19, 57, 58), " 7");
}

TEST_F(MainLoopTest, UnexpectedErrorIsReportedAndRestartsTheProgram) {
    static int calls = 0;
    calls = 0;
    Functions().yearlyCalendar = [] {
        ++calls;
        settings.PageLength = 99;  // not written: lost by the restart
        throw RuntimeError(53);
    };
    keys().Type(kKeyEnter);
    Run();
    EXPECT_EQ(Row(24, 2, 78).find("Systemfehler  53    0     "), 24u);
    keys().Type(kKeyEnter);
    keys().Type('x');
    Run();  // the restarted program waits in its main menu
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(settings.PageLength, 70);
    EXPECT_EQ(Row(14, 7, 23), " Jahreskalender  ");
}

// The run state goes with the settings: what the failed screen was doing (a picked day, the
// year it showed, the field it edited) does not reach the restarted program.
TEST_F(MainLoopTest, ARestartStartsFromAFreshRunState) {
    Functions().yearlyCalendar = [] {
        if (runState.PickedDate.empty()) {
            runState.PickedDate = "01.02.1950";
            runState.SelectedYear = 1950;
            runState.FieldCursorRow = 12;
            runState.FieldCursorCol = 40;
            throw RuntimeError(53);
        }
    };
    keys().Type(kKeyEnter);
    keys().Type(kKeyEnter);  // the error message
    keys().Type('x');
    Run();  // the restarted program waits in its main menu
    EXPECT_EQ(Row(14, 7, 23), " Jahreskalender  ");
    EXPECT_EQ(runState.PickedDate, "");
    EXPECT_EQ(runState.SelectedYear, 2026);
    EXPECT_EQ(runState.FieldCursorRow, 1);
    EXPECT_EQ(runState.FieldCursorCol, 1);
    EXPECT_FALSE(runState.DialogOpen);
    EXPECT_TRUE(runState.InFunction);
    EXPECT_EQ(runState.HelpContext, HelpPages::YearlyCalendar);
}

TEST_F(MainLoopTest, SecondErrorDuringTheRestartEndsTheProgram) {
    Functions().yearlyCalendar = [] { throw RuntimeError(5); };
    keys().Type('x');
    keys().Type('x');
    EXPECT_EQ(Run("/J"), 2);
}

// A screen whose video check fails from the second start on.
class FailingRestartBackend : public HeadlessBackend {
public:
    int ColorCount() const override {
        if (++checks > 1) throw RuntimeError(7);
        return 16;
    }
    mutable int checks = 0;
};

TEST_F(MainLoopTest, ErrorEarlyInTheRestartEndsTheProgramEvenAfterTheMenuWasShown) {
    SetBackend(std::make_unique<FailingRestartBackend>());
    Functions().yearlyCalendar = [] { throw RuntimeError(5); };
    keys().Type(kKeyEnter);  // the menu was shown; the calendar fails
    keys().Type('x');        // the error message
    EXPECT_EQ(Run(), 2);
}

}  // namespace
}  // namespace zelo
