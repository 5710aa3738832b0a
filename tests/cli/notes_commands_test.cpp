// The day notes on the command line: notizen in its three forms, import with its report and
// refusals, and ics --notizen read back through libical, the reader of the import.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/cp437.h"
#include "cli/cli.h"
#include "formats/notes_import.h"
#include "ical/ical_reader.h"
#include "support/workdir.h"

namespace zelo::test {
namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::string Fixture() {
    std::ifstream in(std::string(ZELO_TEST_SOURCE_DIR) + "/ical/phone_calendar.ics", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A month notes file as a user wrote it: CP437, a backslash between the lines of day 6.
const std::string MayNotes =
    Utf8ToCp437("Notizen für Mai\r\nMeine Termine\r\n06Zahnarzt\\Bohrer mitbringen\r\n1409:30 Büro; \"Quartal\"\r\n");

class NotesCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetTodayForTesting({4, 1, 2027});
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
        CalendarReaderHook() = ReadICalendar;
    }
    void TearDown() override {
        SetTodayForTesting({0, 0, 0});
        unsetenv("TZ");
        tzset();
        CalendarReaderHook() = nullptr;
    }
    WorkDir dir_;
};

TEST_F(NotesCommandsTest, NotesOfAMonthInEveryForm) {
    dir_.Write(" 52027.DAT", MayNotes);
    const struct {
        const char* line;
        const char* out;
    } cases[] = {
        {"notizen 5.2027",
         "Notizen für Mai\nMeine Termine\n"
         "06.05. Do  Zahnarzt\n"
         "           Bohrer mitbringen\n"
         "14.05. Fr  09:30 Büro; \"Quartal\"\n"},
        {"notizen 05.2027 --format csv",
         "datum;zeile1;zeile2;zeile3\n"
         "2027-05-06;Zahnarzt;Bohrer mitbringen;\n"
         "2027-05-14;\"09:30 Büro; \"\"Quartal\"\"\";;\n"},
        {"notizen 5.2027 --format json",
         "{\"jahr\":2027,\"monat\":5,\"datei\":\" 52027.DAT\",\"titel\":\"Notizen für Mai\","
         "\"ueberschrift\":\"Meine Termine\",\"tage\":[\n"
         "  {\"datum\":\"2027-05-06\",\"zeilen\":[\"Zahnarzt\",\"Bohrer mitbringen\",\"\"]},\n"
         "  {\"datum\":\"2027-05-14\",\"zeilen\":[\"09:30 Büro; \\\"Quartal\\\"\",\"\",\"\"]}\n"
         "]}\n"},
        {"notizen 6.2027", "Keine Notizen im Juni 2027\n"},
        {"notizen 6.2027 --format csv", "datum;zeile1;zeile2;zeile3\n"},
    };
    for (const auto& c : cases) {
        const cli::CommandResult result = cli::RunCommand(Words(c.line));
        EXPECT_EQ(result.status, 0) << c.line << result.err;
        EXPECT_EQ(result.out, c.out) << c.line;
        EXPECT_EQ(result.err, "") << c.line;
    }
    // The name with a zero is found as well; a damaged line is told and passed over.
    std::filesystem::rename(dir_.Path() / " 52027.DAT", dir_.Path() / "052027.DAT");
    dir_.Write("062027.DAT", "Juni\r\nKopf\r\nxxkaputt\r\n02Arzt\r\n");
    const cli::CommandResult june = cli::RunCommand(Words("notizen 6.2027"));
    EXPECT_EQ(june.out, "Juni\nKopf\n02.06. Mi  Arzt\n");
    EXPECT_EQ(june.err, "Hinweis: { 062027.DAT ist beschädigt }  Zeile 3 übergangen\n");
    EXPECT_EQ(cli::RunCommand(Words("notizen 5.2027")).out.rfind("Notizen für Mai\n", 0), 0u);
    EXPECT_EQ(cli::RunCommand(Words("notizen 13.2027")).status, 2);
}

TEST_F(NotesCommandsTest, ImportReportsAndAddsNothingTheSecondTime) {
    dir_.Write("telefon.ics", Fixture());
    const cli::CommandResult first = cli::RunCommand(Words("import telefon.ics --monate 2027-05..2027-05"));
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out,
              "5 Termine übernommen: 11 Notizen eingetragen, 0 schon vorhanden\n"
              "1 Termin außerhalb der Monate oder 1901-2099\n"
              "Nicht lesbar: Zeile 60\n"
              "Gespeichert:  52027.DAT\n");
    const std::string written = dir_.Read(" 52027.DAT");
    const cli::CommandResult second = cli::RunCommand(Words("import telefon.ics --monate 2027-05"));
    EXPECT_EQ(second.out,
              "5 Termine übernommen: 0 Notizen eingetragen, 11 schon vorhanden\n"
              "1 Termin außerhalb der Monate oder 1901-2099\n"
              "Nicht lesbar: Zeile 60\n");
    EXPECT_EQ(dir_.Read(" 52027.DAT"), written);
    // Without --monate: the current year.
    const cli::CommandResult year = cli::RunCommand(Words("import telefon.ics"));
    EXPECT_EQ(year.out.substr(0, year.out.find('\n')), "5 Termine übernommen: 1 Notiz eingetragen, 11 schon vorhanden");
    EXPECT_TRUE(dir_.Exists(" 62027.DAT"));
}

