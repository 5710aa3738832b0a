#include <algorithm>
#include <filesystem>
#include <vector>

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
    WorkDir dir_;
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
    EXPECT_EQ(runState.helpContext, HelpPages::YearlyCalendar);
}

TEST_F(MainLoopTest, F1ShowsThePageOfTheHighlightedEntry) {
    const char* titles[] = {"J A H R E S K A L E N D E R", "M O N A T S K A L E N D E R"};
    for (int entry = 0; entry < 2; ++entry) {
        for (int k = 0; k < entry; ++k) Keys().Type(KeyDown);
        Keys().Type(KeyF1);
        Run();
        bool found = false;
        for (int row = 1; row <= 25; ++row) found |= Row(row).find(titles[entry]) != std::string::npos;
        EXPECT_TRUE(found) << entry;
        EXPECT_EQ(runState.helpContext, entry + 1);
    }
}

TEST_F(MainLoopTest, EndQuestionFromEscEntryNineAndF10) {
    // ESC and "n": back in the menu on entry 1; entry 9 and "j" ends and writes the file.
    Keys().Type(KeyEsc);
    Keys().Type('x');  // refused: no answer
    Keys().Type('n');
    Keys().Type(KeyUp);
    Keys().Type(KeyEnter);
    Keys().Type('j');
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Keys().beeps, 3);  // two questions, one refused key
    const std::string file = dir_.Read("ZELOPAR.DAT");
    EXPECT_EQ(file.substr(0, 6), "\" 0\"\r\n");
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 22);

    Keys().Type(KeyF10);
    Keys().Type(KeyF10);  // no second question while the first is open
    Keys().Type('j');
    EXPECT_EQ(Run(), 0);
}

TEST_F(MainLoopTest, EndQuestionTakesTheLettersItShowsAndEscKeepsTheProgram) {
    Keys().Type(KeyF10);
    Keys().Type(KeyEsc);  // "N": back in the menu
    EXPECT_EQ(Run(), -1);
    EXPECT_FALSE(dir_.Exists("ZELOPAR.DAT"));
    EXPECT_EQ(Row(14, 7, 23), " Jahreskalender  ");
    Keys().Type(KeyF10);
    Keys().Type('J');
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(dir_.Exists("ZELOPAR.DAT"));
}

TEST_F(MainLoopTest, TheEndLeavesTheTerminalShowingABlankScreen) {
    for (int key : {KeyF10, KeyEsc}) {  // the question from anywhere, and from the menu
        Keys().Type(key);
        Keys().Type('j');
        EXPECT_EQ(Run(), 0);
        EXPECT_TRUE(Keys().ShowsVideo()) << key;
        for (int row = 1; row <= 25; ++row) EXPECT_EQ(Row(row), std::string(80, ' ')) << key << " row " << row;
    }
}

// Keys typed while the end is under way go with the program, never to the shell after it;
// the question drops what was typed before it appeared, as many as the PC's buffer held.
TEST_F(MainLoopTest, KeysTypedAheadOfTheEndGoWithTheProgram) {
    const auto typeAhead = [this](int key, int times) {
        for (int k = 0; k < times; ++k) Keys().TypeAhead(key);
    };
    typeAhead(KeyF10, 1);
    typeAhead('n', 16);  // dropped before the answer
    typeAhead('j', 1);
    typeAhead('y', 16);  // typed after the answer
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(Keys().ScriptEmpty());
}

