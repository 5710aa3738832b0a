// The commands for scripts: argument lines against their output in text, CSV and JSON,
// and the refusals with their exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/cp437.h"
#include "cli/cli.h"
#include "support/workdir.h"

namespace zelo::test {
namespace {

// A few rules of every kind; the file is CP437 as the program writes it.
const std::string HolidayFile = Utf8ToCp437(
    "\"Neujahr           \",\"F\",\"1\",\" 1\"\r\n"
    "\"Karfreitag        \",\"O\",\"0\",\"FR\"\r\n"
    "\"Ostermontag       \",\"O\",\"1\",\"MO\"\r\n"
    "\"Tag der Arbeit    \",\"F\",\"1\",\" 5\"\r\n"
    "\"Rosenmontag       \",\"o\",\"-6\",\"MO\"\r\n"
    "\"Mariä Himmelfahrt \",\"F\",\"15\",\" 8\"\r\n"
    "\"1. Weihnachtstag  \",\"F\",\"25\",\"12\"\r\n"
    "\"ENDE\"\r\n");

const std::string DueDateFile = Utf8ToCp437(
    "\"15.01.2026\",\"1M\",\"MIE\",\"1250,00\",\"Miete Hauptstraße\"\r\n"
    "\"31.01.2026\",\"3M\",\"VER\",\"89,50\",\"Versicherung; Haus\"\r\n"
    "\"ENDE\"\r\n");

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

class CommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetTodayForTesting({25, 12, 2026});
        dir_.Write("FEIERTAG.DAT", HolidayFile);
        dir_.Write("FAELLIG.DAT", DueDateFile);
    }
    void TearDown() override { SetTodayForTesting({0, 0, 0}); }
    WorkDir dir_;
};

struct Case {
    const char* line;
    const char* out;
};

