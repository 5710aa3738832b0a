/*
 * Plays scripted keys into the date calculations screen, then reads back cells, colours, the
 * cursor column and the shown year. A run begins at the menu, where the first key picks a
 * calculation and later keys fill its fields; it stops when the screen wants a key the script no
 * longer has, so the checks see the state left by the last key. Messages take one key of their
 * own, which is why several scripts are played with and without an extra key. Runs within a test
 * share the fixture's year and holiday file.
 */
#include <filesystem>
#include <vector>

#include "base/cp437.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "calc/holiday_fixture.h"
#include "print/fake_port.h"
#include "print/printer_codes.h"
#include "screens/calculations.h"
#include "screens/date_calculations.h"
#include "support/screen.h"
#include "ui/toolkit.h"

namespace zelo {
namespace {

class DateCalculationsScreenTest : public test::ScreenTest {
protected:
    using Script = test::KeyScript;
    // The lambda hands over shown_ itself, so a year set inside the screen can be read after the
    // run. end_ is Returned when the screen was left and WaitingForKey when the script ran out
    // first.
    void Run(const Script& script) {
        end_ = RunScreen([this] { RunDateCalculations(shown_); }, script);
    }
    // Looked for as a part of row 24. Its presence shows that a field is taking input and that no
    // message covers the bar.
    static constexpr std::string_view InputBar = "Eingabe mit  ENTER  bestätigen      Druck  F7       Vormenü  ESC ";
    test::HolidayDirectory directory_;
    ShownYear shown_;
    test::ScreenEnd end_ = WaitingForKey;
};

TEST_F(DateCalculationsScreenTest, MenuShowsFiveCalculationsAndEscLeaves) {
    // An empty script stops at the menu's first key request. Row includes both column bounds: 17
    // to 57 are the 41 cells of the first entry.
    Run({});
    EXPECT_EQ(Row(3, 31, 51), "  B E R E C H N E N  ");
    EXPECT_EQ(Row(8, 17, 57), " 1    Wochentag zu einem bestimmten Datum");
    EXPECT_EQ(Row(16, 17, 76), " 5    Enddatum bzw. Anfangsdatum aus Anzahl von Arbeitstagen");
    // Column 17 belongs to the number block, bright white (15) on red (4); column 23 holds the
    // first letter of the label, yellow (14) on blue (1).
    EXPECT_EQ(Fg(8, 17), 15);
    EXPECT_EQ(Bg(8, 17), 4);
    EXPECT_EQ(Fg(8, 23), 14);
    EXPECT_EQ(Bg(8, 23), 1);
    EXPECT_NE(Row(24).find("Hauptmenü  ESC "), std::string::npos);
    EXPECT_EQ(runState.helpContext, HelpPages::DateCalculations);
    Run({KeyEsc});
    EXPECT_EQ(end_, Returned);
}

TEST_F(DateCalculationsScreenTest, WeekdayOfANormalisedDateAndOfToday) {
    // 1991 is no leap year, so 29 February rolls over to 1 March, a Friday, and the table shows
    // the corrected date instead of the typed one.
    Run({"1", "29.02.1991", KeyEnter});
    EXPECT_EQ(Row(9, 21, 57), " Wochentag zu einem bestimmten Datum ");
    EXPECT_EQ(Row(12, 26, 52), "╔════════════╤════════════╗");
    EXPECT_EQ(Row(13, 26, 52), "║   Datum    │ Wochentag  ║");
    EXPECT_EQ(Row(14, 26, 52), "╠════════════╪════════════╣");
    EXPECT_EQ(Row(15, 26, 52), "║ 01.03.1991 │ Freitag    ║");
    EXPECT_EQ(Row(16, 26, 52), "╚════════════╧════════════╝");
    EXPECT_EQ(Fg(12, 26), 14);  // role 22
    EXPECT_EQ(Bg(12, 26), 3);
    EXPECT_EQ(Bg(15, 41), 7);  // result in role 16
    EXPECT_NE(Row(24).find(InputBar), std::string::npos);
    // An empty field means today (22.12.2026, a Tuesday); ESC returns to the menu.
    Run({"1", KeyEnter});
    EXPECT_EQ(Row(15, 28, 50), "22.12.2026 │ Dienstag  ");
    Run({"1", KeyEsc});
    EXPECT_EQ(Row(8, 17, 19), " 1 ");
    // Columns 26 and 27 held the table's left border, so blanks here show that ESC removed the
    // table and did not just draw the menu over it.
    EXPECT_EQ(Row(15, 26, 27), "  ");
}

// Zero is where the tolerance for odd dates ends: 29.02.1991 is moved to a real day, but
// 00.03.1993 or a bare 0 is refused. Calculations 2 and 4 reach their second field through a valid
// first date.
TEST_F(DateCalculationsScreenTest, ADateWithDayOrMonthZeroIsRefused) {
    const std::string message = "Kein Datum   Tag und Monat beginnen bei 1";
    struct Case {
        Script keys;
        int column;  // the field asked again
    } cases[] = {
        {{"1", "00.00.0000", KeyEnter}, 28},
        {{"2", "0.1.1901", KeyEnter}, 22},
        {{"2", "1.1.1992", KeyEnter, "5.0.1992", KeyEnter}, 35},
        {{"3", "00.03.1993", KeyEnter}, 22},
        {{"4", "1.1.1992", KeyEnter, "0", KeyEnter}, 18},
        {{"5", "1", "00.00.0000", KeyEnter}, 5},
    };
    // Not const, because the script grows by one key between the two runs. The first run ends on
    // the message; the second replays everything from the menu, dismisses it and shows which field
    // is asked again, such as column 35 for the second date of calculation 2.
    for (Case& c : cases) {
        Run(c.keys);
        EXPECT_NE(Row(24).find(message), std::string::npos) << Row(24);
        Keys().ClearScript();
        c.keys.push_back('x');  // any key: the same field again
        Run(c.keys);
        EXPECT_NE(Row(24).find(InputBar), std::string::npos) << Row(24);
        EXPECT_EQ(runState.fieldCursorCol, c.column);
        Keys().ClearScript();
    }
    // This check and the next read the screen left by the last case, calculation 5, whose start
    // date begins in column 5 and whose counts begin near column 34.
    EXPECT_EQ(Row(15, 5, 14), "00.00.0000");  // the typed text stays to be corrected
    EXPECT_EQ(Row(15, 34, 36), "   ");
    Run({"1", "00.00.0000", KeyEnter});
    EXPECT_EQ(Row(15, 41, 50), std::string(10, ' '));  // no weekday of a day that is none
}

TEST_F(DateCalculationsScreenTest, DaysBetweenTwoDatesInEitherOrder) {
    Run({"2", "01.01.1992", KeyEnter, "02.01.1992", KeyEnter});
    EXPECT_EQ(Row(9, 26, 53), " Anzahl Tage zwischen Daten ");
    EXPECT_EQ(Row(13, 20, 59), "║  Datum 1   │  Datum 2   │ Anzahl Tage║");
    EXPECT_EQ(Row(15, 20, 59), "║ 01.01.1992 │ 02.01.1992 │          1 ║");
    // The later date comes first and the result is still positive. 1992 has 366 days, so its first
    // and last day lie 365 apart; the end days are not both counted.
    Run({"2", "31.12.1992", KeyEnter, "1.1.1992", KeyEnter});
    EXPECT_EQ(Row(15, 20, 59), "║ 31.12.1992 │ 01.01.1992 │        365 ║");
    // F7 in the second field starts the cycle again at the first.
    Run({"2", "31.12.1992", KeyEnter, KeyF7, KeyEsc});
    // The ESC answered the print prompt opened by F7. In a date field it would have led back to
    // the menu and the typed date would be gone from row 15.
    EXPECT_EQ(runState.fieldCursorCol, 22);
    EXPECT_EQ(Row(15, 22, 31), "31.12.1992");
}

TEST_F(DateCalculationsScreenTest, NewDateFromSignedAndRoundedDayCounts) {
    Run({"3", "01.01.1992", KeyEnter, "-1", KeyEnter});
    EXPECT_EQ(Row(9, 20, 58), " Neues Datum aus Datum +/- Anzahl Tage ");
    EXPECT_EQ(Row(13, 20, 59), "║   Datum    │ +/- Tage   │ Neues Datum║");
    EXPECT_EQ(Row(15, 20, 59), "║ 01.01.1992 │         -1 │ 31.12.1991 ║");
    // The fields keep their values for the next cycle.
    Run({"3", "01.01.1992", KeyEnter, "-1", KeyEnter, KeyEnter, "2,5", KeyEnter});
    // The second cycle accepts the kept date with a bare ENTER and types over the -1. A count of
    // 2,5 becomes 2, not 3, and the table shows the count that was used.
    EXPECT_EQ(Row(15, 20, 59), "║ 01.01.1992 │          2 │ 03.01.1992 ║");
    Run({"3", "01.01.1992", KeyEnter, "+0", KeyEnter});
    EXPECT_EQ(Row(15, 35, 57), "         0 │ 01.01.1992");
    Run({"3", "01.01.1901", KeyEnter, "-1", KeyEnter});
    EXPECT_EQ(Row(15, 48, 57), "31.12.1900");
}

// The limits are exact to the day. From 01.01.2026 it is 2912442 days to 31.12.9999, so 2912443 is
// refused, and 739616 days back to 01.01.0001.
TEST_F(DateCalculationsScreenTest, ACountBeyondTheYearsOfADateIsRefusedNotCut) {
    const std::string message = "Eingabefehler   Neues Datum nur von 01.01.0001 bis 31.12.9999";
    struct Case {
        std::string_view count;
        const char* shown;  // count and new date, or the count as typed when refused
        bool refused;
    } cases[] = {
        {"99999999", "99999999   │           ", true},   {"-9999999", "-9999999   │           ", true},
        {"9999999999", "9999999999 │           ", true}, {"2912443", "2912443    │           ", true},
        {"2912442", "   2912442 │ 31.12.9999", false},   {"-739616", "   -739616 │ 01.01.0001", false},
        {"30000", "     30000 │ 21.02.2108", false},
    };
    for (const Case& c : cases) {
        Run({"3", "01.01.2026", KeyEnter, c.count, KeyEnter});
        // Compares two truth values, so a message that appears for an accepted count fails just
        // like one that is missing for a refused count.
        EXPECT_EQ(Row(24).find(message) != std::string::npos, c.refused) << c.count << Row(24);
        // The alignment tells the outcomes apart: a refused count stays at the left edge as typed
        // beside an empty result, an accepted one is set to the right of its ten cells.
        EXPECT_EQ(Row(15, 35, 57), c.shown) << c.count;
        Keys().ClearScript();
    }
    // After the message the cycle starts again at the date.
    Run({"3", "01.01.2026", KeyEnter, "99999999", KeyEnter, 'x'});
    EXPECT_NE(Row(24).find(InputBar), std::string::npos);
    EXPECT_EQ(runState.fieldCursorCol, 22);
}

TEST_F(DateCalculationsScreenTest, WorkingDaysOfAPeriodAndARejectedPeriod) {
    // Each day falls in exactly one of three groups: 3 weekend days (26, 27 December, 2 January),
    // 2 holidays (25 December, 1 January) and 5 working days make the 10 calendar days.
    Run({"4", "24.12.1992", KeyEnter, "2.1.1993", KeyEnter});
    EXPECT_EQ(Row(9, 18, 61), " Arbeitstage zu einem vorgegebenen Zeitraum ");
    EXPECT_EQ(Row(12, 3, 77), "╔════════════╤════════════╤═══════════╤═══════════╤═══════════╤═══════════╗");
    EXPECT_EQ(Row(13, 3, 77), "║Anfangsdatum│  Enddatum  │   Sa/So   │ Feiertage │Arbeitstage│ Kal.-Tage ║");
    EXPECT_EQ(Row(14, 3, 77), "╠════════════╪════════════╪═══════════╪═══════════╪═══════════╪═══════════╣");
    EXPECT_EQ(Row(15, 3, 77), "║ 24.12.1992 │ 02.01.1993 │      3    │      2    │      5    │    10     ║");
    EXPECT_EQ(Row(16, 3, 77), "╚════════════╧════════════╧═══════════╧═══════════╧═══════════╧═══════════╝");
    // The valid period comes first so that the table holds counts which the refusal must clear.
    // The second period touches three calendar years, 1991 to 1993.
    const Script rejected = {"4",          "24.12.1992", KeyEnter,     "2.1.1993", KeyEnter,
                             "01.01.1991", KeyEnter,     "01.01.1993", KeyEnter};
    Run(rejected);
    EXPECT_EQ(Row(24, 32, 46), " Eingabefehler ");
    EXPECT_EQ(Bg(24, 33), 4);  // highlighted
    EXPECT_GE(Keys().beeps, 1);
    EXPECT_EQ(Row(15, 34, 36), "   ");  // the old counts are gone
    Run({"4", "01.01.1991", KeyEnter, "01.01.1993", KeyEnter, 'x'});
    EXPECT_NE(Row(24).find(InputBar), std::string::npos);
    EXPECT_EQ(Row(15, 5, 27), "01.01.1991 │ 01.01.1993");  // the typed dates stay
    EXPECT_EQ(runState.fieldCursorCol, 5);                 // asked again from the start date
}

// The year a working-day calculation counted in last is the one the program shows next; a
// refused period counts in none and leaves it.
TEST_F(DateCalculationsScreenTest, TheYearCountedInLastBecomesTheShownYear) {
    // A start value that none of the calculations below produces, so that a year left unset would
    // be noticed.
    shown_.year = 1977;
    Run({"4", "01.03.2030", KeyEnter, "31.03.2030", KeyEnter});
    EXPECT_EQ(shown_.year, 2030);
    Run({"4", "01.01.1991", KeyEnter, "01.01.1993", KeyEnter});
    EXPECT_EQ(Row(24, 32, 46), " Eingabefehler ");
    EXPECT_EQ(shown_.year, 2030);
    Run({"5", "1", "07.03.2031", KeyEnter, "1", KeyEnter});
    EXPECT_EQ(shown_.year, 2032);  // a walk fills its window: the date's year and the next
}

TEST_F(DateCalculationsScreenTest, MissingHolidayFileIsReportedAndCountedWithout) {
    std::filesystem::remove("FEIERTAG.DAT");
    Run({"4"});
    EXPECT_NE(Row(24).find("FEIERTAG.DAT"), std::string::npos);
    // The first ESC only dismisses the message about the file; the fields follow. 1 January 1992
    // was a Wednesday and counts as a working day here because no holidays are known.
    Run({"4", KeyEsc, "01.01.1992", KeyEnter, "01.01.1992", KeyEnter});
    EXPECT_EQ(Row(15, 5, 71), "01.01.1992 │ 01.01.1992 │      0    │      0    │      1    │     1");
}

TEST_F(DateCalculationsScreenTest, TheHolidayFileIsToldAboutAndItsLeapDayCountsInLeapYearsOnly) {
    // Two rules are read and one is invalid, since there is no month 13. The valid one, 29
    // February, must stay in force despite the damaged neighbour.
    directory_.Write("FEIERTAG.DAT", "\"Schalttag\",\"F\",\"29\",\" 2\"\r\n\"Monat 13\",\"F\",\"8\",\"13\"\r\n");
    for (std::string_view calculation : {"4", "5"}) {
        Run({calculation});
        EXPECT_NE(Row(24).find("FEIERTAG.DAT ist beschädigt   2 Regeln gelesen, davon 1 ungültig"), std::string::npos)
            << Row(24);
        Keys().ClearScript();
    }
    // 1 March 2027 is a Monday in a year without a leap day. It counts as a working day, so the
    // rule for 29 February has not slipped to the next day; in 2028 it takes the Tuesday it names.
    Run({"4", 'x', "01.03.2027", KeyEnter, "01.03.2027", KeyEnter});
    EXPECT_EQ(Row(15, 34, 71), "  0    │      0    │      1    │     1");
    Run({"4", 'x', "29.02.2028", KeyEnter, "01.03.2028", KeyEnter});
    EXPECT_EQ(Row(15, 34, 71), "  0    │      1    │      1    │     2");
}

TEST_F(DateCalculationsScreenTest, EndDateFromWorkingDaysAndBack) {
    Run({"5"});
    EXPECT_EQ(Row(9, 14, 65), " Anfangs- bzw. Enddatum aus Anzahl von Arbeitstagen ");
    EXPECT_EQ(Row(18, 26, 50), " 1  Anfangsdatum vorgeben");
    EXPECT_EQ(Row(20, 26, 46), " 2  Enddatum vorgeben");
    EXPECT_EQ(Bg(18, 26), 7);  // role 1
    EXPECT_NE(Row(24).find("Berechnungsart wählen       Druck  F7       Vormenü  ESC "), std::string::npos);
    Run({"5", "1", "07.03.1992", KeyEnter});
    // While the count is still to be typed, the chosen direction blinks. Bit 0x80 is the blink bit
    // of a text attribute, and the other option must not have it.
    EXPECT_EQ(Video().AttrAt(18, 26), 0x80 | 0x70);  // blinking black on white
    EXPECT_EQ(Video().AttrAt(20, 26) & 0x80, 0);
    EXPECT_EQ(runState.fieldCursorCol, 58);
    Run({"5", "1", "07.03.1992", KeyEnter, "1", KeyEnter});
    // 7 March 1992 is a Saturday, so the first working day is Monday the 9th: 2 weekend days and 1
    // working day make 3.
    EXPECT_EQ(Row(15, 3, 77), "║ 07.03.1992 │ 09.03.1992 │      2    │      0    │      1    │     3     ║");
    EXPECT_EQ(Video().AttrAt(18, 26) & 0x80, 0);  // the options are shown afresh
    EXPECT_NE(Row(24).find("Berechnungsart"), std::string::npos);
    // Backwards over the year end.
    Run({"5", "2", "05.01.1993", KeyEnter, "5", KeyEnter});
    // The given end date counts itself: 5 and 4 January, then 31, 30 and 29 December are the five
    // working days, with a weekend and 1 January skipped between them.
    EXPECT_EQ(Row(15, 5, 71), "29.12.1992 │ 05.01.1993 │      2    │      1    │      5    │     8");
    // An empty or zero count becomes 1; more than 999 stays 999 and the window ends first.
    Run({"5", "2", "05.01.1993", KeyEnter, KeyEnter});
    EXPECT_EQ(Row(15, 5, 71), "05.01.1993 │ 05.01.1993 │      0    │      0    │      1    │     1");
    Run({"5", "1", "01.01.1992", KeyEnter, "999", KeyEnter});
    // The walk ends after 730 calendar days with 512 working days found, and the table shows what
    // was reached instead of the 999 asked for: 208 + 10 + 512 = 730.
    EXPECT_EQ(Row(15, 5, 71), "01.01.1992 │ 30.12.1993 │    208    │     10    │    512    │   730");
}

TEST_F(DateCalculationsScreenTest, FewerWorkingDaysThanAskedAreSaid) {
    // The note depends on the shortfall, not on touching the limit: from 01.06.2099 there are
    // exactly 152 working days left, so asking for 152 gives no note and asking for 999 does.
    struct Case {
        std::string_view direction, date, count;
        const char* note;  // row 17, trimmed
    } cases[] = {
        {"1", "01.06.2099", "999", "Nur 152 Arbeitstage bis 31.12.2099"},
        {"1", "01.01.1992", "999", "Nur 512 Arbeitstage bis 30.12.1993"},
        {"2", "31.01.1902", "999", "Nur 276 Arbeitstage ab 01.01.1901"},
        {"1", "01.06.2099", "152", ""},
    };
    for (const Case& c : cases) {
        Run({"5", c.direction, c.date, KeyEnter, c.count, KeyEnter});
        const std::string row = Row(17, 2, 78);
        const auto first = row.find_first_not_of(' ');
        // A blank row has no first character, and substr would throw on npos; such a row is
        // compared as an empty text.
        EXPECT_EQ(first == std::string::npos ? "" : row.substr(first, row.find_last_not_of(' ') - first + 1), c.note)
            << c.date;
        Keys().ClearScript();
    }
    // The note stands in the printed area and goes with the next calculation.
    Run({"5", "1", "01.06.2099", KeyEnter, "999", KeyEnter, "1", "01.06.2099", KeyEnter});
    // The script stops at the second cycle's count field, so the note is already gone before a new
    // result exists.
    EXPECT_EQ(Row(17, 2, 78), std::string(77, ' '));
}

TEST_F(DateCalculationsScreenTest, F7PrintsTheTableArea) {
    test::InstallFakePort();
    settings.printerModel = 1;
    ApplyPrinterModel();
    // F7 in the start date of calculation 4; F2 confirms the print start.
    Run({"4", "24.12.1992", KeyEnter, "2.1.1993", KeyEnter, KeyF7, KeyF2});
    // A reference into the fake port, not a copy: the checks below rely on RemoveFakePort leaving
    // the received bytes in place.
    const std::string& sent = test::fakePort.received;
    test::RemoveFakePort();
    // 75 columns print in elite, 10 blanks before each of the ten rows 8-17.
    EXPECT_NE(sent.find(std::string(10, ' ') + std::string(75, ' ') + "\r\n"), std::string::npos);
    // These texts are plain ASCII and can be compared with the printer bytes without conversion to
    // code page 437.
    EXPECT_NE(sent.find(" 24.12.1992 "), std::string::npos);
    EXPECT_NE(sent.find("Anfangsdatum"), std::string::npos);
    EXPECT_NE(sent.find(" Arbeitstage zu einem vorgegebenen Zeitraum "), std::string::npos);
    EXPECT_EQ(runState.fieldCursorCol, 5);  // the start date is asked again
}

TEST_F(DateCalculationsScreenTest, MonochromeTablesStandOnShading) {
    // Set before the run because the colours are checked on the first screen drawn. The shading is
    // expected near the screen's edges, while the table's own cells stay clear of it.
    settings.colorDisplay = false;
    Run({});
    EXPECT_EQ(Fg(8, 17), 0);  // menu labels black on white
    EXPECT_EQ(Bg(8, 17), 7);
    Run({"2"});
    EXPECT_EQ(Row(5, 2, 4), "░░░");
    EXPECT_EQ(Row(22, 76, 78), "░░░");
    EXPECT_EQ(Row(15, 20, 21), "║ ");
}

}  // namespace
}  // namespace zelo
