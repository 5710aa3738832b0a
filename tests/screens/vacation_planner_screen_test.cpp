
/*
 * Plays key scripts into the vacation planner in German and checks the rows, colours, beeps and
 * cursor that it leaves behind. A script that runs out leaves the screen at its next wait for a
 * key, and the assertions read the video memory there. Each Run starts the planner from the
 * beginning, so to get one step further a test repeats the earlier keys and adds more; Inputs and
 * Then build such scripts. The cases go from the input panel through refusals and the damaged
 * holiday file to results, printout, the ways out with ESC and the monochrome display.
 */
#include "base/cp437.h"
#include "base/files.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "calc/holiday_fixture.h"
#include "print/fake_port.h"
#include "print/printer_codes.h"
#include "screens/calculations.h"
#include "support/screen.h"
#include "ui/toolkit.h"

namespace zelo {
namespace {

using namespace std::string_literals;

using Script = test::KeyScript;

// Holds what outlasts a single Run: the holiday directory, the shown year and the way the last run
// ended.
class VacationPlannerScreenTest : public test::ScreenTest {
protected:
    void Run(const Script& script) {
        // Clears what the run before drew, so that an assertion cannot be met by old text.
        Video().Clear();
        end_ = RunScreen([this] { RunVacationPlanner(shown_); }, script);
    }
    // The three fields in the order the panel asks for them, each confirmed with ENTER; the script
    // ends where the planner either refuses or asks for the kind of calculation.
    static Script Inputs(std::string_view days, std::string_view start, std::string_view end) {
        return {days, KeyEnter, start, KeyEnter, end, KeyEnter};
    }
    // Takes its first script by value, so the caller's one stays as it is and can be extended
    // again.
    static Script Then(Script script, const Script& more) {
        script.insert(script.end(), more.begin(), more.end());
        return script;
    }
    test::HolidayDirectory directory_;
    ShownYear shown_;
    test::ScreenEnd end_ = WaitingForKey;
};

TEST_F(VacationPlannerScreenTest, InputPanelAndModeTexts) {
    // With no keys the planner stops at its first field, which is what the cursor column 23 below
    // confirms.
    Run({});
    EXPECT_EQ(Row(3, 23, 59), "  U R L A U B S B E R E C H N U N G  ");
    EXPECT_EQ(Row(6, 21, 54), " Tage " + std::string(7, ' ') + " Berechnungszeitraum ");
    EXPECT_EQ(Row(7, 21, 59), "╔════╗  ╔═════════════════════════════╗");
    EXPECT_EQ(Row(8, 21, 59), "║    ║  ║             bis             ║");
    EXPECT_EQ(Row(9, 21, 59), "╚════╝  ╚═════════════════════════════╝");
    EXPECT_EQ(Bg(8, 23), 7);  // fields in role 16
    EXPECT_EQ(Bg(8, 43), 3);  // box in role 22
    EXPECT_EQ(Row(13, 12, 66), " 1.   Berechnung eines Urlaubs in der angegebenen Länge");
    EXPECT_EQ(Row(14, 12, 49), "      mit möglichst wenig Urlaubstagen");
    EXPECT_EQ(Row(16, 12, 66), " 2.   Berechnung eines möglichst langen Urlaubs mit der");
    EXPECT_EQ(Row(17, 12, 52), "      angegebenen Anzahl von Urlaubstagen");
    EXPECT_NE(Row(24).find("Eingabe mit  ENTER  bestätigen" + std::string(18, ' ') + "Abbruch  ESC "),
              std::string::npos);
    EXPECT_EQ(runState.fieldCursorCol, 23);
    EXPECT_EQ(runState.helpContext, HelpPages::VacationPlanner);
}

TEST_F(VacationPlannerScreenTest, EveryInputCheckShowsItsMessageAndStartsAgain) {
    struct Case {
        const char* days;
        const char* start;
        const char* end;
        std::string message;
    } cases[] = {
        {"5", "01.03.1992", "10.03.1992", "Zeitraum zu klein - mindestens 10 Tage"},
        {"20", "01.03.1992", "16.03.1992", "Anzahl Tage ist größer als gewählter Zeitraum"},
        {"11", "01.01.1992", "21.12.1993", "Zeitraum zu groß - maximal 730 Tage"},
        {"0", "01.03.1992", "31.03.1992", "Eingabefehler"},
        {"5", "01.12.1992", "15.02.1994", "Eingabefehler"},
    };
    // The numbers sit close to the limits. 01.03. and 10.03. lie nine days apart, and 20 days do
    // not fit between 01.03. and 16.03. The third period is 720 days, which only passes 730 with
    // the 11 days of vacation added. The last is 441 days but touches three calendar years, and it
    // gets the general input error instead of the one for size.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // The counter adds up over runs, so it is reset to see the single beep of this refusal.
        Keys().beeps = 0;
        Run(Inputs(c.days, c.start, c.end));
        EXPECT_NE(Row(24).find(" " + c.message + " "), std::string::npos);
        EXPECT_EQ(Keys().beeps, 1);
        // Plays the same inputs again with one key more, which takes the message away and shows
        // where the planner goes on.
        Run(Then(Inputs(c.days, c.start, c.end), {'x'}));
        EXPECT_EQ(runState.fieldCursorCol, 23);  // again at the day count, values kept
        EXPECT_EQ(Row(8, 31, 40), c.start);
        EXPECT_EQ(Row(8, 48, 57), c.end);
        EXPECT_NE(Row(24).find("Abbruch"), std::string::npos);
    }
}

TEST_F(VacationPlannerScreenTest, APeriodDateWithDayOrMonthZeroIsRefusedInItsField) {
    struct Case {
        Script keys;
        int column;
    } cases[] = {
        {{"5", KeyEnter, "00.00.0000", KeyEnter}, 31},
        {{"5", KeyEnter, "01.03.1992", KeyEnter, "0.3.1992", KeyEnter}, 48},
    };
    // The expected column tells which date was refused: 31 is the start field, 48 the end field.
    for (const Case& c : cases) {
        Keys().beeps = 0;
        Run(c.keys);
        EXPECT_NE(Row(24).find(" Kein Datum   Tag und Monat beginnen bei 1"), std::string::npos) << Row(24);
        EXPECT_EQ(Keys().beeps, 1);
        Run(Then(c.keys, {'x'}));
        EXPECT_EQ(runState.fieldCursorCol, c.column);  // the same field, the typed text kept
        EXPECT_NE(Row(24).find("Abbruch"), std::string::npos);
    }
    // Still the screen of the last case. The refused date stands as typed, while an accepted one
    // is written out in full, as 31.8.1992 becomes 31.08.1992 in the worked example.
    EXPECT_EQ(Row(8, 48, 55), "0.3.1992");
}

TEST_F(VacationPlannerScreenTest, ADamagedHolidayFileIsToldAtTheFirstCalculation) {
    // Breaks off inside the second record, so one whole rule can be read, and the message has to
    // say so.
    directory_.Write("FEIERTAG.DAT", "\"Neujahr\",\"F\",\"1\",\" 1\"\r\n\"Karfr");
    const Script first = Then(Inputs("9", "31.8.1992", "28.09.1992"), {"1"});
    Run(first);
    EXPECT_NE(Row(24).find("FEIERTAG.DAT ist beschädigt   1 Regel gelesen"), std::string::npos) << Row(24);
    // One key takes the message away, F2 begins again, three times ENTER accepts the kept inputs
    // and "1" calculates a second time.
    Run(Then(first, {'x', KeyF2, KeyEnter, KeyEnter, KeyEnter, "1"}));
    EXPECT_EQ(Row(24).find("beschädigt"), std::string::npos) << Row(24);  // not again
    EXPECT_NE(Row(24).find("Neue Berechnung"), std::string::npos) << Row(24);
}

TEST_F(VacationPlannerScreenTest, WorkedExampleOfALengthOfNineDays) {
    const Script inputs = Inputs("9", "31.8.1992", "28.09.1992");
    Run(inputs);
    EXPECT_EQ(Row(8, 23, 24), " 9");
    EXPECT_EQ(Row(8, 31, 40), "31.08.1992");
    EXPECT_EQ(Row(13, 12, 14), " 1 ");
    EXPECT_EQ(Bg(13, 12), 4);  // role 12
    EXPECT_NE(Row(24).find(" Bitte Berechnungsart wählen "), std::string::npos);

    Run(Then(inputs, {"1"}));
    EXPECT_EQ(Row(11, 30, 48), " Wenig Urlaubstage ");
    EXPECT_EQ(Row(12, 16, 64), "╔═════════════════╦═════════════════╦═════╤═════╗");
    EXPECT_EQ(Row(13, 16, 64), "║       VON       ║       BIS       ║ FREI│ URL ║");
    EXPECT_EQ(Row(14, 16, 64), "╠════╤════════════╬════╤════════════╬═════╪═════╣");
    // Saturday 29.08. to Sunday 06.09. is nine days with the five weekdays from 31.08. to 04.09.
    // in between. It begins before the period's first day, Monday 31.08., because the weekend in
    // front is taken in.
    EXPECT_EQ(Row(15, 16, 64), "║Sa  │29.08.1992  ║So  │06.09.1992  ║  9  │  5  ║");
    // Wednesday to Thursday of the next week is also nine days but holds only one weekend, hence 7
    // days of vacation.
    EXPECT_EQ(Row(16, 16, 64), "║Mi  │02.09.1992  ║Do  │10.09.1992  ║  9  │  7  ║");
    EXPECT_EQ(Row(17, 16, 64), "║Mi  │09.09.1992  ║Do  │17.09.1992  ║  9  │  7  ║");
    EXPECT_EQ(Row(18, 16, 64), "║Mi  │16.09.1992  ║Do  │24.09.1992  ║  9  │  7  ║");
    EXPECT_EQ(Row(19, 16, 64), "║    │            ║    │            ║     │     ║");
    EXPECT_EQ(Row(21, 16, 64), "╚════╧════════════╩════╧════════════╩═════╧═════╝");
    EXPECT_EQ(Fg(15, 17), 0);  // role 23
    EXPECT_EQ(Bg(15, 17), 3);
    EXPECT_NE(Row(24).find("Neue Berechnung  F2      Druck  F7      Hauptmenü  ESC "), std::string::npos);

    // F7 waits again; F2 starts anew from the previous inputs; mode 2 with nine days.
    Run(Then(inputs, {"1", KeyF7, KeyEsc, KeyF2, KeyEnter, KeyEnter, KeyEnter, "2"}));
    EXPECT_EQ(Row(11, 32, 46), " Langer Urlaub ");
    // Here nine is the number of vacation days to spend: five weekdays in the first week and four
    // in the second, with two weekends, make 13 days off.
    EXPECT_EQ(Row(15, 16, 64), "║Sa  │29.08.1992  ║Do  │10.09.1992  ║ 13  │  9  ║");
    Run(Then(inputs, {"1", KeyEsc}));
    EXPECT_EQ(end_, Returned);
}

TEST_F(VacationPlannerScreenTest, F7PrintsInputsAndResultsAndWaitsAgain) {
    test::InstallFakePort();
    settings.printerModel = 1;
    ApplyPrinterModel();
    Run(Then(Inputs("9", "31.08.1992", "28.09.1992"), {"1", KeyF7, KeyF2}));
    // Copied before the fake port is removed, since the checks below still need the bytes.
    const std::string sent = test::fakePort.received;
    test::RemoveFakePort();
    // Rows 5-22, columns 16-64: 49 columns in pica with 16 blanks before each line.
    const std::string margin(16, ' ');
    // 18 rows of 49 columns in pica, 16 blanks before each; frames converted for this printer.
    std::size_t lines = 0;
    // Counts line ends, going on behind each one found; rows 5 to 22 make 18.
    for (std::size_t at = sent.find("\r\n"); at != std::string::npos; at = sent.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(lines, 18u);
    // The W stands in screen column 31 and the printed part starts at column 16, so 15 blanks of
    // the row follow the 16 of the margin.
    EXPECT_NE(sent.find(std::string(16 + 15, ' ') + "Wenig Urlaubstage "), std::string::npos);
    EXPECT_NE(sent.find(" 31.08.1992  bis  28.09.1992 "), std::string::npos);
    // ESC R picks the printer's national character set: the bar is printed in set 0, then set 2
    // comes back. The literal is split because \x02 would otherwise swallow the digits 29, and it
    // needs the s suffix because a plain C string would end at \x00.
    EXPECT_NE(sent.find("Sa  \x1bR\x00|\x1bR\x02"
                        "29.08.1992  "s),
              std::string::npos);
    EXPECT_NE(Row(24).find("Neue Berechnung"), std::string::npos);
}

TEST_F(VacationPlannerScreenTest, EscapeRoutes) {
    // A year that none of the inputs use, so a planner that left its own year behind would be
    // noticed.
    shown_.year = 1977;
    Run({KeyEsc});  // at the day count: back to the main menu
    EXPECT_EQ(end_, Returned);
    Run({"9", KeyEnter, KeyEsc});  // at a date: closing prompt without a calculation
    EXPECT_NE(Row(24).find("Neue Berechnung"), std::string::npos);
    // The first result row is empty: ESC at a date leads to the closing prompt without any result
    // table.
    EXPECT_EQ(Row(15, 16, 20), "     ");
    Run(Then(Inputs("9", "31.08.1992", "28.09.1992"), {KeyEsc}));  // at the mode choice
    EXPECT_EQ(end_, Returned);
    EXPECT_EQ(shown_.year, 1977);
    Run(Then(Inputs("9", "31.08.1992", "28.09.1992"), {"1", KeyEsc}));
    EXPECT_EQ(shown_.year, 1977);
}

TEST_F(VacationPlannerScreenTest, MonochromeScreenIsShaded) {
    // Set before Run, because the planner has to draw its whole background with it.
    settings.colorDisplay = false;
    Run({});
    EXPECT_EQ(Row(5, 2, 4), "░░░");
    EXPECT_EQ(Row(11, 10, 11), "░ ");  // the mode texts stand on a blank panel
    Run(Then(Inputs("9", "31.08.1992", "28.09.1992"), {"1"}));
    EXPECT_EQ(Row(10, 10, 12), "░░░");
    EXPECT_EQ(Row(21, 75, 77), "░░░");
    EXPECT_EQ(Row(15, 16, 18), "║Sa");
}

TEST_F(VacationPlannerScreenTest, LongPeriodWithAShippedHolidayFile) {
    const auto bytes = ReadWholeFile(std::string(ZELO_TEST_DATA) + "/holidays/FEIERTAG.BY");
    // Stops here when the file cannot be read, as the next line takes the value out of the
    // optional.
    ASSERT_TRUE(bytes.has_value());
    directory_.Write("FEIERTAG.DAT", *bytes);
    Run(Then(Inputs("10", "01.01.1993", "31.12.1993"), {"2"}));
    // Only weekday holidays start a vacation (Ostermontag lies one day after Karfreitag's
    // start, Pfingstmontag and Allerheiligen move to the Saturday before); the line of
    // 15 days ends the list, Fronleichnam with 15 is not shown.
    EXPECT_EQ(Row(15, 16, 64), "║Fr  │09.04.1993  ║Mo  │26.04.1993  ║ 18  │ 10  ║");
    // Ascension Day to the Sunday after Whitsun week: 18 days, less three Saturdays, three Sundays
    // and the two holidays 20.05. and 31.05., leave 10 days of vacation.
    EXPECT_EQ(Row(16, 16, 64), "║Do  │20.05.1993  ║So  │06.06.1993  ║ 18  │ 10  ║");
    EXPECT_EQ(Row(17, 16, 64), "║Sa  │29.05.1993  ║Di  │15.06.1993  ║ 18  │ 10  ║");
    EXPECT_EQ(Row(18, 16, 64), "║Sa  │30.10.1993  ║Mo  │15.11.1993  ║ 17  │ 10  ║");
    // Stands last although it is the earliest date: the list goes by days off, from 18 down to 15.
    EXPECT_EQ(Row(19, 16, 64), "║Mi  │06.01.1993  ║Mi  │20.01.1993  ║ 15  │ 10  ║");
    EXPECT_EQ(Row(20, 16, 64), "║    │            ║    │            ║     │     ║");
}

}  // namespace
}  // namespace zelo