TEST_F(CommandTest, ArgumentLinesGiveTheirOutput) {
    const Case cases[] = {
        {"feiertage 2027",
         "Feiertage 2027\n"
         "01.01. (Fr) Neujahr\n"
         "08.02. (Mo) (Rosenmontag)\n"
         "26.03. (Fr) Karfreitag\n"
         "29.03. (Mo) Ostermontag\n"
         "01.05. (Sa) Tag der Arbeit\n"
         "15.08. (So) Mariä Himmelfahrt\n"
         "25.12. (Sa) 1. Weihnachtstag\n"},
        {"feiertage 27 --format csv",
         "Datum;Wochentag;Name;arbeitsfrei\n"
         "01.01.2027;Fr;Neujahr;ja\n"
         "08.02.2027;Mo;Rosenmontag;nein\n"
         "26.03.2027;Fr;Karfreitag;ja\n"
         "29.03.2027;Mo;Ostermontag;ja\n"
         "01.05.2027;Sa;Tag der Arbeit;ja\n"
         "15.08.2027;So;Mariä Himmelfahrt;ja\n"
         "25.12.2027;Sa;1. Weihnachtstag;ja\n"},
        {"feiertage --format=json",  // the current year
         "{\"jahr\":2026,\"feiertage\":[\n"
         "  {\"datum\":\"2026-01-01\",\"wochentag\":\"Do\",\"name\":\"Neujahr\",\"arbeitsfrei\":true},\n"
         "  {\"datum\":\"2026-02-16\",\"wochentag\":\"Mo\",\"name\":\"Rosenmontag\",\"arbeitsfrei\":false},\n"
         "  {\"datum\":\"2026-04-03\",\"wochentag\":\"Fr\",\"name\":\"Karfreitag\",\"arbeitsfrei\":true},\n"
         "  {\"datum\":\"2026-04-06\",\"wochentag\":\"Mo\",\"name\":\"Ostermontag\",\"arbeitsfrei\":true},\n"
         "  {\"datum\":\"2026-05-01\",\"wochentag\":\"Fr\",\"name\":\"Tag der Arbeit\",\"arbeitsfrei\":true},\n"
         "  {\"datum\":\"2026-08-15\",\"wochentag\":\"Sa\",\"name\":\"Mariä Himmelfahrt\",\"arbeitsfrei\":true},\n"
         "  {\"datum\":\"2026-12-25\",\"wochentag\":\"Fr\",\"name\":\"1. Weihnachtstag\",\"arbeitsfrei\":true}\n"
         "]}\n"},
        {"arbeitstage 01.01.2027 31.12.2027",
         "Anfangsdatum  01.01.2027\n"
         "Enddatum      31.12.2027\n"
         "Sa/So         104\n"
         "Feiertage       3\n"
         "Arbeitstage   258\n"
         "Kal.-Tage     365\n"},
        // Across the turn of the year; holidays on a weekend count as Sa/So.
        {"arbeitstage 24.12.27 2.1.28 --format csv",
         "Anfangsdatum;Enddatum;Sa/So;Feiertage;Arbeitstage;Kal.-Tage\n"
         "24.12.2027;02.01.2028;4;0;6;10\n"},
        {"arbeitstage 1.1.2027 31.12.2027 --format json",
         "{\"anfangsdatum\":\"2027-01-01\",\"enddatum\":\"2027-12-31\",\"sa_so\":104,\"feiertage\":3,"
         "\"arbeitstage\":258,\"kalendertage\":365}\n"},
        {"datum 1.5.27", "01.05.2027 Samstag, KW 17\n"},
        {"datum 29.12.27", "29.12.2027 Mittwoch, KW 52\n"},  // its Thursday is still in 2027
        {"datum 2027-05-01 --format json",                   // as JSON writes dates
         "{\"datum\":\"2027-05-01\",\"wochentag\":\"Samstag\",\"kw\":17}\n"},
        {"datum 29.2.28", "29.02.2028 Dienstag, KW 9\n"},
        {"datum 31.12.2027 +1 --format csv",
         "Datum;+/- Tage;Neues Datum;Wochentag\n31.12.2027;+1;01.01.2028;Samstag\n"},
        {"datum 1.1.1901 -1", "01.01.1901 -1 Tage = 31.12.1900 Montag\n"},
        {"datum 25.3.27 +2 --arbeitstage --format json",
         "{\"anfangsdatum\":\"2027-03-25\",\"enddatum\":\"2027-03-30\",\"sa_so\":2,\"feiertage\":2,"
         "\"arbeitstage\":2,\"kalendertage\":6}\n"},
        {"datum 30.3.27 -2 --arbeitstage",
         "Anfangsdatum  25.03.2027\n"
         "Enddatum      30.03.2027\n"
         "Sa/So           2\n"
         "Feiertage       2\n"
         "Arbeitstage     2\n"
         "Kal.-Tage       6\n"},
        {"tage 1.1.2027 1.1.2028", "01.01.2027 bis 01.01.2028: 365 Tage\n"},
        {"tage 1.1.2028 1.1.2027 --format json",  // backwards: negative
         "{\"datum1\":\"2028-01-01\",\"datum2\":\"2027-01-01\",\"tage\":-365}\n"},
        {"tage 24.12.2027 2027-01-01", "24.12.2027 bis 01.01.2027: -357 Tage\n"},
        {"arbeitstage 2027-12-24 2028-01-02 --format csv",
         "Anfangsdatum;Enddatum;Sa/So;Feiertage;Arbeitstage;Kal.-Tage\n"
         "24.12.2027;02.01.2028;4;0;6;10\n"},
        // The first start is the Saturday before the Monday, then only Wednesdays.
        {"urlaub 9 31.08.1992 28.09.1992",
         "Wenig Urlaubstage: 9 Tage Urlaub von 31.08.1992 bis 28.09.1992\n"
         "VON            BIS            FREI  URL\n"
         "Sa 29.08.1992  So 06.09.1992     9    5\n"
         "Mi 02.09.1992  Do 10.09.1992     9    7\n"
         "Mi 09.09.1992  Do 17.09.1992     9    7\n"
         "Mi 16.09.1992  Do 24.09.1992     9    7\n"},
        {"urlaub 9 31.08.1992 28.09.1992 --format csv",
         "Von;Wochentag;Bis;Wochentag;Frei;Urlaubstage\n"
         "29.08.1992;Sa;06.09.1992;So;9;5\n"
         "02.09.1992;Mi;10.09.1992;Do;9;7\n"
         "09.09.1992;Mi;17.09.1992;Do;9;7\n"
         "16.09.1992;Mi;24.09.1992;Do;9;7\n"},
        {"urlaub 2 1.4.2027 20.4.2027 --modus 2 --format json",
         "{\"modus\":2,\"tage\":2,\"von\":\"2027-04-01\",\"bis\":\"2027-04-20\",\"vorschlaege\":[\n"
         "  {\"von\":\"2027-04-01\",\"bis\":\"2027-04-04\",\"frei\":4,\"urlaubstage\":2},\n"
         "  {\"von\":\"2027-04-07\",\"bis\":\"2027-04-08\",\"frei\":2,\"urlaubstage\":2}\n"
         "]}\n"},
        {"termine 2027 --quartal 2",
         "Zahlungstermine 2. Quartal 2027\n"
         "Datum    Betrag  Art  Bezeichnung\n"
         "15.04.  1250,00  MIE  Miete Hauptstraße\n"
         "31.04.    89,50  VER  Versicherung; Haus\n"
         "15.05.  1250,00  MIE  Miete Hauptstraße\n"
         "15.06.  1250,00  MIE  Miete Hauptstraße\n"
         "Summe   3839,50\n"},
        // A day the month lacks is exported as the month's last day.
        {"termine 2027 --art VER --format csv",
         "Datum;Betrag;Art;Bezeichnung\n"
         "31.01.2027;89,50;VER;\"Versicherung; Haus\"\n"
         "30.04.2027;89,50;VER;\"Versicherung; Haus\"\n"
         "31.07.2027;89,50;VER;\"Versicherung; Haus\"\n"
         "31.10.2027;89,50;VER;\"Versicherung; Haus\"\n"},
        {"termine 2027 --monat 4 --format json",
         "{\"jahr\":2027,\"monat\":4,\"quartal\":null,\"art\":null,\"termine\":[\n"
         "  {\"datum\":\"2027-04-15\",\"faellig\":\"15.04.\",\"betrag\":1250.00,\"art\":\"MIE\","
         "\"bezeichnung\":\"Miete Hauptstraße\"},\n"
         "  {\"datum\":\"2027-04-30\",\"faellig\":\"31.04.\",\"betrag\":89.50,\"art\":\"VER\","
         "\"bezeichnung\":\"Versicherung; Haus\"}\n"
         "],\"summe\":1339.50}\n"},
        {"termine 2025 --art MIE", "Zahlungstermine 2025  (MIE)\nDatum    Betrag  Art  Bezeichnung\nSumme      0,00\n"},
        {"termine 2027 --monat 4 --art mie",  // a kind in any case of its letters
         "Zahlungstermine April 2027  (MIE)\n"
         "Datum    Betrag  Art  Bezeichnung\n"
         "15.04.  1250,00  MIE  Miete Hauptstraße\n"
         "Summe   1250,00\n"},
        {"monat 5.2027",
         "        Mai 2027\n"
         "KW Mo Di Mi Do Fr Sa So\n"
         "17                 1* 2\n"
         "18  3  4  5  6  7  8  9\n"
         "19 10 11 12 13 14 15 16\n"
         "20 17 18 19 20 21 22 23\n"
         "21 24 25 26 27 28 29 30\n"
         "22 31\n"
         "01.05. Tag der Arbeit\n"
         "Arbeitstage: 21   Feiertage (Mo-Fr): 0\n"},
        {"monat 2.27",  // four rows, no empty ones; a listed-only day has no mark
         "      Februar 2027\n"
         "KW Mo Di Mi Do Fr Sa So\n"
         " 5  1  2  3  4  5  6  7\n"
         " 6  8  9 10 11 12 13 14\n"
         " 7 15 16 17 18 19 20 21\n"
         " 8 22 23 24 25 26 27 28\n"
         "08.02. (Rosenmontag)\n"
         "Arbeitstage: 20   Feiertage (Mo-Fr): 0\n"},
    };
    for (const Case& c : cases) {
        const cli::CommandResult result = cli::RunCommand(Words(c.line));
        EXPECT_EQ(result.status, 0) << c.line << "\n" << result.err;
        EXPECT_EQ(result.out, c.out) << c.line;
        EXPECT_EQ(result.err, "") << c.line;
    }
}

