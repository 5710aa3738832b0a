#include "views/calendar_views.h"

#include <cerrno>
#include <filesystem>

#include "base/clock.h"
#include "base/file_calls.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "support/screen.h"
#include "support/workdir.h"
#include "ui/keys.h"
#include "ui/video.h"

namespace zelo {
namespace {

// Runs in an empty directory of its own, so a holiday file exists only where a test writes one.
class CalendarView : public test::ScreenTest {
protected:
    void HolidayFile(const std::string& cp437Bytes) { dir_.Write("FEIERTAG.DAT", cp437Bytes); }
    // Opens a view on the given day and presses the keys; the view stops when they are spent.
    void Open(void (*view)(ShownYear&), CivilDate today, const test::KeyScript& script = {}) {
        SetTodayForTesting(today);
        ASSERT_EQ(RunScreen([&] { view(shown_); }, script), WaitingForKey);
    }
    void Type(std::string_view text) { Keys().Type(text); }
    // Week numbers (columns 13-14) and the grid (16-36) of the monthly view's rows 11-16.
    static std::string Weeks() {
        std::string out;
        for (int row = 11; row <= 16; ++row) out += Row(row, 13, 14) + "|";
        return out;
    }
    test::WorkDir dir_;
    ShownYear shown_;  // as the program hands it to its screens
};

std::string Times(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

constexpr const char* NordrheinWestfalen =
    "\"Rosenmontag       \",\"o\",\"-6\",\"MO\"\r\n"
    "\"Karfreitag        \",\"O\",\"0\",\"FR\"\r\n"
    "\"Ostermontag       \",\"O\",\"1\",\"MO\"\r\n"
    "\"Neujahr           \",\"F\",\"1\",\" 1\"\r\n"
    "\"Tag der Arbeit    \",\"F\",\"1\",\" 5\"\r\n"
    "\"ENDE\"\r\n";

TEST_F(CalendarView, MonthlyJanuary1993) {
    HolidayFile(NordrheinWestfalen);
    Open(MonthlyCalendar, {15, 1, 1993});
    EXPECT_EQ(Row(3, 27, 55), " M O N A T S K A L E N D E R ");
    EXPECT_EQ(Row(6, 12, 69), "╔" + Times("═", 56) + "╗");
    EXPECT_EQ(Row(7, 12, 69), "║" + std::string(21, ' ') + "Januar 1993" + std::string(24, ' ') + "║");
    EXPECT_EQ(Row(8, 12, 69), "╠══╤═══════════════════════╦═════════════════════════════╣");
    EXPECT_EQ(Row(9, 12, 69), "║KW│ Mo Di Mi Do Fr Sa So  ║      F E I E R T A G E      ║");
    EXPECT_EQ(Row(10, 12, 69), "╠══╪═══════════════════════╬═════════════════════════════╣");
    EXPECT_EQ(Row(11, 12, 69), "║53│              1  2  3  ║  01.01. Neujahr             ║");
    EXPECT_EQ(Row(12, 12, 69), "║ 1│  4  5  6  7  8  9 10  ║                             ║");
    EXPECT_EQ(Row(15, 12, 69), "║ 4│ 25 26 27 28 29 30 31  ║                             ║");
    EXPECT_EQ(Row(16, 12, 69), "║  │                       ║                             ║");
    EXPECT_EQ(Weeks(), "53| 1| 2| 3| 4|  |");
    EXPECT_EQ(Row(17, 12, 69), "║  │                       ║                             ║");
    EXPECT_EQ(Row(18, 12, 69), "╠══╧═══════════════════════╩═════════════════════════════╣");
    EXPECT_EQ(Row(19, 12, 69), "║     Arbeitstage: 20            Feiertage (Mo-Fr):  1   ║");
    EXPECT_EQ(Row(20, 12, 69), "╚" + Times("═", 56) + "╝");
    const std::string bar = Video().RowText(24);
    const std::size_t monat = bar.find(" Monat ");
    ASSERT_NE(monat, std::string::npos);
    const std::string expected =
        " Monat  \x18\x19    Jahr  PgUp PgDn Home    Wahl  F4    Druck  F7    zur\x81"
        "ck  ESC ";
    EXPECT_EQ(bar.substr(monat, expected.size()), expected);

    // Colours: title 7 on 4, headings 14 on 7, a Sunday and a holiday 4 on 7, other days 0 on 7.
    EXPECT_EQ(Fg(7, 40), 7);
    EXPECT_EQ(Bg(7, 40), 4);
    EXPECT_EQ(Fg(9, 18), 14);
    EXPECT_EQ(Fg(11, 36), 4);  // Sunday 3rd
    EXPECT_EQ(Fg(11, 30), 4);  // Friday 1st, Neujahr
    EXPECT_EQ(Fg(11, 33), 0);  // Saturday 2nd
    EXPECT_EQ(Bg(11, 33), 7);
    EXPECT_EQ(Fg(11, 13), 0);  // week number
    EXPECT_EQ(Fg(19, 18), 0);
    EXPECT_EQ(Fg(6, 12), 0);
    EXPECT_EQ(Bg(6, 12), 7);
    EXPECT_EQ(Fg(24, static_cast<int>(monat) + 2), 15);  // key bar
    EXPECT_EQ(Bg(24, static_cast<int>(monat) + 2), 1);
}

TEST_F(CalendarView, MonthlyWeekNumbersOfFirstAndLastRows) {
    Open(MonthlyCalendar, {1, 12, 1992});
    EXPECT_EQ(Row(7, 13, 68).find("Dezember 1992") != std::string::npos, true);
    EXPECT_EQ(Weeks(), "49|50|51|52|53|  |");
    EXPECT_EQ(Row(15, 16, 37), " 28 29 30 31          ");

    Open(MonthlyCalendar, {1, 12, 2003});
    EXPECT_EQ(Weeks(), "49|50|51|52| 1|  |");
    EXPECT_EQ(Row(15, 16, 37), " 29 30 31             ");

    Open(MonthlyCalendar, {1, 2, 1993});
    EXPECT_EQ(Weeks(), " 5| 6| 7| 8|  |  |");
    EXPECT_EQ(Row(11, 16, 37), "  1  2  3  4  5  6  7 ");
    EXPECT_EQ(Row(14, 16, 37), " 22 23 24 25 26 27 28 ");
    EXPECT_EQ(Row(15, 16, 37), std::string(22, ' '));
    EXPECT_EQ(Row(16, 16, 37), std::string(22, ' '));
    EXPECT_EQ(Row(19, 13, 66).find("Arbeitstage: 20") != std::string::npos, true);

    // A month running into row 6.
    Open(MonthlyCalendar, {1, 5, 1993});
    EXPECT_EQ(Weeks(), "17|18|19|20|21|22|");
    EXPECT_EQ(Row(16, 16, 37), " 31                   ");
}

TEST_F(CalendarView, MonthlyKeysLeafAndWrap) {
    struct Case {
        CivilDate today;
        std::initializer_list<int> keyCodes;
        const char* title;
    } cases[] = {
        {{15, 1, 1901}, {KeyUp}, "Dezember 2099"},       {{15, 12, 2099}, {KeyDown}, "Januar 1901"},
        {{15, 1, 1901}, {KeyPgUp}, "Januar 2099"},       {{15, 6, 2050}, {KeyCtrlRight}, "Juni 1901"},
        {{15, 6, 2050}, {KeyCtrlLeft}, "Juni 1950"},     {{15, 6, 2050}, {KeyLeft, KeyLeft}, "Juni 2030"},
        {{15, 6, 2050}, {KeyRight}, "Juni 2060"},        {{15, 6, 2050}, {KeyPgDn, KeyDown}, "Juli 2051"},
        {{15, 3, 1993}, {KeyDown, KeyF7}, "April 1993"},
    };
    for (const Case& c : cases) {
        Open(MonthlyCalendar, c.today, c.keyCodes);
        EXPECT_NE(Row(7).find(c.title), std::string::npos) << c.title << " / " << Row(7);
    }
    runState.startDate = "03.10.1991";
    Open(MonthlyCalendar, {15, 6, 2050}, {KeyDown, KeyHome});
    EXPECT_NE(Row(7).find("Oktober 1991"), std::string::npos);
}

TEST_F(CalendarView, MonthlyF4TakesOnlyValidMonthsAndYears) {
    SetTodayForTesting({15, 3, 1993});
    Keys().Type(KeyF4);
    Type("7\r2001\r");
    ASSERT_EQ(RunScreen([this] { MonthlyCalendar(shown_); }), WaitingForKey);
    EXPECT_NE(Row(7).find("Juli 2001"), std::string::npos);
    EXPECT_EQ(Row(24, 2, 78).find("Monat"), 1u);  // the key bar is back

    Keys().Type(KeyF4);
    Type("13\r1850\r");
    ASSERT_EQ(RunScreen([this] { MonthlyCalendar(shown_); }), WaitingForKey);
    EXPECT_NE(Row(7).find("März 1993"), std::string::npos);

    // ESC in the month field still asks for the year.
    Keys().Type(KeyF4);
    Keys().Type(KeyEsc);
    Type("1994\r");
    ASSERT_EQ(RunScreen([this] { MonthlyCalendar(shown_); }), WaitingForKey);
    EXPECT_NE(Row(7).find("März 1994"), std::string::npos);
}

TEST_F(CalendarView, MonthlyShowsAtMostSevenHolidaysAndKeepsMarkSwitches) {
    std::string rules;
    for (int day = 1; day <= 9; ++day)
        rules += "\"Tag " + std::to_string(day) + "\",\"" + (day == 9 ? "f" : "F") + "\",\"" + std::to_string(day) +
                 "\",\" 6\"\r\n";
    HolidayFile(rules + "\"ENDE\"\r\n");
    settings.markSundays = false;
    // Today on the 2nd: the cells looked at below carry no mark of today.
    Open(MonthlyCalendar, {2, 6, 1993});
    EXPECT_EQ(Row(11, 41, 68), " 01.06. Tag 1               ");
    EXPECT_EQ(Row(17, 41, 68), " 07.06. Tag 7               ");
    EXPECT_EQ(Fg(11, 20), 4);                                             // Tuesday 1st, a day off
    EXPECT_EQ(Fg(11, 35), 4);                                             // Sunday 6th, a day off: still marked
    EXPECT_EQ(Fg(12, 35), 0);                                             // Sunday 13th: not marked with /S=0
    EXPECT_NE(Row(19).find("Feiertage (Mo-Fr):  6"), std::string::npos);  // 1-4, 7, 8

    settings.markSundays = true;
    settings.markHolidays = false;
    Open(MonthlyCalendar, {2, 6, 1993});
    EXPECT_EQ(Fg(11, 20), 0);
    EXPECT_EQ(Fg(11, 35), 0);  // a Sunday that is a holiday follows the holiday switch
    EXPECT_EQ(Fg(12, 35), 4);
}

// A file cut inside a rule is read up to the cut; the views say so once, when they open.
TEST_F(CalendarView, ADamagedHolidayFileIsToldOnceAndReadAsFarAsItGoes) {
    HolidayFile("\"Neujahr\",\"F\",\"1\",\" 1\"\r\n\"Weihnachten\",\"F\",\"25\",\"1");
    const std::string notice = "FEIERTAG.DAT ist beschädigt   1 Regel gelesen";
    Open(MonthlyCalendar, {15, 1, 1993});
    EXPECT_NE(Row(24).find(notice), std::string::npos) << Row(24);
    EXPECT_EQ(Row(11, 41, 68), " 01.01. Neujahr             ");
    EXPECT_EQ(Row(12, 41, 68), std::string(28, ' '));  // the cut month "1" is not January
    Open(MonthlyCalendar, {15, 1, 1993}, {'x', KeyPgDn, KeyDown});
    EXPECT_EQ(Row(24).find(notice), std::string::npos);
    EXPECT_NE(Row(24).find("Monat"), std::string::npos);
    EXPECT_NE(Row(7).find("Februar 1994"), std::string::npos);

    Open(YearlyCalendar, {15, 2, 1993});
    EXPECT_NE(Row(24).find(notice), std::string::npos) << Row(24);
    Open(YearlyCalendar, {15, 2, 1993}, {'x', KeyPgDn});
    EXPECT_EQ(Row(24).find(notice), std::string::npos);
    EXPECT_EQ(Row(19, 22, 59), " Feiertage  (Montag bis Freitag):   0 ");  // 1994: Neujahr on a Saturday
}

// A file that is there but cannot be read is told like a damaged one: once, when a view opens.
TEST_F(CalendarView, AnUnreadableHolidayFileIsToldOnce) {
    HolidayFile(NordrheinWestfalen);
    struct Case {
        FileCall call;
        int error;
        const char* notice;
    } cases[] = {{FileCall::Open, EACCES, "FEIERTAG.DAT : keine Leseberechtigung  -  Kalender ohne Feiertage"},
                 {FileCall::Read, EIO, "FEIERTAG.DAT : Lesefehler  -  Kalender ohne Feiertage"}};
    for (const Case& c : cases) {
        for (void (*view)(ShownYear&) : {MonthlyCalendar, YearlyCalendar}) {
            ResetFileCalls();
            FailFileCall(c.call, 1, c.error);
            Open(view, {15, 1, 1993});
            EXPECT_NE(Row(24).find(c.notice), std::string::npos) << Row(24);
            FailFileCall(c.call, 1, c.error);
            Open(view, {15, 1, 1993}, {'x', KeyPgDn});
            EXPECT_EQ(Row(24).find(c.notice), std::string::npos) << Row(24);
        }
    }
    ResetFileCalls();
    Open(MonthlyCalendar, {15, 1, 1993});
    EXPECT_EQ(Row(11, 41, 68), " 01.01. Neujahr             ");
}

// Rules that name no day are listed as such and counted nowhere; 29.02. only in leap years.
TEST_F(CalendarView, ImpossibleRulesAndTheTwentyNinthOfFebruary) {
    HolidayFile("\"Monat 13\",\"F\",\"8\",\"13\"\r\n\"Schalttag\",\"F\",\"29\",\" 2\"\r\n\"ENDE\"\r\n");
    Open(YearlyCalendar, {15, 2, 2027}, {'x', KeyF2});
    EXPECT_EQ(Row(10, 6, 25), "--.--. (--) Monat 13");
    EXPECT_EQ(Row(11, 4, 4), "╚");  // one line: no 29.02. in 2027
    Open(YearlyCalendar, {15, 2, 2027});
    EXPECT_NE(Row(24).find("FEIERTAG.DAT   1 ungültige Regel, für sie ist kein Tag markiert"), std::string::npos)
        << Row(24);
    Open(MonthlyCalendar, {15, 3, 2027}, {'x'});
    EXPECT_NE(Row(19).find("Arbeitstage: 23"), std::string::npos) << Row(19);
    EXPECT_NE(Row(19).find("Feiertage (Mo-Fr):  0"), std::string::npos);
    Open(MonthlyCalendar, {15, 2, 2028}, {'x'});
    EXPECT_EQ(Row(11, 41, 68), " 29.02. Schalttag           ");
    EXPECT_NE(Row(19).find("Feiertage (Mo-Fr):  1"), std::string::npos);
}

TEST_F(CalendarView, MonthlyOnMonochrome) {
    settings.colorDisplay = false;
    Open(MonthlyCalendar, {15, 1, 1993});
    EXPECT_EQ(Row(5, 2, 78), Times("░", 77));
    EXPECT_EQ(Row(21, 2, 78), Times("░", 77));
    EXPECT_EQ(Fg(11, 36), 0);  // Sunday: inverse
    EXPECT_EQ(Bg(11, 36), 7);
    EXPECT_EQ(Fg(11, 33), 7);
    EXPECT_EQ(Bg(11, 33), 0);
    EXPECT_EQ(Fg(9, 18), 15);
    EXPECT_EQ(Fg(7, 40), 0);
    EXPECT_EQ(Bg(7, 40), 7);
}

TEST_F(CalendarView, YearlyFirstQuarter1993WithoutHolidayFile) {
    Open(YearlyCalendar, {15, 2, 1993});
    EXPECT_EQ(Row(6, 5, 75), "║▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒ 1  9  9  3 ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║");
    EXPECT_EQ(Row(7, 5, 75), "╠═══════════════════════╤══════════════════════╤══════════════════════╣");
    EXPECT_EQ(Row(8, 5, 75), "║" + Times("▒", 8) + " Januar " + Times("▒", 7) + "│" + Times("▒", 6) + " Februar " +
                                 Times("▒", 7) + "│" + Times("▒", 8) + " März " + Times("▒", 8) + "║");
    EXPECT_EQ(Row(9, 5, 75), "╟───────────────────────┼──────────────────────┼──────────────────────╢");
    EXPECT_EQ(Row(10, 5, 75), "║  Mo Di Mi Do Fr Sa So │ Mo Di Mi Do Fr Sa So │ Mo Di Mi Do Fr Sa So ║");
    EXPECT_EQ(Row(11, 5, 75), "║               1  2  3 │  1  2  3  4  5  6  7 │  1  2  3  4  5  6  7 ║");
    EXPECT_EQ(Row(15, 5, 75), "║  25 26 27 28 29 30 31 │                      │ 29 30 31             ║");
    EXPECT_EQ(Row(17, 5, 75), "╚═══════════════════════╧══════════════════════╧══════════════════════╝");
    EXPECT_EQ(Row(18, 22, 59), " Wochenendtage (Samstag/Sonntag): 104 ");
    EXPECT_EQ(Row(19, 22, 59), " Feiertage  (Montag bis Freitag):   0 ");
    EXPECT_EQ(Row(20, 22, 59), " Arbeitstage ...................: 261 ");
    EXPECT_EQ(Video().RowText(22, 2, 78),
              " Quartal   \x18 \x19       Jahr  PgDn PgUp      10 Jahre  \x1b \x1a       Heute  HOME    ");
    EXPECT_EQ(Row(24, 2, 78), " Feiertage  F2    Wahl  F4    Druck  F7   Druck (KaWo)  F8    zurück  ESC    ");
    EXPECT_EQ(Fg(8, 15), 1);   // month name
    EXPECT_EQ(Fg(10, 9), 14);  // weekday heading
    EXPECT_EQ(Fg(11, 26), 4);  // Sunday 3 January
    EXPECT_EQ(Bg(11, 26), 7);
    EXPECT_EQ(Fg(22, 4), 15);
    EXPECT_EQ(Bg(22, 4), 1);
    EXPECT_EQ(Bg(22, 14), 4);  // arrow in braces
}

TEST_F(CalendarView, YearlyOnMonochrome) {
    settings.colorDisplay = false;
    HolidayFile(NordrheinWestfalen);
    Open(YearlyCalendar, {15, 2, 1993});
    EXPECT_EQ(Fg(6, 6), 7);  // box and shading
    EXPECT_EQ(Bg(6, 6), 0);
    EXPECT_EQ(Fg(8, 15), 15);  // month name
    EXPECT_EQ(Fg(10, 9), 15);  // weekday heading
    EXPECT_EQ(Fg(11, 20), 0);  // Neujahr, inverse
    EXPECT_EQ(Bg(11, 20), 7);
    EXPECT_EQ(Fg(11, 23), 7);  // Saturday 2nd
    EXPECT_EQ(Fg(22, 4), 7);   // key bar
    EXPECT_EQ(Bg(22, 4), 0);
    EXPECT_EQ(Fg(22, 14), 0);  // arrow in braces
    EXPECT_EQ(Bg(22, 14), 7);
    EXPECT_EQ(Row(19, 22, 59), " Feiertage  (Montag bis Freitag):   3 ");  // 1 May is a Saturday

    Keys().Type(KeyF2);
    ASSERT_EQ(RunScreen([this] { YearlyCalendar(shown_); }), WaitingForKey);
    EXPECT_EQ(Row(5, 2, 78), Times("░", 77));
    EXPECT_EQ(Row(21, 1, 79), "║" + Times("░", 77) + "║");
    EXPECT_EQ(Fg(10, 6), 0);  // the list box is black on grey on both displays
    EXPECT_EQ(Bg(10, 6), 7);
    EXPECT_EQ(Row(10, 6, 36), "01.01. (Fr) Neujahr            ");
    EXPECT_EQ(Row(11, 6, 30), "22.02. (Mo) (Rosenmontag)");
}

TEST_F(CalendarView, YearlyKeysLeafAndWrap) {
    struct Case {
        CivilDate today;
        std::initializer_list<int> keyCodes;
        const char* firstMonth;
        const char* digits;
    } cases[] = {
        {{15, 2, 1993}, {KeyUp}, "Oktober", " 1  9  9  3 "},
        {{15, 11, 1993}, {KeyDown}, "Januar", " 1  9  9  3 "},
        {{15, 11, 1993}, {KeyEnter, KeyEnter}, "April", " 1  9  9  3 "},
        {{15, 2, 1901}, {KeyPgUp}, "Januar", " 2  0  9  9 "},
        {{15, 2, 2095}, {KeyRight}, "Januar", " 1  9  0  1 "},
        {{15, 5, 1993}, {KeyEnd}, "April", " 2  0  9  9 "},
        {{15, 5, 1993}, {KeyCtrlRight, KeyDown, KeyHome}, "April", " 1  9  9  3 "},
        {{15, 5, 1993}, {KeyF7, KeyF8, KeyPgDn}, "April", " 1  9  9  4 "},
    };
    for (const Case& c : cases) {
        Open(YearlyCalendar, c.today, c.keyCodes);
        EXPECT_NE(Row(8).find(c.firstMonth), std::string::npos) << c.firstMonth << Row(8);
        EXPECT_EQ(Row(6, 35, 46), c.digits);
    }
    // 1992 is a leap year, whatever year was shown before.
    Open(YearlyCalendar, {15, 2, 1993}, {KeyPgUp});
    EXPECT_EQ(Row(6, 58, 69), " Schaltjahr ");
    EXPECT_EQ(Row(15, 30, 50), " 24 25 26 27 28 29   ");
    Open(YearlyCalendar, {15, 2, 1992}, {KeyPgDn});
    EXPECT_EQ(Row(6, 58, 69), "▒▒▒▒▒▒▒▒▒▒▒▒");
}

TEST_F(CalendarView, YearlyF4TypesAYear) {
    SetTodayForTesting({15, 2, 1993});
    Keys().Type(KeyF4);
    Type("2004\r");
    ASSERT_EQ(RunScreen([this] { YearlyCalendar(shown_); }), WaitingForKey);
    EXPECT_EQ(Row(6, 35, 46), " 2  0  0  4 ");
    EXPECT_NE(Row(22).find("Quartal"), std::string::npos);

    Keys().Type(KeyF4);
    Type("1850\r");
    ASSERT_EQ(RunScreen([this] { YearlyCalendar(shown_); }), WaitingForKey);
    EXPECT_EQ(Row(6, 35, 46), " 1  9  9  3 ");
}

std::string Rules(int count) {
    std::string bytes;
    for (int i = 1; i <= count; ++i)
        bytes += "\"Regel " + std::to_string(i) + "\",\"F\",\"" + std::to_string(i) + "\",\" 3\"\r\n";
    return bytes + "\"ENDE\"\r\n";
}

TEST_F(CalendarView, HolidayListOf15Rules) {
    HolidayFile(Rules(15));
    Open(YearlyCalendar, {15, 2, 1993}, {KeyF2});
    EXPECT_NE(Row(3).find("F E I E R T A G E  1993"), std::string::npos);
    EXPECT_EQ(Row(9, 4, 4), "╔");
    EXPECT_EQ(Row(18, 4, 4), "╚");
    EXPECT_EQ(Row(10, 6, 30), "01.03. (Mo) Regel 1      ");
    EXPECT_EQ(Row(17, 6, 30), "08.03. (Mo) Regel 8      ");
    EXPECT_EQ(Row(10, 45, 65), "09.03. (Di) Regel 9  ");
    EXPECT_EQ(Row(16, 45, 65), "15.03. (Mo) Regel 15 ");
    EXPECT_EQ(Row(17, 45, 65), std::string(21, ' '));
    EXPECT_EQ(Fg(10, 6), 0);
    EXPECT_EQ(Bg(10, 6), 7);
    EXPECT_EQ(Row(21, 1, 1) + Row(21, 79, 79), "║║");
    EXPECT_EQ(Row(23, 1, 3), "╠══");
    EXPECT_NE(Row(24).find("Weiter - beliebige Taste drücken"), std::string::npos);

    // Any key: back to the quarter with its box and header.
    Open(YearlyCalendar, {15, 2, 1993}, {KeyF2, 'x'});
    EXPECT_NE(Row(3).find("J A H R E S K A L E N D E R"), std::string::npos);
    EXPECT_EQ(Row(7, 5, 6), "╠═");
    EXPECT_NE(Row(22).find("Quartal"), std::string::npos);
    EXPECT_EQ(Row(19, 22, 59), " Feiertage  (Montag bis Freitag):  11 ");
}

// A listed-only name of 18 characters is shown whole in the left column; in the right one it
// stops before the frame.
TEST_F(CalendarView, HolidayListKeepsLongNamesInsideTheBox) {
    HolidayFile(
        "\"Achtzehn Zeichen A\",\"f\",\"1\",\" 3\"\r\n\"Achtzehn Zeichen B\",\"f\",\"2\",\" 3\"\r\n\"ENDE\"\r\n");
    Open(YearlyCalendar, {15, 2, 1993}, {KeyF2});
    EXPECT_EQ(Row(10, 6, 37), "01.03. (Mo) (Achtzehn Zeichen A)");
    EXPECT_EQ(Row(10, 45, 76), "02.03. (Di) (Achtzehn Zeichen B║");
}

TEST_F(CalendarView, HolidayListOf30RulesAndOfNone) {
    HolidayFile(Rules(30));
    Open(YearlyCalendar, {15, 2, 1993}, {KeyF2});
    EXPECT_EQ(Row(6, 4, 4), "╔");
    EXPECT_EQ(Row(22, 4, 4), "╚");
    EXPECT_EQ(Row(7, 6, 16), "01.03. (Mo)");
    EXPECT_EQ(Row(21, 6, 16), "15.03. (Mo)");
    EXPECT_EQ(Row(7, 45, 55), "16.03. (Di)");
    EXPECT_EQ(Row(21, 45, 55), "30.03. (Di)");

    std::filesystem::remove("FEIERTAG.DAT");
    Open(YearlyCalendar, {15, 2, 1993}, {KeyF2});
    EXPECT_EQ(Row(9, 4, 6), "╔══");
    EXPECT_EQ(Row(10, 4, 6), "╚══");
}

}  // namespace
}  // namespace zelo
