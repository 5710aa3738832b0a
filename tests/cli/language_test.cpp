// The commands in English: the English names of commands and options compute the same as
// the German ones, and in English the help, the messages and the text output follow the
// catalog, while CSV and JSON stay as scripts read them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/cp437.h"
#include "base/language.h"
#include "base/translation.h"
#include "cli/cli.h"
#include "formats/notes_import.h"
#include "ical/ical_reader.h"
#include "support/workdir.h"

namespace zelo::test {
namespace {

const std::string HolidayFile = Utf8ToCp437(
    "\"Neujahr           \",\"F\",\"1\",\" 1\"\r\n"
    "\"Tag der Arbeit    \",\"F\",\"1\",\" 5\"\r\n"
    "\"Rosenmontag       \",\"o\",\"-6\",\"MO\"\r\n"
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

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetTodayForTesting({25, 12, 2026});
        dir_.Write("FEIERTAG.DAT", HolidayFile);
        dir_.Write("FAELLIG.DAT", DueDateFile);
        UseCatalogFile(ZELO_TEST_CATALOG);
    }
    void TearDown() override {
        SetTodayForTesting({0, 0, 0});
        SetLanguage(Language::German);
        UseCatalogFile("");
    }
    static cli::CommandResult Run(const std::string& line) { return cli::RunCommand(Words(line)); }
    WorkDir dir_;
};

// German and English names side by side; in either language they give the same.
const std::pair<const char*, const char*> SameCommands[] = {
    {"feiertage 2027 --land BY --format csv", "holidays 2027 --country BY --format csv"},
    {"arbeitstage 1.1.27 31.3.27 --datei FEIERTAG.DAT --format json",
     "workdays 1.1.27 31.3.27 --file FEIERTAG.DAT --format json"},
    {"datum 01.03.2027 +20 --arbeitstage --format csv", "date 01.03.2027 +20 --workdays --format csv"},
    {"tage 01.01.2027 24.12.2027 --format json", "days 01.01.2027 24.12.2027 --format json"},
    {"urlaub 5 01.01.2027 31.12.2027 --modus 2 --format json",
     "vacation 5 01.01.2027 31.12.2027 --mode 2 --format json"},
    {"termine 2027 --quartal 1 --art mie --faellig FAELLIG.DAT --format csv",
     "payments 2027 --quarter 1 --kind mie --due FAELLIG.DAT --format csv"},
    {"termine 2027 --monat 2 --format json", "payments 2027 --month 2 --format json"},
    {"monat 5.2027 --format json", "month 5.2027 --format json"},
    {"jahr 2027 --breite 160 --format csv", "year 2027 --width 160 --format csv"},
    {"laender DE --format csv", "countries DE --format csv"},
    {"notizen 5.2027 --format json", "notes 5.2027 --format json"},
    {"ics --jahre 2027-2028 --feiertage --termine --erinnerung 2 --ausgabe -",
     "ics --years 2027-2028 --holidays --payments --reminder 2 --output -"},
    {"feiertage 2027 --sprache de", "holidays 2027 --language de"},
};

TEST_F(LanguageTest, EnglishNamesGiveWhatTheGermanOnesGive) {
    for (const Language language : {Language::German, Language::English}) {
        for (const auto& [german, english] : SameCommands) {
            SetLanguage(language);
            const cli::CommandResult a = Run(german);
            SetLanguage(language);
            const cli::CommandResult b = Run(english);
            EXPECT_EQ(a.status, 0) << german << a.err;
            EXPECT_EQ(b.status, a.status) << english;
            EXPECT_EQ(b.out, a.out) << english;
            EXPECT_EQ(b.err, a.err) << english;
        }
    }
}

TEST_F(LanguageTest, TextFollowsTheLanguageAndScriptsReadTheSameInBoth) {
    SetLanguage(Language::English);
    EXPECT_EQ(Run("holidays 2027").out,
              "Holidays 2027\n"
              "01.01. (Fr) Neujahr\n"
              "08.02. (Mo) (Rosenmontag)\n"
              "01.05. (Sa) Tag der Arbeit\n"
              "25.12. (Sa) 1. Weihnachtstag\n");  // the names as the file writes them
    EXPECT_EQ(Run("date 17.11.2027").out, "17.11.2027 Wednesday, week 46\n");
    EXPECT_EQ(Run("days 1.1.27 24.12.27").out, "01.01.2027 to 24.12.2027: 357 days\n");
    const std::string month = Run("month 5.2027").out;
    EXPECT_EQ(month.rfind("        May 2027\n"
                          "Wk Mo Tu We Th Fr Sa Su\n"
                          "17                 1* 2\n",
                          0),
              0u)
        << month;
    EXPECT_NE(month.find("Working days: 21   Holidays (Mon-Fri): 0\n"), std::string::npos) << month;
    EXPECT_NE(Run("payments 2027 --quarter 1").out.find("Payments quarter 1 2027\nDate     Amount  Kind Description\n"),
              std::string::npos);
    // CSV headers, JSON keys and the values that scripts compare stay German.
    for (const char* line : {"holidays 2027 --format csv", "date 17.11.2027 --format json", "month 5.2027 --format csv",
                             "payments 2027 --format json", "vacation 5 1.1.27 31.12.27 --format csv"}) {
        SetLanguage(Language::German);
        const std::string german = Run(line).out;
        SetLanguage(Language::English);
        EXPECT_EQ(Run(line).out, german) << line;
    }
    EXPECT_NE(Run("date 17.11.2027 --format json").out.find("\"wochentag\":\"Mittwoch\""), std::string::npos);
}

TEST_F(LanguageTest, HelpAndMessagesInEnglish) {
    SetLanguage(Language::English);
    const std::string overview = cli::CommandOverview();
    EXPECT_NE(overview.find("  zelo workdays FROM TO "), std::string::npos) << overview;
    EXPECT_NE(overview.find("  --country CODE "), std::string::npos);
    EXPECT_EQ(overview.find("Feiertage"), std::string::npos) << overview;
    const cli::CommandResult help = Run("holidays --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: zelo holidays [YEAR] [OPTIONS]\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("values are the same in every language (German)"), std::string::npos);
    EXPECT_EQ(help.out, Run("feiertage --help").out);

    struct Refusal {
        const char* line;
        int status;
        const char* err;
    };
    const Refusal refusals[] = {
        {"workdays 1.1.27 tomorrow", 2,
         "zelo workdays: TO \"tomorrow\" is no date: expected DD.MM.YYYY or YYYY-MM-DD, e.g. 1.5.27, 01.05.2027 or "
         "2027-05-01\nHelp: zelo workdays --help\n"},
        {"arbeitstage 31.02.2027 1.3.27", 2,
         "zelo workdays: FROM \"31.02.2027\" is no date: February 2027 has 28 days\nHelp: zelo workdays --help\n"},
        {"holidays --file A --country BY", 2,
         "zelo holidays: --file and --country exclude each other\nHelp: zelo holidays --help\n"},
        {"days 1.1.27 2.1.27 --country BY", 2,
         "zelo days: --country does not apply here: days counts calendar days, holidays do not count\n"
         "Help: zelo days --help\n"},
        {"year 2027 --width 5", 2, "zelo year: --width \"5\": allowed is 24 to 1000\nHelp: zelo year --help\n"},
        {"holidays 2027 --language fr", 2,
         "zelo holidays: --language \"fr\" unknown: allowed are de and en\nHelp: zelo holidays --help\n"},
        {"feirtage", 2,
         "zelo: unknown command \"feirtage\"\nCommands: holidays workdays date days vacation payments month year ics "
         "countries notes import\nHelp: zelo --help\n"},
    };
    for (const Refusal& r : refusals) {
        SetLanguage(Language::English);
        const cli::CommandResult result = Run(r.line);
        EXPECT_EQ(result.status, r.status) << r.line;
        EXPECT_EQ(result.out, "") << r.line;
        EXPECT_EQ(result.err, r.err) << r.line;
    }
}

TEST_F(LanguageTest, TheCalendarReadersFaultsInEnglish) {
    CalendarReaderHook() = ReadICalendar;
    dir_.Write("kein.ics", "Zahnarzt am Dienstag\r\n");
    SetLanguage(Language::English);
    const cli::CommandResult refused = Run("import kein.ics");
    EXPECT_EQ(refused.err, "zelo import: No iCalendar file: BEGIN:VCALENDAR missing\nNothing imported\n");
    const CalendarRead untitled = ReadICalendar(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:x\r\nDTSTART;VALUE=DATE:20270105\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n",
        {2027, 1, 2027, 1});
    ASSERT_EQ(untitled.notes.size(), 1U);
    EXPECT_EQ(untitled.notes[0].text, "(untitled)");
    CalendarReaderHook() = nullptr;
}

TEST_F(LanguageTest, TheLanguageOptionChoosesForTheCommand) {
    EXPECT_EQ(Run("datum 17.11.2027 --language en").out, "17.11.2027 Wednesday, week 46\n");
    EXPECT_EQ(Run("date 17.11.2027 --sprache=de").out, "17.11.2027 Mittwoch, KW 46\n");
    const cli::CommandResult refused = Run("datum 17.11.2027 --sprache");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "zelo datum: --sprache braucht einen Wert\nHilfe: zelo datum --help\n");
}

TEST_F(LanguageTest, WithoutItsCatalogEnglishIsGerman) {
    dir_.Write("damaged.mo", "\xde\x12\x04\x95 not a catalog at all, only its magic");
    for (const char* catalog : {"damaged.mo", "missing.mo"}) {
        UseCatalogFile((dir_.Path() / catalog).string());
        SetLanguage(Language::English);
        EXPECT_EQ(Run("date 17.11.2027").out, "17.11.2027 Mittwoch, KW 46\n") << catalog;
        EXPECT_EQ(Run("holidays 2027 --format text --width 3").err,
                  "zelo feiertage: unbekannte Option --width\nHilfe: zelo feiertage --help\n")
            << catalog;
    }
}

}  // namespace
}  // namespace zelo::test