TEST_F(CommandTest, DaysOfAMonthOrYearAsRecords) {
    const cli::CommandResult csv = cli::RunCommand(Words("monat 3.2027 --format csv"));
    EXPECT_EQ(csv.out.substr(0, csv.out.find('\n', csv.out.find('\n') + 1) + 1),
              "Datum;Wochentag;KW;Art;Feiertag\n01.03.2027;Mo;9;Arbeitstag;\n");
    EXPECT_NE(csv.out.find("\n26.03.2027;Fr;12;Feiertag;Karfreitag\n27.03.2027;Sa;12;Sa/So;\n"), std::string::npos);
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 32);
    // One week, one number, also where it ends the year.
    EXPECT_NE(cli::RunCommand(Words("monat 12.2027 --format csv"))
                  .out.find("\n27.12.2027;Mo;52;Arbeitstag;\n28.12.2027;Di;52;Arbeitstag;\n29.12.2027;Mi;52;"
                            "Arbeitstag;\n30.12.2027;Do;52;Arbeitstag;\n31.12.2027;Fr;52;Arbeitstag;\n"),
              std::string::npos);

    const cli::CommandResult json = cli::RunCommand(Words("jahr 2027 --format json"));
    EXPECT_EQ(
        json.out.rfind("{\"jahr\":2027,\"schaltjahr\":false,\"sa_so\":104,\"feiertage_mo_fr\":3,\"arbeitstage\":258,"
                       "\"tage\":[\n  {\"datum\":\"2027-01-01\"",
                       0),
        0u);
    EXPECT_NE(json.out.find("{\"datum\":\"2027-08-15\",\"wochentag\":\"So\",\"kw\":32,\"art\":\"Sa/So\","
                            "\"feiertag\":\"Mariä Himmelfahrt\"}"),
              std::string::npos);
    EXPECT_EQ(std::count(json.out.begin(), json.out.end(), '\n'), 365 + 2);
}

