// The import of iCalendar files into the month notes files: a phone's calendar with a weekly
// series, a changed and an excluded instance, an all-day event over three days, time zones
// from a VTIMEZONE, a known TZID and UTC, a folded line and escapes; imported twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "formats/month_notes.h"
#include "formats/notes_import.h"
#include "ical/ical_reader.h"
#include "support/workdir.h"

namespace zelo::test {
namespace {

// Binary mode keeps the CR LF line ends, which a search further down relies on. If the file cannot
// be opened the result is an empty string, and the tests then fail at their first checks of the
// result.
std::string Fixture() {
    std::ifstream in(std::string(ZELO_TEST_SOURCE_DIR) + "/ical/phone_calendar.ics", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// First year and month, then last year and month, both included: here one single month.
const MonthSpan May2027{2027, 5, 2027, 5};

// The times are shown in the local time of the computer: the tests fix it.
class CalendarImportTest : public ::testing::Test {
protected:
    // The old TZ is copied into a string before setenv, which may invalidate the pointer from
    // getenv. hadTz_ keeps "not set" apart from "set but empty", so that TearDown can restore
    // either. tzset makes the C library take over the changed variable.
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        hadTz_ = tz != nullptr;
        if (hadTz_) oldTz_ = tz;
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
        CalendarReaderHook() = ReadICalendar;
    }
    // Undoes SetUp for the tests that follow in the same process: TZ and the reader hook are both
    // shared by the whole program.
    void TearDown() override {
        if (hadTz_) setenv("TZ", oldTz_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
        CalendarReaderHook() = nullptr;
    }

private:
    bool hadTz_ = false;
    std::string oldTz_;
};

// Berlin is two hours ahead of UTC in May and New York four behind it. The flight at 20:00 in New
// York is therefore 00:00 UTC and 02:00 in Berlin, already on the following day, which is where
// its note must stand.
TEST_F(CalendarImportTest, EveryInstanceOfTheMonthsBecomesANoteOnItsDay) {
    const CalendarRead read = ReadICalendar(Fixture(), May2027);
    ASSERT_TRUE(read.readable) << read.fault;
    const struct {
        int day;
        const char* text;
    } expected[] = {
        {3, "17:00 Telefonkonferenz Büro"},  // UTC, the summary folded inside the "ü"
        {4, "09:30 Zahnarzt"},               // the series in its VTIMEZONE
        {7, "02:00 Flug nach Hause"},        // 20:00 in New York (a TZID without VTIMEZONE)
        {11, "09:30 Zahnarzt"},              // 18.5. is an EXDATE
        {13, "Ostsee, mit Kindern"},         // all day, DTEND the day after the last
        {14, "Ostsee, mit Kindern"},
        {15, "Ostsee, mit Kindern"},
        {25, "14:00 Zahnarzt (verlegt)"},  // the changed instance in place of the series' one
        {28, "22:00 Nachtzug"},            // over midnight: the next day without the time
        {29, "Nachtzug"},
        {31, "17:00 Telefonkonferenz Büro"},  // RDATE
    };
    // Must stop the test on a mismatch, since the loop uses one index for both lists. The order
    // counts too: notes are expected sorted by day.
    ASSERT_EQ(read.notes.size(), std::size(expected));
    for (std::size_t i = 0; i < read.notes.size(); ++i) {
        const CalendarNote& note = read.notes[i];
        EXPECT_EQ((std::vector<int>{note.year, note.month, note.day}), (std::vector<int>{2027, 5, expected[i].day}));
        // Notes hold code page 437, one byte for an umlaut, while the expected texts in this
        // source are UTF-8.
        EXPECT_EQ(note.text, Utf8ToCp437(expected[i].text)) << expected[i].day;
    }
    // Notes 1 and 7 are the series on the 4th and its changed instance on the 25th. Both carry the
    // key made from the one UID, so a later import can tell that they belong together.
    EXPECT_EQ(read.notes[1].key, EventKey("zahnarzt-serie@telefon.example"));
    EXPECT_EQ(read.notes[1].key, read.notes[7].key);
    // The series' fifth instance (1.6.) lies after May, the last year's event wholly outside.
    EXPECT_EQ(read.eventsTaken, 5);
    // The counts are of events, not notes: five events give the eleven notes above, the changed
    // instance counting with its series.
    EXPECT_EQ(read.eventsOutside, 1);
    EXPECT_EQ(read.unreadLines, std::vector<int>{60});
}

TEST_F(CalendarImportTest, ASecondImportAddsNothingAndLeavesTheFileAsItWas) {
    WorkDir dir;
    dir.Write("phone.ics", Fixture());
    // A note typed by hand stays; a day full of notes takes no more.
    dir.Write("052027.DAT", "Mai lesen\r\nTermine im Mai\r\n04Kontrolle\r\n28eins\\zwei\\drei\r\n");
    // April to June holds twelve notes, the eleven of May and the series' 1.6. The 28th already
    // has its three notes, so the night train finds no room there and eleven are added.
    const NotesImportReport first = ImportCalendarFile("phone.ics", {2027, 4, 2027, 6});
    EXPECT_EQ(first.counts.added, 11);
    EXPECT_EQ(first.counts.noRoom, 1);
    EXPECT_EQ(first.read.eventsTaken, 5);  // the series' 1.6. is in the months now
    // April receives nothing and gets no file. May keeps the name with a zero under which it was
    // found, while the new June file gets the name with a blank.
    ASSERT_EQ(first.filesWritten, (std::vector<std::string>{"052027.DAT", " 62027.DAT"}));
    const std::string may = dir.Read("052027.DAT");
    const MonthNotesRead read = ReadMonthNotes(may);
    EXPECT_FALSE(read.Damaged());
    EXPECT_EQ(read.notes.title, "Mai lesen");
    // The typed note keeps its place and the imported one takes the next free of the three.
    EXPECT_EQ(read.notes.days[4], (DayNotes{"Kontrolle", "09:30 Zahnarzt", ""}));
    EXPECT_EQ(read.notes.days[28], (DayNotes{"eins", "zwei", "drei"}));
    EXPECT_EQ(read.notes.days[13], (DayNotes{"Ostsee, mit Kindern", "", ""}));
    // The records follow the day lines, where the printout, which reads 31 lines after the
    // heading, never gets to them in place of a day.
    const std::size_t records = may.find("\r\n#ICS ");
    // The position is used in the arithmetic of the next check, so npos must end the test here.
    ASSERT_NE(records, std::string::npos);
    // The last day line is 29 bytes long, 2 for the day and 27 for the text with its one-byte
    // umlaut. Starting 29 bytes before the records means that nothing stands between them.
    EXPECT_EQ(may.find("3117:00 Telefonkonferenz B\x81ro\r\n#ICS "), records - 29);
    // A record is the event's key followed by the days it has notes on in this month; the excluded
    // 18th is absent.
    EXPECT_NE(may.find("#ICS " + EventKey("zahnarzt-serie@telefon.example") + " 04 11 25\r\n"), std::string::npos);
    // A month without a file starts with the same default text as title and heading, then the day
    // line and its record.
    EXPECT_EQ(dir.Read(" 62027.DAT"), "Notizen Juni 2027\r\nNotizen Juni 2027\r\n0109:30 Zahnarzt\r\n#ICS " +
                                          EventKey("zahnarzt-serie@telefon.example") + " 01\r\n");

    // The eleven notes added before are now recognised, and with nothing to add no file is written
    // at all.
    const NotesImportReport second = ImportCalendarFile("phone.ics", {2027, 4, 2027, 6});
    EXPECT_EQ(second.counts.added, 0);
    EXPECT_EQ(second.counts.alreadyThere, 11);
    EXPECT_TRUE(second.filesWritten.empty());
    EXPECT_EQ(dir.Read("052027.DAT"), may);

    // Notes typed meanwhile under an imported one do not bring it back twice either.
    MonthNotes notes = read.notes;
    notes.days[4][2] = "Bohrer";
    // The notes come from the file read back above and so carry its import records. The typed word
    // has filled the 4th, yet the dentist's note there is neither doubled nor moved.
    const NotesImportCounts again = AddCalendarNotes(notes, 2027, 5, ReadICalendar(Fixture(), May2027).notes);
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(notes.days[4], (DayNotes{"Kontrolle", "09:30 Zahnarzt", "Bohrer"}));
}

TEST_F(CalendarImportTest, ANoteAlreadyOnItsDayIsNotAddedAgainAndFromNowOnRecorded) {
    MonthNotes notes;
    notes.days[13] = {"Ostsee, mit Kindern", "", ""};
    // One of the eleven notes is already there by its text alone, as no record exists yet. The
    // other ten are added, the 28th being empty in these notes.
    const NotesImportCounts counts = AddCalendarNotes(notes, 2027, 5, ReadICalendar(Fixture(), May2027).notes);
    EXPECT_EQ(counts.added, 10);
    EXPECT_EQ(counts.alreadyThere, 1);
    EXPECT_EQ(notes.days[13], (DayNotes{"Ostsee, mit Kindern", "", ""}));
    // The record names all three days, including the 13th, whose note was typed and not added.
    EXPECT_NE(std::find(notes.importRecords.begin(), notes.importRecords.end(),
                        "#ICS " + EventKey("ostsee@telefon.example") + " 13 14 15"),
              notes.importRecords.end());
}

TEST_F(CalendarImportTest, AFileThatCannotBeReadAtAllWritesNothing) {
    // An empty file, plain text, binary data and a file of BEGIN and END lines that holds no
    // calendar. The binary one needs its length of 16 given, because its NUL bytes would otherwise
    // end the string early.
    const std::string notCalendars[] = {
        "",
        "Termine:\r\n09:30 Zahnarzt\r\n",
        std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\nEND:VCARD\r\n",
    };
    for (const std::string& bytes : notCalendars) {
        // A new directory for each input, so that a file left by one cannot affect the checks of
        // the next.
        WorkDir dir;
        dir.Write("kaputt.ics", bytes);
        const NotesImportReport report = ImportCalendarFile("kaputt.ics", May2027);
        EXPECT_FALSE(report.read.readable);
        EXPECT_TRUE(report.filesWritten.empty());
        // A month file may go by either name, with a blank or with a zero, so both are checked.
        EXPECT_FALSE(dir.Exists(" 52027.DAT"));
        EXPECT_FALSE(dir.Exists("052027.DAT"));
        const std::vector<std::string> lines = NotesImportReportLines(report);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], Utf8ToCp437("Nichts übernommen"));
    }
    WorkDir dir;
    EXPECT_EQ(NotesImportReportLines(ImportCalendarFile("fehlt.ics", May2027))[0], "Datei fehlt.ics nicht vorhanden");
}

TEST_F(CalendarImportTest, AFileCutShortGivesWhatWasCompleteAndNamesItsEnd) {
    const std::string whole = Fixture();
    // Cuts at the start of an event, so the dentist's series before it is whole and only the end
    // of the calendar is lacking.
    const std::string cut = whole.substr(0, whole.find("BEGIN:VEVENT\r\nUID:ostsee"));
    const CalendarRead read = ReadICalendar(cut, May2027);
    ASSERT_TRUE(read.readable);
    EXPECT_EQ(read.eventsTaken, 1);
    ASSERT_EQ(read.notes.size(), 3u);
    EXPECT_EQ(read.notes[2].text, "14:00 Zahnarzt (verlegt)");
    // The text ends with a line break, so the number of breaks is the number of its last line,
    // counting from 1.
    const int lastLine = static_cast<int>(std::count(cut.begin(), cut.end(), '\n'));
    EXPECT_EQ(read.unreadLines, std::vector<int>{lastLine});
}

TEST_F(CalendarImportTest, AMonthNotesFileWithDamagedLinesIsLeftAsItIs) {
    WorkDir dir;
    dir.Write("phone.ics", Fixture());
    // The fourth line begins with "xx" where the two places of the day belong. That one line is
    // enough to keep the import from changing the file.
    const std::string damaged = "Mai\r\nKopf\r\n04Kontrolle\r\nxxSieht aus wie ein Tag\r\n";
    dir.Write(" 52027.DAT", damaged);
    const NotesImportReport report = ImportCalendarFile("phone.ics", May2027);
    EXPECT_TRUE(report.filesWritten.empty());
    ASSERT_EQ(report.skippedFiles.size(), 1u);
    EXPECT_EQ(dir.Read(" 52027.DAT"), damaged);
    EXPECT_EQ(NotesImportReportLines(report).back(),
              Utf8ToCp437("{  52027.DAT ist beschädigt }  Zeile 4 übergangen, nicht geändert"));
}

TEST_F(CalendarImportTest, RulesWithoutEndOrEveryFewSecondsStopAtTheMonths) {
    const std::string calendar =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
        "BEGIN:VEVENT\r\nUID:takt\r\nDTSTART:19900101T000000Z\r\nRRULE:FREQ=SECONDLY\r\nSUMMARY:Takt\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:jeden-tag\r\nDTSTART;VALUE=DATE:19010101\r\nRRULE:FREQ=DAILY\r\nSUMMARY:Tag\r\n"
        "END:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:bis-2200\r\nDTSTART;VALUE=DATE:20991230\r\nDTEND;VALUE=DATE:22000101\r\n"
        "SUMMARY:Lang\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n";
    // Walking the first rule second by second from 1990 to December 2099 would take about 3.5
    // billion steps, so the reader has to reach the wanted month without visiting each moment.
    const CalendarRead read = ReadICalendar(calendar, {2099, 12, 2099, 12});
    ASSERT_TRUE(read.readable);
    EXPECT_EQ(read.eventsTaken, 3);
    int daily = 0, longOne = 0;
    for (const CalendarNote& note : read.notes) {
        // The limit applies to local time: 23:00 UTC on 31.12.2099 is already 1.1.2100 in Berlin
        // and must give no note.
        EXPECT_EQ(note.year, 2099);
        // The comparison adds 1 or 0. Notes of the rule by seconds are left uncounted.
        daily += note.text == "Tag";
        longOne += note.text == "Lang";
    }
    EXPECT_EQ(daily, 31);
    EXPECT_EQ(longOne, 2);  // 30. and 31.12.2099: nothing after 2099
}

TEST_F(CalendarImportTest, RulesThatNeverMatchEndWithoutWalkingToTheEndOfTime) {
    // One step of libical's iterator took seconds to minutes on each of these.
    const char* never[] = {"FREQ=HOURLY;BYMONTH=3;BYDAY=-1SU", "FREQ=HOURLY;BYMONTH=2;BYMONTHDAY=30",
                           "FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=30", "FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30",
                           "FREQ=MINUTELY;COUNT=100000;BYMONTH=2;BYMONTHDAY=30"};
    for (const char* rule : never) {
        const std::string calendar = std::string("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:nie\r\n") +
                                     "DTSTART:19700329T020000Z\r\nRRULE:" + rule +
                                     "\r\nSUMMARY:Nie\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        const CalendarRead read = ReadICalendar(calendar, {2050, 1, 2050, 12});
        EXPECT_TRUE(read.readable) << rule;
        // The event must be counted exactly once; whether as taken or as outside is left open. Its
        // own start in 1970 lies outside 2050, so it gives no note either way.
        EXPECT_EQ(read.eventsTaken + read.eventsOutside, 1) << rule;
        EXPECT_TRUE(read.notes.empty()) << rule;
    }
    // A rule with BY parts whose moments lie in the months is walked as before.
    const std::string hourly =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:zweimal\r\nDTSTART:20500301T090000Z\r\n"
        "RRULE:FREQ=HOURLY;BYHOUR=9,17;BYMONTH=3\r\nSUMMARY:Zweimal\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const CalendarRead read = ReadICalendar(hourly, {2050, 3, 2050, 3});
    // Each day of March has two moments, 9 and 17 hours UTC, and the set counts a day once.
    std::set<int> days;
    for (const CalendarNote& note : read.notes) days.insert(note.day);
    EXPECT_EQ(days.size(), 31U);
}

TEST(MonthSpanTest, MonthsAsTyped) {
    // The same span is parsed into twice, so the single month must replace both ends of the year
    // before it; April and June would otherwise still be contained.
    MonthSpan span;
    EXPECT_TRUE(ParseMonthSpan("2027-01..2027-12", span));
    EXPECT_TRUE(span.Contains(2027, 1) && span.Contains(2027, 12) && !span.Contains(2028, 1));
    EXPECT_TRUE(ParseMonthSpan("2027-05", span));
    EXPECT_TRUE(span.Contains(2027, 5) && !span.Contains(2027, 4) && !span.Contains(2027, 6));
    // Refused are a span running backwards, years on either side of the accepted ones, a month 13,
    // too few digits, an open end, empty text and anything left over after a valid span.
    for (const char* refused :
         {"2027-12..2027-01", "1900-12", "2100-01", "2027-13", "2027-5", "27-05", "2027-05..", "", "2027-05..2027-06x"})
        EXPECT_FALSE(ParseMonthSpan(refused, span)) << refused;
}

TEST(CalendarReadTest, TheModulesHandOverKeepsEverything) {
    CalendarRead read;
    read.readable = true;
    read.eventsTaken = 3;
    read.eventsOutside = 2;
    read.unreadLines = {4, 17};
    read.notes = {{2027, 5, 4, EventKey("a"), "09:30 Zahnarzt"}, {2027, 5, 31, EventKey("b"), Utf8ToCp437("Büro")}};
    // Encodes and decodes in one step, so the two functions are tested against each other and not
    // against a fixed text form.
    const CalendarRead back = DecodeCalendarRead(EncodeCalendarRead(read));
    EXPECT_TRUE(back.readable);
    EXPECT_EQ(back.eventsTaken, 3);
    EXPECT_EQ(back.eventsOutside, 2);
    EXPECT_EQ(back.unreadLines, read.unreadLines);
    ASSERT_EQ(back.notes.size(), 2u);
    EXPECT_EQ(back.notes[1].text, read.notes[1].text);
    EXPECT_EQ(back.notes[1].key, read.notes[1].key);
    EXPECT_EQ(back.notes[0].day, 4);
    CalendarRead fault;
    // A tab inside the fault text comes back as a blank, the one place here where the round trip
    // alters a value.
    fault.fault = "keine\tDatei";
    EXPECT_EQ(DecodeCalendarRead(EncodeCalendarRead(fault)).fault, "keine Datei");
    EXPECT_FALSE(DecodeCalendarRead("").readable);
}

}  // namespace
}  // namespace zelo::test