TEST_F(MainLoopTest, F10InAnEditorWithChangesOffersToSaveThemFirst) {
    const auto openHolidayEditorAndAddARule = [&] {
        for (int i = 0; i < 5; ++i) Keys().Type(KeyDown);
        Keys().Type(KeyEnter);  // " Dateieditor     "
        Keys().Type(KeyEnter);  // " Feiertage           "
        Keys().Type(KeyEsc);    // no file yet: an empty table
        Keys().Type('x');       // opens the first rule
        for (const char* field : {"Neujahr", "F", "1", "1"}) {
            Keys().Type(field);
            Keys().Type(KeyEnter);
        }
    };
    const std::string rule = "\"Neujahr           \",\"F\",\"1\",\" 1\"\r\n\"ENDE\"\r\n";
    openHolidayEditorAndAddARule();
    Keys().Type(KeyF10);
    EXPECT_EQ(Run(), -1);
    EXPECT_NE(Row(24).find("Beenden: Änderungen an FEIERTAG.DAT speichern ?  J   N   Zurück  ESC"), std::string::npos)
        << Row(24);

    // ESC goes back to the editor, whose ESC saves as ever.
    Keys().ClearScript();
    openHolidayEditorAndAddARule();
    Keys().Type(KeyF10);
    Keys().Type(KeyEsc);
    Keys().Type(KeyEsc);
    EXPECT_EQ(Run(), -1);
    EXPECT_NE(Row(17, 7, 27).find("Feiertage"), std::string::npos);  // the file editor menu again
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), rule);
    std::filesystem::remove("FEIERTAG.DAT");

    // "N" ends without the rule, "J" saves it and ends.
    openHolidayEditorAndAddARule();
    Keys().Type(KeyF10);
    Keys().Type('n');
    EXPECT_EQ(Run(), 0);
    EXPECT_FALSE(std::filesystem::exists("FEIERTAG.DAT"));
    openHolidayEditorAndAddARule();
    Keys().Type(KeyF10);
    Keys().Type('J');
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), rule);
    EXPECT_TRUE(std::filesystem::exists("ZELOPAR.DAT"));

    // In a rule not yet complete, with no other change, the question stays the plain one.
    for (const bool answer : {false, true}) {
        for (int i = 0; i < 5; ++i) Keys().Type(KeyDown);
        Keys().Type(KeyEnter);
        Keys().Type(KeyEnter);
        Keys().Type(KeyF2);
        Keys().Type("Zweiter");
        Keys().Type(KeyEnter);
        Keys().Type(KeyF10);
        if (answer) Keys().Type('j');
        EXPECT_EQ(Run(), answer ? 0 : -1);
        if (!answer) {
            EXPECT_NE(Row(24).find("Programm beenden  J   N"), std::string::npos) << Row(24);
        }
        Keys().ClearScript();
    }
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), rule);
}

TEST_F(MainLoopTest, EndingFromThePrinterDefinitionEditorKeepsTheSettingsItDidNotSave) {
    // Built-in printer 2; the dialog switches the character set, then F10 ends.
    std::string params;
    for (int i = 0; i < 22; ++i) params += QuotedLine(i == 1 ? " 2" : i == 10 ? " 70" : i == 21 ? "LPT1:" : "");
    dir_.Write("ZELOPAR.DAT", params);
    for (int i = 0; i < 5; ++i) Keys().Type(KeyDown);
    Keys().Type(KeyEnter);
    for (int i = 0; i < 3; ++i) Keys().Type(KeyDown);
    Keys().Type(KeyEnter);  // " Druckerdefinition   "
    Keys().Type(KeyEsc);    // no DRUDEF.DAT: a new definition
    Keys().Type(' ');
    Keys().Type("Neu");
    Keys().Type(KeyEnter);
    Keys().Type(' ');  // ASCII
    Keys().Type(KeyF10);
    Keys().Type('j');
    EXPECT_EQ(Run(), 0);
    EXPECT_FALSE(std::filesystem::exists("DRUDEF.DAT"));
    const std::string file = dir_.Read("ZELOPAR.DAT");
    EXPECT_NE(file.find("\"EPSON LQ/SQ\""), std::string::npos) << file;
    EXPECT_EQ(file.find("\"Neu\""), std::string::npos) << file;
}

TEST_F(MainLoopTest, UnwritableParameterFileOffersRetryAndEscStillEnds) {
    // A directory in place of the file fails the write check for every user, root included.
    std::filesystem::create_directory(dir_.Path() / "ZELOPAR.DAT");
    EXPECT_EQ(Run(), -1);  // told at the start that it cannot be read
    EXPECT_NE(Row(24).find("ZELOPAR.DAT  ist ein Verzeichnis    Wiederholen  F2    Abbruch  ESC"), std::string::npos);
    Keys().Type(KeyEsc);
    Keys().Type(KeyEsc);
    Keys().Type('j');
    EXPECT_EQ(Run(), -1);
    EXPECT_NE(Row(24).find("Wiederholen  F2    Abbruch  ESC"), std::string::npos);
    Keys().Type(KeyEsc);
    Keys().Type(KeyEsc);
    Keys().Type('j');
    Keys().Type(KeyF2);
    Keys().Type(KeyEsc);
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir_.Path() / "ZELOPAR.DAT"));
}

TEST_F(MainLoopTest, ChosenEntryIsHighlightedAgainAfterItsFunction) {
    static int calls = 0;
    calls = 0;
    Functions().monthlyCalendar = [](ShownYear&) { ++calls; };
    Keys().Type(KeyDown);
    Keys().Type(KeyEnter);
    Run();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(runState.helpContext, HelpPages::MonthlyCalendar);
    EXPECT_EQ(Bg(15, 7), 3);
}