TEST_F(CommandTest, YearCalendarFillsTheWidth) {
    const cli::CommandResult narrow = cli::RunCommand(Words("jahr 2027 --breite 50"));
    EXPECT_EQ(narrow.out.substr(0, narrow.out.find("\n\n", 20)),
              "Jahr 2027\n"
              "\n"
              "         Januar                   Februar\n"
              "KW Mo Di Mi Do Fr Sa So   KW Mo Di Mi Do Fr Sa So\n"
              "53              1* 2  3    5  1  2  3  4  5  6  7\n"
              " 1  4  5  6  7  8  9 10    6  8  9 10 11 12 13 14\n"
              " 2 11 12 13 14 15 16 17    7 15 16 17 18 19 20 21\n"
              " 3 18 19 20 21 22 23 24    8 22 23 24 25 26 27 28\n"
              " 4 25 26 27 28 29 30 31");
    EXPECT_NE(narrow.out.find("\n01.01. (Fr) Neujahr\n08.02. (Mo) (Rosenmontag)\n"), std::string::npos);
    const std::string totals =
        "Wochenendtage (Samstag/Sonntag): 104\n"
        "Feiertage  (Montag bis Freitag):   3\n"
        "Arbeitstage ...................: 258\n";
    EXPECT_EQ(narrow.out.substr(narrow.out.size() - totals.size()), totals);

    cli::Surroundings wide;
    wide.terminalWidth = 160;  // six months side by side
    const cli::CommandResult six = cli::RunCommand(Words("jahr 2028"), wide);
    EXPECT_EQ(six.out.rfind("Jahr 2028  Schaltjahr\n\n         Januar                   Februar", 0), 0u);
    EXPECT_NE(six.out.find("Juni\n"), std::string::npos);  // the sixth month ends the first row
    for (std::size_t start = 0, end; (end = six.out.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 160u);
}

TEST_F(CommandTest, AColourTerminalSeesDaysOffSundaysAndToday) {
    cli::Surroundings terminal;
    terminal.colourTerminal = true;
    terminal.terminalWidth = 80;
    const cli::CommandResult result = cli::RunCommand(Words("monat 12.2026"), terminal);
    EXPECT_NE(result.out.find("\x1b[1;31m\x1b[7m25\x1b[0m*"), std::string::npos);  // today, a holiday
    EXPECT_NE(result.out.find("\x1b[31m27\x1b[0m\n"), std::string::npos);          // a Sunday
    EXPECT_EQ(cli::RunCommand(Words("monat 12.2026")).out.find('\x1b'), std::string::npos);
}

TEST_F(CommandTest, ShippedStateFilesAndNamedFiles) {
    const cli::CommandResult bavaria = cli::RunCommand(Words("feiertage 2027 --land by"));
    EXPECT_EQ(bavaria.status, 0) << bavaria.err;
    EXPECT_NE(bavaria.out.find("27.05. (Do) Fronleichnam\n"), std::string::npos);
    EXPECT_NE(bavaria.out.find("15.08. (So) Mariä Himmelfahrt\n"), std::string::npos);

    dir_.Write("andere.dat", Utf8ToCp437("\"Stadtfest\",\"F\",\"3\",\" 7\"\r\n\"ENDE\"\r\n"));
    EXPECT_EQ(cli::RunCommand(Words("feiertage 2027 --datei andere.dat")).out,
              "Feiertage 2027\n03.07. (Sa) Stadtfest\n");

    // Written by a Linux editor in UTF-8: read as such, shown as such.
    dir_.Write("utf8.dat", "\"Mariä Lichtmess\",\"f\",\"2\",\"2\"\n\"ENDE\"\n");
    EXPECT_EQ(cli::RunCommand(Words("feiertage 2027 --datei utf8.dat")).out,
              "Feiertage 2027\n02.02. (Di) (Mariä Lichtmess)\n");

    // Without a holiday file the counts go on without holidays, and the user is told.
    std::filesystem::remove(dir_.Path() / "FEIERTAG.DAT");
    const cli::CommandResult none = cli::RunCommand(Words("arbeitstage 1.1.27 31.12.27 --format csv"));
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out,
              "Anfangsdatum;Enddatum;Sa/So;Feiertage;Arbeitstage;Kal.-Tage\n01.01.2027;31.12.2027;104;0;261;365\n");
    EXPECT_NE(none.err.find("Keine FEIERTAG.DAT"), std::string::npos);
}

struct Refusal {
    const char* line;
    int status;
    const char* message;
};