TEST_F(NotesCommandsTest, ImportRefusals) {
    dir_.Write("kein.ics", "Zahnarzt am Dienstag\r\n");
    const struct {
        const char* line;
        int status;
        const char* err;
    } cases[] = {
        {"import kein.ics", 1, "zelo import: Keine iCalendar-Datei: BEGIN:VCALENDAR fehlt\nNichts übernommen\n"},
        {"import fehlt.ics", 1, "zelo import: Datei fehlt.ics nicht vorhanden\nNichts übernommen\n"},
        {"import kein.ics --monate 2027-13", 2,
         "zelo import: --monate \"2027-13\": erwartet JJJJ-MM..JJJJ-MM (z. B. 2027-01..2027-12) oder JJJJ-MM, "
         "1901 bis 2099\nHilfe: zelo import --help\n"},
    };
    for (const auto& c : cases) {
        const cli::CommandResult result = cli::RunCommand(Words(c.line));
        EXPECT_EQ(result.status, c.status) << c.line;
        EXPECT_EQ(result.err, c.err) << c.line;
        EXPECT_EQ(result.out, "") << c.line;
    }
    EXPECT_EQ(cli::RunCommand(Words("import")).status, 2);

    EXPECT_FALSE(dir_.Exists(" 52027.DAT"));
    EXPECT_FALSE(dir_.Exists("052027.DAT"));
    // A month file that cannot be saved stops the import with its message.
    dir_.Write("telefon.ics", Fixture());
    std::filesystem::create_directory(dir_.Path() / " 52027.DAT");
    const cli::CommandResult blocked = cli::RunCommand(Words("import telefon.ics --monate 2027-05"));
    EXPECT_EQ(blocked.status, 1);
    EXPECT_EQ(blocked.err, "zelo import:  52027.DAT ist ein Verzeichnis\n");
}

TEST_F(NotesCommandsTest, TheExportOfTheNotesReadsBackThroughLibical) {
    dir_.Write(" 52027.DAT", MayNotes);
    dir_.Write("FEIERTAG.DAT", "\"Neujahr\",\"F\",\"1\",\" 1\"\r\n\"ENDE\"\r\n");
    const cli::CommandResult exported = cli::RunCommand(Words("ics --notizen --jahre 2027"));
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(cli::RunCommand(Words("ics --notizen --jahre 2027")).out, exported.out);  // stable
    EXPECT_EQ(exported.out.find("SUMMARY:Neujahr"), std::string::npos);                 // only what was asked for
    EXPECT_NE(exported.out.find("UID:notiz-20270506-"), std::string::npos);
    EXPECT_NE(exported.out.find("X-WR-CALNAME:ZELO Notizen\r\n"), std::string::npos);
    const CalendarRead read = ReadICalendar(exported.out, {2027, 1, 2027, 12});
    ASSERT_TRUE(read.readable);
    EXPECT_TRUE(read.unreadLines.empty());
    EXPECT_EQ(read.eventsTaken, 2);
    ASSERT_EQ(read.notes.size(), 2u);
    EXPECT_EQ(read.notes[0].day, 6);
    EXPECT_EQ(read.notes[0].text, "Zahnarzt / Bohrer mitbringen");
    EXPECT_EQ(read.notes[1].day, 14);
    EXPECT_EQ(read.notes[1].text, Utf8ToCp437("09:30 Büro; \"Quartal\""));
    // With the holidays: both, in one calendar.
    const cli::CommandResult both = cli::RunCommand(Words("ics --notizen --feiertage --jahre 2027"));
    EXPECT_EQ(ReadICalendar(both.out, {2027, 1, 2027, 12}).eventsTaken, 3);
    EXPECT_NE(both.out.find("X-WR-CALNAME:ZELO Feiertage und Notizen\r\n"), std::string::npos);
    // Without --notizen the export is what it was.
    EXPECT_EQ(cli::RunCommand(Words("ics --jahre 2027")).out.find("notiz-"), std::string::npos);
}

}  // namespace
}  // namespace zelo::test