TEST_F(MainLoopTest, ConfigurationChangesTheStatusPanelAndSurvivesARestart) {
    Keys().Type(std::string(6, static_cast<char>(KeyDown)));  // Konfigurieren
    Keys().Type(KeyEnter);
    Keys().Type(KeyDown);
    Keys().Type(KeyEnter);  // Drucker
    Keys().Type(std::string(2, static_cast<char>(KeyDown)));
    Keys().Type(KeyEnter);  // EPSON LX-800
    Keys().Type(KeyDown);
    Keys().Type(KeyDown);
    Keys().Type(KeyEnter);  // Papier
    Keys().Type(KeyDown);
    Keys().Type(KeyEnter);  // 72 lines
    Keys().Type(KeyDown);
    Keys().Type(KeyDown);
    Keys().Type(KeyEnter);  // Papier again
    Keys().Type(KeyDown);
    Keys().Type(KeyDown);
    Keys().Type(KeyEnter);  // Erste Druckzeile
    Keys().Type('7');
    Keys().Type(KeyEsc);  // refused by the field
    Keys().Type(KeyEnter);
    Keys().Type(KeyEsc);  // leave the configuration
    Keys().Type(KeyEsc);
    Keys().Type('j');
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(settings.printerModel, 5);
    EXPECT_EQ(settings.pageLength, 72);
    EXPECT_EQ(settings.firstLineOffset, 6);

    Run();  // the next start reads the file back
    EXPECT_EQ(Row(15, 57, 72), "EPSON LX-800    ");
    EXPECT_EQ(Row(17, 57, 59), " 72");
    EXPECT_EQ(Row(19, 57, 58), " 7");
}

TEST_F(MainLoopTest, UnexpectedErrorIsReportedAndRestartsTheProgram) {
    static int calls = 0;
    calls = 0;
    Functions().yearlyCalendar = [](ShownYear&) {
        ++calls;
        settings.pageLength = 99;  // not written: lost by the restart
        throw RuntimeError(53);
    };
    Keys().Type(KeyEnter);
    Run();
    EXPECT_EQ(Row(24, 2, 78).find("Systemfehler  53    0     "), 24u);
    Keys().Type(KeyEnter);
    Keys().Type('x');
    Run();  // the restarted program waits in its main menu
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(settings.pageLength, 70);
    EXPECT_EQ(Row(14, 7, 23), " Jahreskalender  ");
}

// The run state goes with the settings: what the failed screen was doing (a picked day, the
// year it showed, the field it edited) does not reach the restarted program.
TEST_F(MainLoopTest, ARestartStartsFromAFreshRunState) {
    Functions().yearlyCalendar = [](ShownYear& shown) {
        if (runState.pickedDate.empty()) {
            runState.pickedDate = "01.02.1950";
            shown.year = 1950;
            runState.fieldCursorRow = 12;
            runState.fieldCursorCol = 40;
            throw RuntimeError(53);
        }
    };
    Keys().Type(KeyEnter);
    Keys().Type(KeyEnter);  // the error message
    Keys().Type('x');
    Run();  // the restarted program waits in its main menu
    EXPECT_EQ(Row(14, 7, 23), " Jahreskalender  ");
    EXPECT_EQ(runState.pickedDate, "");
    EXPECT_EQ(runState.fieldCursorRow, 1);
    EXPECT_EQ(runState.fieldCursorCol, 1);
    EXPECT_FALSE(runState.dialogOpen);
    EXPECT_TRUE(runState.inFunction);
    EXPECT_EQ(runState.helpContext, HelpPages::YearlyCalendar);
}

// The shown year goes with them: the screens of the restarted program get this year again,
// whatever year the failed one showed, and one screen hands the next the year it left.
TEST_F(MainLoopTest, TheScreensShareOneYearThatARestartStartsAfresh) {
    static std::vector<int> handed;
    handed.clear();
    Functions().yearlyCalendar = [](ShownYear& shown) {
        handed.push_back(shown.year);
        shown.year = 1950;
        if (handed.size() == 1) throw RuntimeError(53);
    };
    Functions().monthlyCalendar = [](ShownYear& shown) { handed.push_back(shown.year); };
    Keys().Type(KeyEnter);
    Keys().Type(KeyEnter);  // the error message
    Keys().Type('x');
    Keys().Type(KeyEnter);  // the yearly calendar again, then the monthly one
    Keys().Type(KeyDown);
    Keys().Type(KeyEnter);
    Run();
    EXPECT_EQ(handed, (std::vector<int>{2026, 2026, 1950}));
}

TEST_F(MainLoopTest, SecondErrorDuringTheRestartEndsTheProgram) {
    Functions().yearlyCalendar = [](ShownYear&) { throw RuntimeError(5); };
    Keys().Type('x');
    Keys().Type('x');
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
    Functions().yearlyCalendar = [](ShownYear&) { throw RuntimeError(5); };
    Keys().Type(KeyEnter);  // the menu was shown; the calendar fails
    Keys().Type('x');       // the error message
    EXPECT_EQ(Run(), 2);
}

}  // namespace
}  // namespace zelo