TEST_F(CommandTest, BadInputIsRefusedNamingTheArgument) {
    const Refusal refusals[] = {
        {"feiertage 1850", 2, "zelo feiertage: JAHR \"1850\": Jahre von 1901 bis 2099\nHilfe: zelo feiertage --help\n"},
        {"feiertage zwei", 2, "JAHR \"zwei\" ist kein Jahr"},
        {"feiertage 2027 2028", 2, "überzählige Angabe \"2028\""},
        {"feiertage --foo", 2, "unbekannte Option --foo"},
        {"feiertage -x", 2, "unbekannte Option -x"},
        {"feiertage --format xml", 2, "--format \"xml\" unbekannt"},
        {"feiertage --format", 2, "--format braucht einen Wert"},
        {"feiertage --land XY", 2, "--land \"XY\" unbekannt. Bekannt sind: BW BY"},
        {"feiertage --land ../../etc/passwd", 2, "--land \"../../etc/passwd\" unbekannt"},
        {"feiertage --land BY --datei X.DAT", 2, "schließen einander aus"},
        {"feiertage --datei fehlt.dat", 1, "zelo feiertage: Datei fehlt.dat nicht vorhanden\n"},
        {"feiertage --datei .", 1, ". ist ein Verzeichnis"},
        {"arbeitstage 1.1.27", 2, "BIS fehlt"},
        {"arbeitstage 1.2.27 1.1.27", 2, "Zeitraum 01.02.2027 bis 01.01.2027 nicht möglich"},
        {"arbeitstage 1.1.27 1.1.29", 2, "nicht möglich"},
        {"arbeitstage 0.1.27 1.2.27", 2, "VON \"0.1.27\" ist kein Datum: Tag und Monat beginnen bei 1"},
        {"arbeitstage 1.1.27 32.1.27", 2, "BIS \"32.1.27\" ist kein Datum"},
        {"datum 1.1.1850", 2, "DATUM \"1.1.1850\" ist kein Datum: Jahre von 1901 bis 2099"},
        {"datum 1.1.271", 2, "das Jahr hat zwei oder vier Ziffern"},
        {"datum 1.5.27x", 2, "DATUM \"1.5.27x\" ist kein Datum"},
        {"datum 1.1.27 +x", 2, "N \"+x\" ist keine ganze Zahl"},
        {"datum 1.1.27 +3000000", 2, "außerhalb 01.01.0001 bis 31.12.9999"},
        {"datum 1.1.27 --arbeitstage", 2, "--arbeitstage braucht"},
        {"datum 1.1.27 +0 --arbeitstage", 2, "--arbeitstage braucht eine Anzahl von +1 bis +999"},
        {"datum 1.1.27 +1000 --arbeitstage", 2, "N \"+1000\": erlaubt ist -999 bis 999"},
        {"datum 1.1.27 --arbeitstage=ja", 2, "--arbeitstage nimmt keinen Wert"},
        {"datum 29.02.2027", 2, "DATUM \"29.02.2027\" ist kein Datum: der Februar 2027 hat 28 Tage\n"},
        {"arbeitstage 31.4.27 1.5.27", 2, "VON \"31.4.27\" ist kein Datum: der April 2027 hat 30 Tage"},
        {"tage 1.1.27 31.11.", 2, "BIS \"31.11.\" ist kein Datum: der November 2026 hat 30 Tage"},
        {"datum 2027-02-29", 2, "DATUM \"2027-02-29\" ist kein Datum: der Februar 2027 hat 28 Tage"},
        {"datum 2027-5-1", 2, "DATUM \"2027-5-1\" ist kein Datum: erwartet TT.MM.JJJJ oder JJJJ-MM-TT"},
        {"datum 1850-01-01", 2, "Jahre von 1901 bis 2099"},
        // Two calendar years do not hold so many working days: no shorter answer.
        {"datum 1.1.27 +999 --arbeitstage", 2, "N \"+999\": bis 31.12.2028 sind es nur 513 Arbeitstage"},
        {"datum 31.12.27 -999 --arbeitstage", 2, "N \"-999\": ab 01.01.2026 sind es nur 514 Arbeitstage"},
        {"urlaub 99 01.01.2027 25.09.2028", 2,
         "zelo urlaub: Zeitraum zu groß - BIS minus VON (633 Tage) und TAGE (99) zusammen höchstens 730: "
         "BIS spätestens 23.09.2028\n"},
        {"tage", 2, "VON fehlt"},
        {"urlaub 3 1.1.27 5.1.27", 2, "zelo urlaub: Zeitraum zu klein - mindestens 10 Tage"},
        {"urlaub 20 1.1.27 16.1.27", 2, "Anzahl Tage ist größer als gewählter Zeitraum"},
        {"urlaub 0 1.1.27 1.3.27", 2, "Eingabefehler"},
        {"urlaub 9 1.1.27 1.3.27 --modus 3", 2, "--modus \"3\": erlaubt ist 1 bis 2"},
        {"urlaub 100 1.1.27 1.3.27", 2, "TAGE \"100\": erlaubt ist 0 bis 99"},
        {"termine 2027 --monat 13", 2, "--monat \"13\": erlaubt ist 1 bis 12"},
        {"termine 2027 --monat 1 --quartal 1", 2, "schließen einander aus"},
        {"termine 2027 --art ABCD", 2, "--art \"ABCD\" ist keine Kennung"},
        {"termine 2027 --faellig nichts.dat", 1, "Datei nichts.dat nicht vorhanden"},
        {"termine 2027 --art XY", 2, "zelo termine: --art \"XY\" unbekannt. Bekannt sind: MIE VER\n"},
        // Options that a command would pass over without a word.
        {"tage 1.1.27 2.1.27 --land BY", 2, "--land gilt hier nicht: tage zählt Kalendertage"},
        {"tage 1.1.27 2.1.27 --datei FEIERTAG.DAT", 2, "--datei gilt hier nicht"},
        {"datum 1.1.27 +5 --land BY", 2, "--land gilt hier nicht: ohne --arbeitstage zählen Feiertage nicht"},
        {"datum 1.1.27 --datei FEIERTAG.DAT", 2, "--datei gilt hier nicht"},
        {"termine 2027 --land BY", 2, "--land gilt hier nicht"},
        {"feiertage --datei=", 2, "zelo feiertage: --datei \"\": der Dateiname ist leer\n"},
        {"termine --faellig=", 2, "--faellig \"\": der Dateiname ist leer"},
        {"ics --faellig=", 2, "--faellig \"\": der Dateiname ist leer"},
        {"feirtage 2027", 2,
         "zelo: unbekannter Befehl \"feirtage\"\nBefehle: feiertage arbeitstage datum tage urlaub termine monat jahr "
         "ics laender notizen import\n"},
        {"monat 13.2027", 2, "MONAT \"13\": erlaubt ist 1 bis 12"},
        {"monat Mai", 2, "MONAT \"Mai\" ist keine ganze Zahl"},
        {"monat 5.1800", 2, "JAHR \"1800\": Jahre von 1901 bis 2099"},
        {"jahr 2027 --breite 5", 2, "--breite \"5\": erlaubt ist 24 bis 1000"},
        {"ics --jahre 2030-2027", 2, "das letzte Jahr liegt vor dem ersten"},
        {"ics --format json", 2, "--format gilt hier nicht"},
        {"ics --termine --faellig weg.dat", 1, "Datei weg.dat nicht vorhanden"},
        {"ics --ausgabe kein/verzeichnis/x.ics", 1, "kein/verzeichnis/x.ics"},
    };
    for (const Refusal& r : refusals) {
        const cli::CommandResult result = cli::RunCommand(Words(r.line));
        EXPECT_EQ(result.status, r.status) << r.line;
        EXPECT_EQ(result.out, "") << r.line;
        EXPECT_NE(result.err.find(r.message), std::string::npos) << r.line << "\n" << result.err;
    }
}

