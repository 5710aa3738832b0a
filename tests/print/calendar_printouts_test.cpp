#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/cp437.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "calendar/date_values.h"
#include "calendar/holiday_file.h"
#include "calendar/holidays.h"
#include "formats/month_notes.h"
#include "print/fake_port.h"
#include "print/font_format.h"
#include "print/print_state.h"
#include "print/printer_codes.h"
#include "print/printouts/calendar_printouts.h"
#include "support/languages.h"
#include "support/screen.h"
#include "support/workdir.h"
#include "ui/keys.h"
#include "views/calendar_views.h"

namespace zelo {
namespace {

using namespace std::string_literals;
using test::fakePort;

// ---- Pure parts --------------------------------------------------------------------------

TEST(MonthNotes, FileNames) {
    EXPECT_EQ(MonthNotesFileName(12, 1991), "121991.DAT");
    EXPECT_EQ(MonthNotesFileName(2, 2026), " 22026.DAT");
    EXPECT_EQ(MonthNotesFileNameWithZero(2, 2026), "022026.DAT");
    EXPECT_EQ(MonthNotesFileNameWithZero(11, 2026), "112026.DAT");
}

TEST(MonthNotes, SplittingADaysText) {
    const std::string long117 = std::string(39, 'a') + std::string(39, 'b') + std::string(39, 'c') + "d";
    struct Case {
        std::string text;
        std::array<std::string, 3> notes;
    } cases[] = {
        {"Zahnarzt\\Anruf", {"Zahnarzt", "Anruf", ""}},
        {"eins\\zwei\\drei\\vier", {"eins", "zwei", "drei\\vier"}},
        {long117, {std::string(39, 'a'), std::string(39, 'b'), std::string(39, 'c')}},
        {std::string(50, 'x') + "\\" + std::string(45, 'y'),
         {std::string(50, 'x'), std::string(39, 'y'), std::string(18, 'y')}},
        {"a\\" + std::string(40, 'z') + "\\b", {"a", std::string(39, 'z'), "b"}},
        {"", {"", "", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitNoteText(c.text), c.notes) << c.text;
}

TEST(MonthNotes, DayLinesOutOfRangeAreSkippedButCounted) {
    std::string file = "Titel\r\nKopf   \r\n05Wort\\Zweiter Text\r\n32falsch\r\n00falsch\r\n 7sieben\r\n07neu\r\n";
    for (int i = 0; i < 30; ++i) file += "09neun\r\n";
    file += "10zu spaet\r\n";
    const MonthNotes notes = ParseMonthNotes(file);
    EXPECT_EQ(notes.title, "Titel");
    EXPECT_EQ(notes.heading, "Kopf");
    EXPECT_EQ(notes.days[5], (std::array<std::string, 3>{"Wort", "Zweiter Text", ""}));
    EXPECT_EQ(notes.days[7][0], "neu");  // a later line replaces an earlier one
    EXPECT_EQ(notes.days[9][0], "neun");
    EXPECT_EQ(notes.days[10][0], "");  // the 32nd day line is not read
    EXPECT_EQ(ParseMonthNotes("nur Titel").title, "nur Titel");
}

// ---- Printouts ---------------------------------------------------------------------------

// Fixture fonts: every glyph uses columns 1..9 (header 1, 10); every byte of strip k of the
// glyph of c is 40 + 10 k + (c mod 16) hex, so each strip shows which character it is.
char FixtureByte(unsigned char c, int strip) { return static_cast<char>(0x40 + 0x10 * strip + c % 16); }

std::string FixtureFont(int pins) {
    const FontGeometry g = FontGeometryFor(pins);
    std::string file(static_cast<std::size_t>(FontRecordOffset(g, 256)), '\0');
    for (int c = 32; c < 256; ++c) {
        const auto base = static_cast<std::size_t>(FontRecordOffset(g, c));
        file[base] = 1;
        file[base + 1] = 10;
        for (int k = 0; k < 3; ++k)
            for (int p = 0; p < g.stripLength; ++p)
                file[base + 2 + static_cast<std::size_t>(k * g.stripLength + p)] =
                    FixtureByte(static_cast<unsigned char>(c), k);
    }
    return file;
}

// n columns of strip k of the glyph of c, inverted or not, as the printer gets them.
std::string Strip(char c, int strip, int bytes, bool invert = false, int bytesPerColumn = 1) {
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        unsigned char b = static_cast<unsigned char>(FixtureByte(static_cast<unsigned char>(c), strip));
        if (invert) b ^= (bytesPerColumn == 3 && i % 3 == 2) ? 0xF0 : 0xFF;
        out += static_cast<char>(b);
    }
    return out;
}

const std::string Holidays =
    "\"Testtag\",\"F\",\"10\",\" 2\"\r\n"
    "\"Merktag\",\"f\",\"14\",\" 2\"\r\n"
    "\"Neujahr\",\"F\",\"1\",\" 1\"\r\n"
    "\"Maifeier\",\"F\",\"1\",\" 5\"\r\n"
    "\"Nikolaus\",\"f\",\"6\",\"12\"\r\n"
    "\"ENDE\"\r\n";

class CalendarPrintoutTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        test::InstallFakePort();
        printJobActive = false;
        printCharMode = printedLineCount = 0;
        dir_ = std::make_unique<test::WorkDir>();
        dir_->Write("FXRM1.FNT", FixtureFont(9));
        dir_->Write("FXRM2.FNT", FixtureFont(9));
        dir_->Write("LQRM1.FNT", FixtureFont(24));
        dir_->Write("LQRM2.FNT", FixtureFont(24));
        SelectYear(2026);
    }
    void TearDown() override {
        dir_.reset();
        test::RemoveFakePort();
        ScreenTest::TearDown();
    }
    void SelectYear(int year) {
        HolidayRules rules;
        ParseHolidayRules(Holidays, rules);
        BuildYearInto(year, rules, year_);
    }
    static void Select(int model) {
        settings.printerModel = model;
        ApplyPrinterModel();
    }
    // The whole stream against the stored one; a missing golden file fails the test.
    static void ExpectGolden(const std::string& name) {
        const auto path = std::filesystem::path(ZELO_TEST_SOURCE_DIR) / "print" / "golden" / name;
        if (std::getenv("ZELO_WRITE_GOLDEN")) std::ofstream(path, std::ios::binary) << fakePort.received;
        const auto golden = ReadWholeFile(path.string());
        ASSERT_TRUE(golden) << path << " (ZELO_WRITE_GOLDEN=1 writes it from the current output)";
        EXPECT_TRUE(*golden == fakePort.received)
            << name << ": " << fakePort.received.size() << " bytes sent, " << golden->size() << " stored";
    }
    static bool Sent(const std::string& bytes) { return fakePort.received.find(bytes) != std::string::npos; }
    std::unique_ptr<test::WorkDir> dir_;
    YearHolidays year_;  // the year a view has built
    ShownYear shown_;
};

const std::string Reset = "\x1b@\x12\x1bP\x1bl\x00"s;
const std::string Start =
    "\x1bU\x01"
    "\x12\x1bP";
const std::string CR = "\r";
const std::string CRLF = "\r\n";
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string Times(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// February 2026 in plain lettering on the EPSON LX-800, spelled out line by line.
TEST_F(CalendarPrintoutTest, MonthInPlainLetteringSpelledOut) {
    Select(5);
    settings.largeLetteringPossible = false;
    settings.firstLineOffset = 2;
    // A notes "file" that is a pipe: no question, no notes, and no wait for a writer.
    ASSERT_EQ(::mkfifo(" 22026.DAT", 0600), 0);
    Keys().Type(KeyF2);  // draft
    PrintMonthCalendar(year_, "Februar", 2);

    const char* names[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    auto dayText = [&](int d, bool left) {
        std::string text = names[(d - 1) % 7];
        const int weeks[] = {0, 5, 6, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 9};
        if (d <= 23 && weeks[d] != 0 && (d != 1 || left)) text += " " + std::to_string(weeks[d]) + ".Woche";
        text = PadRight(text, 20);
        if (d == 10) text += "Testtag";
        if (d == 14) text += "(Merktag)";
        return text;
    };
    std::string expected = Reset + Start + "\x1bR\x00"s + "\x1bx0" +
                           "\033C"
                           "\x46"
                           "\x12\x1bP" +
                           CRLF + CRLF + Blanks(34) + "Februar 2026" + CRLF + CRLF + CRLF + CRLF;
    const std::string rule = Times("\xC4", 30);
    for (int i = 1; i <= 14; ++i) {
        expected += PadRight(Blanks(10) + std::to_string(i), 45) + std::to_string(14 + i) + CRLF;
        expected += Blanks(10) + "\x0f" + dayText(i, true) + "\x12" + CR + Blanks(45) + "\x0f" +
                    dayText(14 + i, false) + "\x12" + CRLF;
        expected += "\0333\x18" + Blanks(10) + rule + Blanks(5) + rule + CRLF;
    }
    expected += Times(CRLF, 10) + "\x0c";
    EXPECT_EQ(fakePort.received, expected);
    EXPECT_FALSE(printJobActive);
    EXPECT_EQ(printCharMode, 0);
}

// In English the same columns hold the English names: the weekday and its week padded to
// the same 20 columns, the headings of the year as wide as the German ones.
TEST_F(CalendarPrintoutTest, MonthAndYearInEnglish) {
    ASSERT_TRUE(test::UseBuiltCatalog());
    Select(5);
    settings.largeLetteringPossible = false;
    ASSERT_EQ(::mkfifo(" 22026.DAT", 0600), 0);
    {
        const test::InLanguage english(Language::English);
        Keys().Type(KeyF2);
        PrintMonthCalendar(year_, ShownMonthName(2), 2);
    }
    EXPECT_TRUE(Sent("\x1bP" + Blanks(34) + "February 2026" + CRLF));
    EXPECT_TRUE(Sent(Blanks(10) + "\x0f" + PadRight("Sunday 5.Week", 20) + "\x12" + CR + Blanks(45) + "\x0f" +
                     PadRight("Sunday", 20) + "\x12" + CRLF));
    EXPECT_TRUE(Sent("\x0f" + PadRight("Monday 6.Week", 20) + "\x12"));
    EXPECT_TRUE(Sent("\x0f" + PadRight("Tuesday", 20) + "Testtag\x12"));
    EXPECT_TRUE(Sent("\x0f" + PadRight("Wednesday", 20) + "\x12"));
    EXPECT_FALSE(Sent("Woche"));

    fakePort.received.clear();
    Select(4);
    {
        const test::InLanguage english(Language::English);
        Keys().Type(KeyF2);
        PrintYearCalendar(year_, 1);
    }
    EXPECT_TRUE(Sent("Wk    Mo Tu We Th Fr Sa Su  Wk    Mo Tu We Th Fr Sa Su  Wk    Mo Tu We Th Fr Sa Su\033H" + CRLF));
    EXPECT_TRUE(Sent("January"));
    EXPECT_TRUE(Sent("September"));
    EXPECT_FALSE(Sent("Januar "));
    EXPECT_FALSE(Sent("KaWo"));
}

// The EPSON FX-80/100: large letters from the 9-needle fonts, notes beside the digits, rules
// as bit-image lines, umlauts of the notes converted for the ASCII printer.
TEST_F(CalendarPrintoutTest, MonthInLargeLettersWithNotesOn9Needles) {
    Select(1);
    dir_->Write(" 22026.DAT",
                "Notizen Februar\r\nMeine Termine   \r\n01Sonntag\\Kaffee\r\n10Gr\x81\xe1"
                "e\r\n");
    EXPECT_EQ(RunScreen([this] { PrintMonthCalendar(year_, "Februar", 2); }), WaitingForKey);
    EXPECT_NE(Row(24).find("Notizen Februar lesen ?  J   N "), std::string::npos) << Row(24);
    Keys().Type('j');
    Keys().Type(KeyF2);
    PrintMonthCalendar(year_, "Februar", 2);

    // Title: 12 glyphs of 9 columns, 2 more on the right (1 stays 1 on the left), doubled.
    std::string title0;
    for (char c : std::string("Februar 2026")) title0 += Strip(c, 0, 22);
    EXPECT_TRUE(Sent("\x12\x1bP" + Blanks(10 + 22) +
                     "\0333\x18"
                     "\x1bL\x08\x01" +
                     title0 + CRLF));
    EXPECT_TRUE(Sent(CRLF + Blanks(10 + 26) + "Meine Termine" + CRLF + CRLF + CRLF));
    // Day 1, a Sunday: inverted; its notes beside it; day 15 (Sunday) inverted as well.
    const std::string narrowNote = Blanks(14) + "\x0f";
    EXPECT_TRUE(Sent(CRLF + Blanks(10) +
                     "\0333\x18"
                     "\x1bL\x09\x00"s +
                     Strip('1', 0, 9, true) + CR + narrowNote + "Sonntag" + "\x12" + CR + Blanks(45) +
                     "\0333\x18"
                     "\x1bL\x12\x00"s +
                     Strip('1', 0, 9, true) + Strip('5', 0, 9, true) + CR + Blanks(49) + "\x0f\x12" + CR + CRLF));
    // Day 10, a holiday on a Tuesday: inverted, its note with the umlauts converted.
    EXPECT_TRUE(Sent(Blanks(10) +
                     "\0333\x18"
                     "\x1bL\x12\x00"s +
                     Strip('1', 0, 9, true) + Strip('0', 0, 9, true) + CR + narrowNote + "Gr}~e" + "\x12" + CR));
    // Day 14, a Saturday with a holiday that is not a day off: not inverted.
    EXPECT_TRUE(Sent("\x1bL\x12\x00"s + Strip('1', 1, 9) + Strip('4', 1, 9) + CR));
    const std::string rule = "\x1b*\x04\xf0\x00"s + Times("\x10", 240);
    EXPECT_TRUE(Sent(CRLF + "\0333\x18" + Blanks(10) + rule + Blanks(5) + rule + CRLF));
    ExpectGolden("month_fx80_notes.prn");
}

// The lines in which an import records its events follow the day lines: the printout passes
// over them and prints the month byte for byte as without them.
TEST_F(CalendarPrintoutTest, ImportRecordsInTheNotesFileChangeNothingPrinted) {
    Select(1);
    const std::string notes =
        "Notizen Februar\r\nMeine Termine   \r\n01Sonntag\\Kaffee\r\n10Gr\x81\xe1"
        "e\r\n";
    std::string printed[2];
    for (int withRecords = 0; withRecords < 2; ++withRecords) {
        dir_->Write(" 22026.DAT",
                    notes + (withRecords ? "#ICS 0123456789abcdef 01 10\r\n#ICS fedcba9876543210 28\r\n" : ""));
        fakePort.received.clear();
        Keys().Type('j');
        Keys().Type(KeyF2);
        PrintMonthCalendar(year_, "Februar", 2);
        printed[withRecords] = fakePort.received;
    }
    EXPECT_TRUE(printed[1] == printed[0]);
    EXPECT_NE(printed[0].find("Sonntag"), std::string::npos);
}

// 24 needles: three bytes a column, inversion leaves the lowest four dots; without notes.
TEST_F(CalendarPrintoutTest, MonthInLargeLettersOn24NeedlesWithoutNotes) {
    Select(2);
    dir_->Write("022026.DAT", "Notizen\r\nKopf\r\n05x\r\n");  // found under the name with a zero
    Keys().Type('n');
    Keys().Type(KeyF3);
    PrintMonthCalendar(year_, "Februar", 2);
    const std::string init = Reset + Start + "\x1bR\x00"s +
                             "\x1bx1"
                             "\033C"
                             "\x46"
                             "\x12\x1bP";
    EXPECT_EQ(fakePort.received.substr(0, init.size()), init);
    // Title strip 3 with 2 extra columns (6 bytes) on the right of each glyph, doubled.
    std::string title2;
    for (char c : std::string("Februar 2026")) title2 += Strip(c, 2, 30);
    EXPECT_TRUE(Sent(Blanks(10 + 28) +
                     "\0333\x14"
                     "\x1b*\x21\x78\x00"s +
                     title2 + CRLF + CRLF + CRLF + CRLF));
    // Day 1 (inverted, 3 columns of 3 bytes) with empty note lines.
    EXPECT_TRUE(Sent(CRLF + Blanks(10) +
                     "\0333\x14"
                     "\x1b*\x21\x03\x00"s +
                     Strip('1', 2, 9, true, 3) + CR + CR + Blanks(45) +
                     "\0333\x14"
                     "\x1b*\x21\x06\x00"s +
                     Strip('1', 2, 9, true, 3) + Strip('5', 2, 9, true, 3) + CR + CR + CRLF));
    EXPECT_TRUE(Sent(Blanks(10) +
                     "\x12\x1bg"
                     "Sonntag 5.Woche     "
                     "\x12\x1bP" +
                     CR + Blanks(45) + "\x12\x1bg" + "Sonntag             " + "\x12\x1bP" + CRLF));
    EXPECT_EQ(fakePort.received.substr(fakePort.received.size() - 21), Times(CRLF, 10) + "\x0c");
    ExpectGolden("month_lq_plain_notes_refused.prn");
}

// The notes question takes the letters it shows, and ESC as "N".
TEST_F(CalendarPrintoutTest, NotesQuestionTakesUpperCaseAndEsc) {
    const struct {
        int model;
        const char* notes;
        int key;
        const char* golden;
    } cases[] = {
        {1,
         "Notizen Februar\r\nMeine Termine   \r\n01Sonntag\\Kaffee\r\n10Gr\x81\xe1"
         "e\r\n",
         'J', "month_fx80_notes.prn"},
        {2, "Notizen\r\nKopf\r\n05x\r\n", KeyEsc, "month_lq_plain_notes_refused.prn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        fakePort.received.clear();
        Select(c.model);
        dir_->Write(" 22026.DAT", c.notes);
        Keys().Type(c.key);
        Keys().Type(c.model == 1 ? KeyF2 : KeyF3);
        PrintMonthCalendar(year_, "Februar", 2);
        ExpectGolden(c.golden);
    }
}

// A 31-day month on the CITIZEN SWIFT with the marking switched off: no inversion, row 16
// without a right day, the Swift's reset after the form feed.
TEST_F(CalendarPrintoutTest, ThirtyOneDaysOnTheSwiftWithoutMarking) {
    Select(3);
    settings.markSundays = false;
    settings.markHolidays = false;
    Keys().Type(KeyF2);
    PrintMonthCalendar(year_, "Mai", 5);
    // Row 16: day 16 (Saturday) alone, then the day texts with an empty right column.
    EXPECT_TRUE(Sent(CRLF + Blanks(10) +
                     "\0333\x14"
                     "\x1b*\x21\x06\x00"s +
                     Strip('1', 0, 9, false, 3) + Strip('6', 0, 9, false, 3) + CR + CR + CRLF));
    EXPECT_TRUE(Sent(Blanks(10) +
                     "\x12\x1bg"
                     "Samstag             "
                     "\x12\x1bP" +
                     CR + Blanks(45) +
                     "\x12\x1bg"
                     "\x12\x1bP" +
                     CRLF));
    // Day 3 is a Sunday, not inverted while the marking is off.
    EXPECT_TRUE(Sent("\x1b*\x21\x03\x00"s + Strip('3', 0, 9, false, 3) + CR));
    EXPECT_EQ(fakePort.received.substr(fakePort.received.size() - 7), "\x0c\x1b@\x1b~51");
    ExpectGolden("month_swift_31.prn");
}

// Days get the names of the holidays that fall on them: a rule that resolves into the next
// year (10.01.2027 here) names no day of January 2026, and 31.02., no date, names none.
TEST_F(CalendarPrintoutTest, DayLabelsFollowTheResolvedDays) {
    HolidayRules rules;
    ParseHolidayRules(
        "\"Neujahr\",\"F\",\"1\",\" 1\"\r\n\"Nachfest\",\"K\",\"6\",\"SO\"\r\n"
        "\"Schalttag\",\"F\",\"31\",\" 2\"\r\n\"ENDE\"\r\n",
        rules);
    BuildYearInto(2026, rules, year_);
    Select(5);
    settings.largeLetteringPossible = false;
    for (const int month : {1, 3}) {
        Keys().Type(KeyF2);
        PrintMonthCalendar(year_, MonthNames[static_cast<std::size_t>(month)], month);
    }
    EXPECT_TRUE(Sent("Donnerstag 1.Woche  Neujahr"));
    EXPECT_FALSE(Sent("Nachfest"));
    EXPECT_FALSE(Sent("Schalttag"));
}

// A printer fault in the title: the rest is not sent, the page still ends with a form feed.
TEST_F(CalendarPrintoutTest, MonthEndsAtAPrinterFault) {
    Select(1);
    fakePort.writeResults = {0, 0, 0, 25};
    Keys().Type(KeyF2);
    Keys().Type(KeyEsc);  // the message of the printer fault
    PrintMonthCalendar(year_, "Februar", 2);
    EXPECT_FALSE(Sent("\x1b*\x04\xf0"));
    EXPECT_EQ(fakePort.received.back(), '\x0c');
    EXPECT_FALSE(printJobActive);
}

// An error thrown from a key wait inside a printout (here the test's keys running out; in
// the program F9 or an unexpected fault, after which the program restarts) leaves no
// printout running, or the restarted calendars would draw their day cells for the printer.
TEST_F(CalendarPrintoutTest, LeavingAPrintoutByAnErrorEndsIt) {
    Select(1);
    // A font that cannot be read: its retry message waits for a key.
    std::filesystem::remove(dir_->Path() / "FXRM1.FNT");
    std::filesystem::create_directory(dir_->Path() / "FXRM1.FNT");
    for (const bool month : {true, false}) {
        Keys().Type(KeyF2);
        EXPECT_EQ(RunScreen([&] { month ? PrintMonthCalendar(year_, "Februar", 2) : PrintYearCalendar(year_, 1); }),
                  WaitingForKey);
        EXPECT_NE(Row(24).find("Wiederholen"), std::string::npos) << Row(24);
        EXPECT_FALSE(printJobActive) << month;
        EXPECT_EQ(printCharMode, 0) << month;
    }
}

// ESC while the printer works: the page ends at the next line with a form feed and a message.
TEST_F(CalendarPrintoutTest, EscStopsThePrintoutAtTheNextLine) {
    Select(1);
    for (const bool month : {true, false}) {
        test::InstallFakePort();
        fakePort.onWrite = [this] {
            if (fakePort.writes == 6) Keys().TypeAhead(KeyEsc);
        };
        Video().PrintAt(24, 2, "Tasten der Ansicht");
        Keys().Type(KeyF2);
        EXPECT_EQ(RunScreen([&] { month ? PrintMonthCalendar(year_, "Februar", 2) : PrintYearCalendar(year_, 0); }),
                  WaitingForKey);
        EXPECT_NE(Row(24).find(" Druckausgabe abgebrochen "), std::string::npos) << Row(24);
        EXPECT_EQ(fakePort.writes, 8) << "the line after ESC is not sent; form feed and reset follow";
        EXPECT_EQ(fakePort.received.back(), '\x0c');
        EXPECT_FALSE(printJobActive);
        test::InstallFakePort();
        fakePort.onWrite = [this] {
            if (fakePort.writes == 6) Keys().TypeAhead(KeyEsc);
        };
        Video().PrintAt(24, 2, "Tasten der Ansicht");
        Keys().Type(KeyF2);
        Keys().Type('x');
        month ? PrintMonthCalendar(year_, "Februar", 2) : PrintYearCalendar(year_, 0);
        if (!month) {
            EXPECT_EQ(Row(24, 2, 19), "Tasten der Ansicht") << "the yearly printout restores its rows";
        }
    }
}

TEST_F(CalendarPrintoutTest, CancelledStartSendsNothing) {
    Select(2);
    Keys().Type(KeyEsc);
    PrintMonthCalendar(year_, "Februar", 2);
    Keys().Type(KeyEsc);
    PrintYearCalendar(year_, 0);
    EXPECT_EQ(fakePort.received, "");
}

// ---- Year --------------------------------------------------------------------------------

// An ASCII user printer with text frames: no week column even when asked for, pica.
TEST_F(CalendarPrintoutTest, YearInTextLayout) {
    settings.printerDefs[1] = "Typenrad";
    settings.printerDefs[2] = " 0";
    settings.printerDefs[3] = " 0";
    settings.printerDefs[4] = " 9";
    settings.printerDefs[5] = " 0";
    for (int slot = 6; slot <= 30; ++slot) settings.printerDefs[static_cast<std::size_t>(slot)] = "";
    settings.printerDefs[7] = "\x0c";
    settings.printerDefs[8] = "P";  // pica: DC2 P
    settings.printerDefs[9] = "E";  // elite: DC2 E
    settings.printerDefs[16] = "\033E";
    settings.printerDefs[17] = "\033F";
    settings.printerDefs[18] = "\033G";
    settings.printerDefs[19] = "\033H";
    Select(9);
    ASSERT_EQ(settings.largeLetteringPossible, 0);
    Keys().Type(KeyF2);
    PrintYearCalendar(year_, 1);

    const std::string m = Blanks(6);
    const std::string p = " ----            ---- ";
    std::string expected =
        "\x12P"
        "F"
        "\x12P" +
        Blanks(39) + "2026" + CRLF + CRLF + "\x12P" + CRLF;
    const std::string heading = " Mo Di Mi Do Fr Sa So";
    expected += m + CRLF;
    expected += m + " " + p + " " + p + " " + p + CR + m + " " + "\033E" + Blanks(8) + "Januar" + Blanks(7) + "  " +
                Blanks(8) + "Februar" + Blanks(6) + "  " + Blanks(9) + "M{rz" + Blanks(8) + "\033F" + CRLF;
    expected += m + CRLF;
    expected += m + CR + m + " " + "\033G" + heading + "  " + heading + "  " + heading + "\033H" + CRLF;
    expected += m + CRLF;
    EXPECT_EQ(fakePort.received.substr(0, expected.size()), expected);
    // January row 1: Thursday the 1st, a holiday, struck over bold underscores.
    EXPECT_TRUE(Sent(m + CR + m + " " + Blanks(9) +
                     " \x1b"
                     "E__\x1b"
                     "F\b\b\x1b"
                     "E 1\x1b"
                     "F  2  3 \x1b"
                     "E__\x1b"
                     "F\b\b\x1b"
                     "E 4\x1b"
                     "F"));
    // Five holidays: two rows; the second holds holidays 2 and 4 and an empty third column.
    EXPECT_TRUE(Sent(m + CR + m + "   " +
                     "\x12"
                     "E" +
                     "01.01. " + PadRight("Neujahr", 18) + "  14.02. " + PadRight("(Merktag)", 18) +
                     "  06.12. (Nikolaus)" + "\x12P" + CR + CRLF));
    EXPECT_TRUE(Sent(m + CR + m + "   " +
                     "\x12"
                     "E" +
                     "10.02. " + PadRight("Testtag", 18) + "  01.05. " + PadRight("Maifeier", 18) + "  " + "\x12P" +
                     CR + CRLF));
    EXPECT_EQ(fakePort.received.substr(fakePort.received.size() - 17), m + CRLF + m + CRLF + "\x0c");
    ExpectGolden("year_text_layout.prn");
}

// The EPSON LQ/SQ prints the frame characters itself; large year digits, pica.
TEST_F(CalendarPrintoutTest, YearWithFrameCharactersOnAnIbmPrinter) {
    Select(2);
    Keys().Type(KeyF2);
    PrintYearCalendar(year_, 0);
    const std::string m = Blanks(6);
    std::string year0;
    for (char c : std::string("2026")) year0 += Strip(c, 0, 27, false, 3);
    // 36 columns of 3 bytes: (70 - 3) / 2 = 33.5, rounded to 34 blanks.
    EXPECT_TRUE(Sent(m + Blanks(34) +
                     "\0333\x14"
                     "\x1b*\x21\x24\x00"s +
                     year0 + CRLF));
    EXPECT_TRUE(Sent(CRLF + "\0332\x12\x1bP" + CRLF + m + "\xC9" + Times("\xCD", 22) + "\xCB"));
    EXPECT_TRUE(Sent(m + "\xBA" + Times("\xB1", 22) + "\xBA" + Times("\xB1", 22) + "\xBA" + Times("\xB1", 22) + "\xBA" +
                     CR + m +
                     " \x1b"
                     "E" +
                     Blanks(8) + "April" + Blanks(8) + "  " + Blanks(10) + "Mai" + Blanks(8) + "  " + Blanks(9) +
                     "Juni" + Blanks(8) + "\033F" + CRLF));
    EXPECT_TRUE(Sent(m + "\xC7" + Times("\xC4", 22) + "\xD7"));
    // A Sunday under the shading pair.
    EXPECT_TRUE(
        Sent(" \xB2\xB2\b\b\x1b"
             "E 4\x1b"
             "F"));
    EXPECT_TRUE(Sent(m + "\xC8" + Times("\xCD", 68) + "\xBC" + CRLF + "\x0c"));
    ExpectGolden("year_ibm.prn");
}

// With calendar weeks on the STAR LC 24-10: cells of 27, elite, margin of 7, light shading.
TEST_F(CalendarPrintoutTest, YearWithWeeksOnTheStar) {
    Select(4);
    Keys().Type(KeyF2);
    PrintYearCalendar(year_, 1);
    const std::string m = Blanks(7);
    EXPECT_TRUE(Sent(CRLF +
                     "\0333\x24"
                     "\x12\x1bM" +
                     CRLF + m + "\xC9" + Times("\xCD", 27) + "\xCB"));
    EXPECT_TRUE(Sent(m + "\xBA" + Times("\xB0", 27) + "\xBA"));
    EXPECT_TRUE(Sent(m + "\xC7" + "\xC4\xC4\xC4\xC4\xC5" + Times("\xC4", 22) + "\xD7"));
    EXPECT_TRUE(Sent(
        m + "\xBA    \xB3" + Blanks(22) + "\xBA    \xB3" + Blanks(22) + "\xBA    \xB3" + Blanks(22) + "\xBA" + CR + m +
        " \x1b"
        "G" +
        "KaWo  Mo Di Mi Do Fr Sa So  KaWo  Mo Di Mi Do Fr Sa So  KaWo  Mo Di Mi Do Fr Sa So" + "\033H" + CRLF));
    EXPECT_TRUE(
        Sent(" \xB0\xB0\b\b\x1b"
             "E 4\x1b"
             "F"));
    ExpectGolden("year_star_weeks.prn");
}

// The EPSON FX-80/100 draws the frames as bit-image lines, joined by 2-dot connectors.
TEST_F(CalendarPrintoutTest, YearWithGraphicFrames) {
    Select(1);
    Keys().Type(KeyF2);
    PrintYearCalendar(year_, 1);
    const std::string m = Blanks(7);
    // narrow glyphs (6 columns) with weeks: the top line of 4 + 3 x 27 characters.
    const std::string topLine =
        "\0333\x18"
        "\x1b*\x05\xfe\x01"s;
    EXPECT_TRUE(Sent(CRLF +
                     "\0333\x06"
                     " " +
                     CRLF + m + topLine + "\x00\x00\x3f\x20\x2f\x28"s + Times("\x28", 6 * 27)));
    // The spacer, then at the very end the page bottom and the spacer with 1/6-inch spacing.
    EXPECT_EQ(fakePort.received.substr(fakePort.received.size() - 7),
              "\0333\x06"
              " \x1b"
              "2\x0c");
    // Month band: connector, full line with CR, the month names bold and double.
    EXPECT_TRUE(Sent(CR + m +
                     " \x1bG\x1b"
                     "E" +
                     Blanks(11) + "Januar" + Blanks(9) + "  " + Blanks(10) + "Februar" + Blanks(8) + "  " + Blanks(12) +
                     "M{rz" + Blanks(10) + "\033F\x1bH" + CRLF));
    // Holiday rows in elite between the frame line and the connector back in elite (with weeks).
    EXPECT_TRUE(Sent(CR + m + "   01.01. " + PadRight("Neujahr", 18) + "  14.02. " + PadRight("(Merktag)", 18) +
                     "  06.12. (Nikolaus)" + CRLF + "\x12\x1bM" + m +
                     "\0333\x06"
                     "\x1b*\x05"));
    ExpectGolden("year_fx80_graphic_weeks.prn");
}

// Without fonts in the current directory the shipped ones are used.
TEST_F(CalendarPrintoutTest, ShippedFontsAreFound) {
    for (const char* name : {"FXRM1.FNT", "FXRM2.FNT"}) std::filesystem::remove(dir_->Path() / name);
    Select(1);
    Keys().Type(KeyF2);
    PrintMonthCalendar(year_, "Februar", 2);
    const auto shipped = ReadWholeFile(FindResourceFile("FXRM1.FNT"));
    ASSERT_TRUE(shipped);
    const auto base = static_cast<std::size_t>(FontRecordOffset(FontGeometryFor(9), '7'));
    const int columns = (*shipped)[base + 1] - (*shipped)[base];
    EXPECT_TRUE(Sent(
        CRLF + Blanks(10) +
        "\0333\x18"
        "\x1bL" +
        std::string(1, static_cast<char>(columns)) + "\x00"s +
        shipped->substr(base + 2 + static_cast<std::size_t>((*shipped)[base]) - 1, static_cast<std::size_t>(columns)) +
        CR));
    EXPECT_EQ(fakePort.received.back(), '\x0c');
}

// ---- Hand-over from the calendar views ---------------------------------------------------

TEST_F(CalendarPrintoutTest, MonthlyCalendarPrintsTheShownMonthWithF7) {
    Select(5);
    settings.largeLetteringPossible = false;
    Keys().Type(KeyDown);  // January 2027
    Keys().Type(KeyF7);
    Keys().Type(KeyF2);
    EXPECT_EQ(RunScreen([this] { MonthlyCalendar(shown_); }), WaitingForKey);
    EXPECT_TRUE(Sent(Blanks(34) + "Januar 2027" + CRLF));
    EXPECT_EQ(fakePort.received.back(), '\x0c');
    // The view starts over and shows the same month with its key bar.
    EXPECT_NE(Row(7).find("Januar 2027"), std::string::npos) << Row(7);
    EXPECT_NE(Row(24).find("Druck  F7"), std::string::npos) << Row(24);
}

TEST_F(CalendarPrintoutTest, WithoutAPrinterEveryCalendarSaysWhereToChooseOne) {
    const std::string message = "Kein Drucker definiert   Drucker wählen unter \"Konfigurieren\", \"Drucker\"";
    struct Case {
        void (*view)(ShownYear&);
        int key;
    } cases[] = {{MonthlyCalendar, KeyF7}, {YearlyCalendar, KeyF7}, {YearlyCalendar, KeyF8}};
    for (const Case& c : cases) {
        settings.printerModel = 0;
        fakePort.readyAnswer = false;  // no port either: the missing printer is what is said
        Keys().Type(c.key);
        EXPECT_EQ(RunScreen([&] { c.view(shown_); }), WaitingForKey);
        EXPECT_NE(Row(24).find(message), std::string::npos) << Row(24);
        EXPECT_EQ(fakePort.received, "");
        Keys().ClearScript();
    }
}

TEST_F(CalendarPrintoutTest, YearlyCalendarAsksThePrinterFirst) {
    Select(2);
    fakePort.readyAnswer = false;
    Keys().Type(KeyF7);
    EXPECT_EQ(RunScreen([this] { YearlyCalendar(shown_); }), WaitingForKey);
    EXPECT_NE(Row(24).find("Drucker nicht bereit"), std::string::npos) << Row(24);
    EXPECT_EQ(fakePort.received, "");
    Keys().ClearScript();
    fakePort.readyAnswer = true;
    Keys().Type(KeyPgDn);  // 2027
    Keys().Type(KeyF8);
    Keys().Type(KeyF2);
    EXPECT_EQ(RunScreen([this] { YearlyCalendar(shown_); }), WaitingForKey);
    EXPECT_TRUE(Sent("KaWo  Mo Di Mi Do Fr Sa So"));
    EXPECT_TRUE(Sent("\x1b*\x21\x24\x00"s + Strip('2', 0, 27, false, 3)));
    EXPECT_EQ(shown_.year, 2027);
}

}  // namespace
}  // namespace zelo