// What a row shows is what the sum counts, in every format: an amount that would read as
// another number is left out and said so.
TEST_F(CommandTest, AmountsWithAnExponentAreLeftOutOfEveryFormat) {
    dir_.Write("EXP.DAT",
               "\"15.04.2027\",\"J\",\"MIE\",\"1e3\",\"Miete\"\r\n"
               "\"30.04.2027\",\"J\",\"VER\",\"89,50\",\"Haus\"\r\n\"ENDE\"\r\n");
    const Case cases[] = {
        {"termine 2027 --faellig EXP.DAT",
         "Zahlungstermine 2027\nDatum    Betrag  Art  Bezeichnung\n30.04.    89,50  VER  Haus\nSumme     89,50\n"},
        {"termine 2027 --faellig EXP.DAT --format csv", "Datum;Betrag;Art;Bezeichnung\n30.04.2027;89,50;VER;Haus\n"},
    };
    for (const Case& c : cases) {
        const cli::CommandResult result = cli::RunCommand(Words(c.line));
        EXPECT_EQ(result.status, 0) << c.line;
        EXPECT_EQ(result.out, c.out) << c.line;
        EXPECT_EQ(result.err, "Hinweis: EXP.DAT: 1 Eintrag mit ungültigen Zahlen wird übergangen.\n") << c.line;
    }
    const cli::CommandResult json = cli::RunCommand(Words("termine 2027 --faellig EXP.DAT --format json"));
    EXPECT_NE(json.out.find("\"summe\":89.50}"), std::string::npos) << json.out;
    EXPECT_EQ(json.out.find("Miete"), std::string::npos) << json.out;
}

TEST_F(CommandTest, EveryCommandExplainsItselfWithAnExample) {
    // The shared options in the help of each command: only those it takes.
    struct Help {
        const char* word;
        bool holidayFile, format, dates;
    };
    const Help helps[] = {
        {"feiertage", true, true, false}, {"arbeitstage", true, true, true}, {"datum", true, true, true},
        {"tage", false, true, true},      {"urlaub", true, true, true},      {"termine", false, true, false},
        {"monat", true, true, false},     {"jahr", true, true, false},       {"ics", true, false, false},
    };
    for (const Help& h : helps) {
        const std::string word = h.word;
        EXPECT_TRUE(cli::IsCommandWord(word));
        const cli::CommandResult help = cli::RunCommand({word, "--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out.rfind("Aufruf: zelo " + word, 0), 0u) << word;
        EXPECT_NE(help.out.find("\n  zelo " + word), std::string::npos) << word;  // an example
        EXPECT_EQ(help.out.find("\n  --datei DATEI") != std::string::npos, h.holidayFile) << word;
        EXPECT_EQ(help.out.find("\n  --land KÜRZEL") != std::string::npos, h.holidayFile) << word;
        EXPECT_EQ(help.out.find("--format") != std::string::npos, h.format) << word;
        EXPECT_EQ(help.out.find("2027-05-01") != std::string::npos, h.dates) << word;
        EXPECT_NE(help.out.find("Exit-Status"), std::string::npos) << word;
        EXPECT_NE(cli::CommandOverview().find("zelo " + word), std::string::npos) << word;
    }
    EXPECT_FALSE(cli::IsCommandWord("/J"));
    EXPECT_FALSE(cli::IsCommandWord("--land"));
}

// What the program does with its words: a command, also after options, or a mistyped one to
// refuse; the screen program for its switches and options alone.
TEST_F(CommandTest, TheFirstWordThatIsNoOptionChoosesTheCommand) {
    using Line = std::vector<std::string>;
    struct Dispatch {
        Line args;
        std::optional<Line> words;
    };
    const Dispatch cases[] = {
        {{"feiertage", "2027"}, Line{"feiertage", "2027"}},
        {{"--land", "BY", "feiertage", "2027"}, Line{"feiertage", "--land", "BY", "2027"}},
        {{"--land=BY", "--format", "csv", "datum", "1.1.27"}, Line{"datum", "--land=BY", "--format", "csv", "1.1.27"}},
        {{"--arbeitstage", "datum", "1.1.27", "+3"}, Line{"datum", "--arbeitstage", "1.1.27", "+3"}},
        {{"--datei", "feiertage", "feiertage"}, Line{"feiertage", "--datei", "feiertage"}},  // a value, then the word
        {{"feirtage", "2027"}, Line{"feirtage", "2027"}},
        {{"bogus"}, Line{"bogus"}},
        {{""}, Line{""}},
        {{}, std::nullopt},
        {{"/J"}, std::nullopt},
        {{"/mono", "bogus"}, std::nullopt},
        {{"--land", "BY", "/J"}, std::nullopt},
        {{"--land", "BY"}, std::nullopt},
        {{"--help"}, std::nullopt},
        {{"--version"}, std::nullopt},
    };
    for (const Dispatch& c : cases) {
        std::string line;
        for (const std::string& word : c.args) line += "[" + word + "]";
        EXPECT_EQ(cli::CommandLineWords(c.args), c.words) << line;
    }
    const cli::CommandResult bavaria = cli::RunCommand(*cli::CommandLineWords({"--land", "BY", "feiertage", "2027"}));
    EXPECT_EQ(bavaria.status, 0) << bavaria.err;
    EXPECT_NE(bavaria.out.find("27.05. (Do) Fronleichnam\n"), std::string::npos);
}

// Holiday names and payment texts as a shared file may hold them: no control character
// reaches standard output, in any format, and a message shows a typed argument short and
// harmless.
TEST_F(CommandTest, ControlCharactersNeverReachTheTerminal) {
    dir_.Write("FEIERTAG.DAT",
               "\"Neujahr\x1b]0;weg\x07\",\"F\",\"1\",\" 1\"\r\n"
               "\"\x1b[2J\x1b[HTag\x7f\",\"F\",\"3\",\" 1\"\r\n\"ENDE\"\r\n");
    dir_.Write("FAELLIG.DAT",
               "\"15.01.2026\",\"1M\",\"M\x1b\x07\",\"10,00\",\"Miete\x1b[31m rot\x1b[0m\"\r\n"
               "\"ENDE\"\r\n");
    const auto hasControl = [](const std::string& text) {
        return std::any_of(text.begin(), text.end(), [](char c) {
            const unsigned char u = static_cast<unsigned char>(c);
            return (u < 0x20 && c != '\n') || u == 0x7f;
        });
    };
    for (const char* line :
         {"feiertage 2027", "feiertage 2027 --format csv", "feiertage 2027 --format json", "monat 1.2027",
          "monat 1.2027 --format csv", "jahr 2027", "jahr 2027 --format json", "termine 2027 --monat 1",
          "termine 2027 --monat 1 --format csv", "termine 2027 --monat 1 --format json", "termine 2027 --art XYZ"}) {
        const cli::CommandResult result = cli::RunCommand(Words(line));
        EXPECT_FALSE(hasControl(result.out)) << line << "\n" << result.out;
        EXPECT_FALSE(hasControl(result.err)) << line << "\n" << result.err;
    }
    EXPECT_NE(
        cli::RunCommand(Words("feiertage 2027")).out.find("01.01. (Fr) Neujahr?]0;weg?\n03.01. (So) ?[2J?[HTag?\n"),
        std::string::npos);
    EXPECT_NE(cli::RunCommand(Words("termine 2027 --monat 1 --format csv")).out.find(";10,00;M??;Miete?[31m rot?[0m\n"),
              std::string::npos);
    EXPECT_EQ(cli::RunCommand(Words("termine 2027 --art XYZ")).err,
              "zelo termine: --art \"XYZ\" unbekannt. Bekannt sind: M??\nHilfe: zelo termine --help\n");

    // A typed argument in a message: cut after 40 characters, its control characters as '?'.
    const std::string flood = "\x1b[2J" + std::string(100000, 'x');
    for (const std::vector<std::string>& args : {std::vector<std::string>{"feiertage", flood},
                                                 {"datum", flood},
                                                 {"feiertage", "--" + flood},
                                                 {"feiertage", "--format", flood},
                                                 {"termine", "--art", flood},
                                                 {flood}}) {
        const cli::CommandResult result = cli::RunCommand(args);
        EXPECT_EQ(result.status, 2) << args[0].substr(0, 20);
        EXPECT_NE(result.err.find("?[2J" + std::string(36, 'x') + "…"), std::string::npos) << result.err;
        EXPECT_LT(result.err.size(), 300u) << args[0].substr(0, 20);
        EXPECT_FALSE(hasControl(result.err)) << result.err;
    }
}

// A file named for holiday rules or due dates that is of another kind is refused with the
// reason, instead of listing invented holidays or an empty schedule; files of the kind, even
// damaged ones, are read as before.
TEST_F(CommandTest, AFileOfAnotherKindIsRefusedWithTheReason) {
    struct File {
        const char* line;
        std::string bytes;
        int status;
        const char* message;  // on standard error
    };
    const std::string binary(
        "\x7f"
        "ELF\x02\x01\x01\0\0\0\0\0\x03\0>\0\x01\0\0\0\"a,b\"\r\n",
        26);
    const File files[] = {
        {"feiertage 2027 --datei X", DueDateFile, 1,
         "zelo feiertage: X ist keine Feiertagsdatei: keine Regel darin nennt einen Tag, und das \"ENDE\" fehlt\n"},
        {"feiertage 2027 --datei X", "root:x:0:0:root:/root:/bin/bash\n", 1, "X ist keine Feiertagsdatei"},
        {"feiertage 2027 --datei X", "Hallo", 1, "X ist keine Feiertagsdatei: keine Feiertagsregel darin"},
        {"feiertage 2027 --datei X", binary, 1, "X ist keine Feiertagsdatei"},
        {"arbeitstage 1.1.27 2.1.27 --datei X", DueDateFile, 1, "X ist keine Feiertagsdatei"},
        {"termine 2027 --faellig X", HolidayFile, 1,
         "zelo termine: X ist keine Datei mit Zahlungsterminen: der erste Eintrag beginnt nicht mit einem Datum\n"},
        {"termine 2027 --faellig X", "\"1. Mai\",\"F\",\"1\",\" 5\"\r\n\"ENDE\"\r\n", 1,
         "X ist keine Datei mit Zahlungsterminen: kein Eintrag hat einen Zeitraum wie 1M, 12M, J oder E"},
        {"termine 2027 --faellig X", binary, 1, "X ist keine Datei mit Zahlungsterminen"},
        {"ics --faellig X", HolidayFile, 1, "X ist keine Datei mit Zahlungsterminen"},
        // Of the kind: empty, only the end, damaged with one good rule, whole with bad rules.
        {"feiertage 2027 --datei X", "", 0, ""},
        {"feiertage 2027 --datei X", "\"Neujahr\",\"F\",\"1\",\" 1\"\r\n\"Halb", 0,
         "Hinweis: X ist beschädigt  1 Regel gelesen\n"},
        {"feiertage 2027 --datei X", "\"Nirgends\",\"F\",\"31\",\" 2\"\r\n\"ENDE\"\r\n", 0, "Hinweis: X"},
        {"termine 2027 --faellig X", "", 0, ""},
        {"termine 2027 --faellig X", "\"ENDE\"\r\n", 0, ""},
        {"termine 2027 --faellig X", "\"15.01.2026\",\"1M\",\"MIE\",\"10,00\",\"Miete\"\r\n\"Rest", 0, ""},
    };
    for (const File& f : files) {
        dir_.Write("X", f.bytes);
        const cli::CommandResult result = cli::RunCommand(Words(f.line));
        EXPECT_EQ(result.status, f.status) << f.line << " " << f.bytes.substr(0, 20) << "\n" << result.err;
        EXPECT_EQ(result.out.empty(), f.status != 0) << f.line << " " << f.bytes.substr(0, 20);
        EXPECT_NE(result.err.find(f.message), std::string::npos) << f.line << "\n" << result.err;
    }
    // FEIERTAG.DAT found in the working directory keeps its notice: the screens read it too.
    dir_.Write("FEIERTAG.DAT", DueDateFile);
    const cli::CommandResult own = cli::RunCommand(Words("feiertage 2027"));
    EXPECT_EQ(own.status, 0);
    EXPECT_NE(own.err.find("Hinweis: FEIERTAG.DAT ist beschädigt"), std::string::npos) << own.err;
}

}  // namespace
}  // namespace zelo::test
