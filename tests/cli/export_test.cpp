// Where the output of the commands goes: the calendar export's series and reminders, the
// output handed on in pieces and every failed write told, and the file named by --ausgabe.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/cp437.h"
#include "base/file_calls.h"
#include "base/numbers.h"
#include "calc/due_dates.h"
#include "cli/cli.h"
#include "cli/formats.h"
#include "cli/ics_text.h"
#include "support/workdir.h"

namespace zelo::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The content lines of the one event whose summary starts with summary, unfolded.
std::vector<std::string> EventLines(const std::string& calendar, const std::string& summary) {
    std::string unfolded;
    for (std::size_t i = 0; i < calendar.size(); ++i) {
        if (calendar.compare(i, 3, "\r\n ") == 0) {
            i += 2;
            continue;
        }
        unfolded += calendar[i];
    }
    std::vector<std::string> event;
    std::istringstream in(unfolded);
    bool found = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "BEGIN:VEVENT") event.clear();
        event.push_back(line);
        if (line.rfind("SUMMARY:" + summary, 0) == 0) found = true;
        if (line == "END:VEVENT" && found) return event;
    }
    return {};
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Content lines longer than 75 octets go on after a line end and a blank, never inside a
// UTF-8 character; a line goes on after what is there already.
TEST(IcsTextTest, LinesFoldAt75OctetsBetweenCharacters) {
    const std::string a74(74, 'a'), a75(75, 'a');
    const struct {
        std::string line;
        std::string folded;
    } cases[] = {
        {"", "\r\n"},
        {a75, a75 + "\r\n"},
        {a75 + "b", a75 + "\r\n b\r\n"},
        {a74 + "\xC3\xA4", a74 + "\r\n \xC3\xA4\r\n"},                 // ä would pass the limit
        {a74.substr(1) + "\xC3\xA4", a74.substr(1) + "\xC3\xA4\r\n"},  // here it ends on the limit
        {a74.substr(1) + "\xE2\x82\xAC", a74.substr(1) + "\r\n \xE2\x82\xAC\r\n"},
        {a75 + a74 + "bc", a75 + "\r\n " + a74 + "\r\n bc\r\n"},
        {a75 + "\xC3", a75 + "\r\n \xC3\r\n"},  // a character cut short at the end
        {a74 + "\xF0\x9F", a74 + "\r\n \xF0\x9F\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cli::FoldLine(c.line), c.folded) << c.line.size();
        std::string text = "BEGIN:VEVENT\r\n";
        cli::AppendFoldedLine(text, c.line);
        EXPECT_EQ(text, "BEGIN:VEVENT\r\n" + c.folded) << c.line.size();
    }
}

// Every byte escaped straight from code page 437 as after its conversion to UTF-8, alone,
// between others and before a line end.
TEST(IcsTextTest, Cp437IsEscapedAsAfterItsConversion) {
    std::vector<std::string> texts = {"", "\r\n", "a\r\nb", "\r", "x\r", "\r\r\n", "Miete; Garage, \\ 5"};
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        texts.push_back(std::string(1, c));
        texts.push_back(std::string("a") + c + "b");
        texts.push_back(std::string(1, c) + "\n");
    }
    for (const std::string& text : texts) {
        std::string out = "vor";
        cli::AppendEscapedCp437(out, text);
        EXPECT_EQ(out, "vor" + cli::EscapeText(Cp437ToUtf8(text))) << text;
    }
}

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetTodayForTesting({4, 1, 2027});
        dir_.Write("FEIERTAG.DAT", "\"Neujahr\",\"F\",\"1\",\" 1\"\r\n\"ENDE\"\r\n");
    }
    void TearDown() override { SetTodayForTesting({0, 0, 0}); }
    WorkDir dir_;
};

TEST_F(ExportTest, APaymentTheScheduleRepeatsIsOneSeries) {
    dir_.Write("FAELLIG.DAT", Utf8ToCp437("\"15.01.2026\",\"1M\",\"MIE\",\"1250,00\",\"Miete\"\r\n"
                                          "\"31.01.2026\",\"3M\",\"VER\",\"89,50\",\"Versicherung\"\r\n"
                                          "\"30.11.2025\",\"6M\",\"ZEI\",\"39,90\",\"Zeitschrift\"\r\n"
                                          "\"29.02.2024\",\"J\",\"KFZ\",\"156,00\",\"Steuer\"\r\n"
                                          "\"10.03.2028\",\"E\",\"\",\"12,00\",\"Beitrag\"\r\n"
                                          "\"05.02.2026\",\"2M\",\"\",\"1,00\",\"Zweimonatlich\"\r\n"
                                          "\"10.03.1992\",\"5M\",\"\",\"5,00\",\"Fuenfmonatlich\"\r\n"
                                          "\"ENDE\"\r\n"));
    const cli::CommandResult result = cli::RunCommand(Words("ics --termine --jahre 2027-2029"));
    ASSERT_EQ(result.status, 0) << result.err;
    const struct {
        const char* summary;
        const char* start;  // the first due date of the years exported
        const char* rule;
    } series[] = {
        {"Miete", "20270115", "RRULE:FREQ=MONTHLY;UNTIL=20291231"},
        // A day the month lacks falls on its last day, as in the schedule.
        {"Versicherung", "20270131", "RRULE:FREQ=MONTHLY;INTERVAL=3;BYMONTHDAY=28,29,30,31;BYSETPOS=-1;UNTIL=20291231"},
        {"Zeitschrift", "20270530", "RRULE:FREQ=MONTHLY;INTERVAL=6;BYMONTHDAY=28,29,30;BYSETPOS=-1;UNTIL=20291231"},
        {"Steuer", "20270228", "RRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=28,29;BYSETPOS=-1;UNTIL=20291231"},
        {"Beitrag", "20280310", "RRULE:FREQ=YEARLY;UNTIL=20291231"},  // begins within the years
        {"Zweimonatlich", "20270205", "RRULE:FREQ=MONTHLY;INTERVAL=2;UNTIL=20291231"},
    };
    for (const auto& s : series) {
        const std::vector<std::string> event = EventLines(result.out, s.summary);
        ASSERT_FALSE(event.empty()) << s.summary;
        EXPECT_TRUE(Has(event, std::string("DTSTART;VALUE=DATE:") + s.start)) << s.summary;
        EXPECT_TRUE(Has(event, s.rule)) << s.summary;
    }
    // Counting five months on, the months differ from year to year: an event for each.
    std::size_t singles = 0;
    for (std::size_t at = 0; (at = result.out.find("SUMMARY:Fuenfmonatlich", at)) != std::string::npos; ++at) ++singles;
    EXPECT_EQ(singles, 9u);
    for (const std::string& line : EventLines(result.out, "Fuenfmonatlich"))
        EXPECT_EQ(line.rfind("RRULE", 0), std::string::npos);

    // The UID names the entry, not the years exported: a later export updates the series.
    const std::string uid = EventLines(result.out, "Miete")[1];
    EXPECT_EQ(uid.rfind("UID:zahlungen-20260115-", 0), 0u) << uid;
    EXPECT_EQ(EventLines(cli::RunCommand(Words("ics --termine --jahre 2030")).out, "Miete")[1], uid);
}

TEST_F(ExportTest, RemindersAreAlarmsAtNineTheDaysBefore) {
    dir_.Write("FAELLIG.DAT",
               "\"15.01.2026\",\"1M\",\"MIE\",\"1250,00\",\"Miete\"\r\n"
               "\"10.03.1992\",\"5M\",\"\",\"5,00\",\"Einzeln\"\r\n\"ENDE\"\r\n");
    const struct {
        const char* days;
        const char* trigger;
    } cases[] = {{"0", "TRIGGER:PT9H"}, {"1", "TRIGGER:-PT15H"}, {"3", "TRIGGER:-P2DT15H"}};
    for (const auto& c : cases) {
        const cli::CommandResult result = cli::RunCommand(Words(std::string("ics --erinnerung ") + c.days));
        ASSERT_EQ(result.status, 0) << result.err;
        for (const char* summary : {"Miete", "Einzeln"}) {
            const std::vector<std::string> event = EventLines(result.out, summary);
            EXPECT_TRUE(Has(event, "BEGIN:VALARM")) << c.days << " " << summary;
            EXPECT_TRUE(Has(event, "ACTION:DISPLAY")) << c.days;
            EXPECT_TRUE(Has(event, c.trigger)) << c.days << " " << summary;
        }
        EXPECT_FALSE(Has(EventLines(result.out, "Neujahr"), "BEGIN:VALARM")) << "only payments are reminded of";
    }
    EXPECT_EQ(cli::RunCommand(Words("ics")).out.find("VALARM"), std::string::npos);
    const struct {
        const char* line;
        const char* message;
    } refusals[] = {
        {"ics --erinnerung x", "--erinnerung \"x\" ist keine ganze Zahl"},
        {"ics --erinnerung 400", "--erinnerung \"400\": erlaubt ist 0 bis 365"},
        {"ics --feiertage --erinnerung 2", "--erinnerung gilt nur für Zahlungstermine"},
    };
    for (const auto& r : refusals) {
        const cli::CommandResult refused = cli::RunCommand(Words(r.line));
        EXPECT_EQ(refused.status, 2) << r.line;
        EXPECT_NE(refused.err.find(r.message), std::string::npos) << r.line << "\n" << refused.err;
    }
}

// The payments due on a day: their unfolded events, in the order of the file.
std::vector<std::vector<std::string>> EventsOn(const std::string& calendar, const std::string& day) {
    std::vector<std::vector<std::string>> events;
    std::string rest = calendar;
    for (std::size_t at; (at = rest.find("DTSTART;VALUE=DATE:" + day)) != std::string::npos;) {
        const std::size_t begin = rest.rfind("BEGIN:VEVENT", at);
        const std::size_t end = rest.find("END:VEVENT", at);
        const std::string event = rest.substr(begin, end - begin + 12);
        std::vector<std::string> lines = EventLines(event, "");
        if (!lines.empty() && lines[1].rfind("UID:zahlung-", 0) == 0) events.push_back(std::move(lines));
        rest.erase(0, end);
    }
    return events;
}

// The start, summary and description of every single due date, in the order of the file.
std::vector<std::string> DueDateEvents(const std::string& calendar) {
    std::vector<std::string> events;
    for (std::size_t at = 0; (at = calendar.find("UID:zahlung-", at)) != std::string::npos; ++at) {
        const std::vector<std::string> lines = EventLines(calendar.substr(calendar.rfind("BEGIN:VEVENT", at)), "");
        std::string event;
        for (const std::string& line : lines)
            if (line.rfind("DTSTART", 0) == 0 || line.rfind("SUMMARY", 0) == 0 || line.rfind("DESCRIPTION", 0) == 0)
                event += line + "|";
        events.push_back(event);
    }
    return events;
}

// The due dates that do not repeat alike every year are the lines of the schedule, year by
// year: the same days in the same order, with the amount, kind and description the list
// shows, whatever the entries hold (long amounts and kinds, long descriptions, days the
// month lacks, dates without a year, a series, entries no schedule counts).
TEST_F(ExportTest, DueDatesAreTheLinesOfTheScheduleYearByYear) {
    const std::string file = Utf8ToCp437(
        "\"31.01.1990\",\"5M\",\"MIE\",\"700,00\",\"Miete; Garage\"\r\n"
        "\"15.03.1990\",\"7m\",\" A\",\"1.234.567,89\",\"Lang: über fünfunddreißig Zeichen, mit Komma   \"\r\n"
        "\"29.02.1988\",\"24M\",\"ABCD\",\"12\",\"  führend\"\r\n"
        "\"01.01.1990\",\"1M\",\"S\",\"1,00\",\"Serie\"\r\n"
        "\"05.1991\",\"5M\",\"\",\"3,5\",\"\"\r\n"
        "\"10.10.90\",\"11M\",\"X\",\"-5,00\",\"Zwei Ziffern\"\r\n"
        "\"1e400.01.1990\",\"5M\",\"X\",\"1\",\"ungültig\"\r\n"
        "\"01.02.1990\",\"5W\",\"X\",\"1\",\"unbekannt\"\r\n"
        "\"31.12.1989\",\"5M\",\"E\",\"9,99\",\"Jahresende\"\r\n"
        "\"30.01.1990\",\"5M\",\"MIE\",\"700,00\",\"Miete; Garage\"\r\n"
        "\"ENDE\"\r\n");
    dir_.Write("FAELLIG.DAT", file);
    const cli::CommandResult result = cli::RunCommand(Words("ics --termine --jahre 1988-1993"));
    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<std::string> expected;
    const std::vector<DueDateEntry> entries = ReadDueDateEntries(file);
    for (int year = 1988; year <= 1993; ++year) {
        std::vector<std::string> list;
        std::array<int, 13> bounds{};
        ASSERT_TRUE(ExpandDueDates(entries, year, list, bounds));
        for (const std::string& line : list) {
            const std::string description(WithoutTrailingBlanks(LineDescription(line)));
            if (description == "Serie") continue;
            const int month = NumericInt(line.substr(3, 2));
            const int day = std::min(NumericInt(line.substr(0, 2)), MonthLength(month, year));
            const std::string amount = cli::DecimalComma(AmountHundredths(LineAmount(line)));
            const std::string kind(WithoutLeadingBlanks(LineKind(line)));
            std::string text = "Betrag: " + amount + (kind.empty() ? "" : "\nArt: " + kind);
            if (day != NumericInt(line.substr(0, 2))) text += "\nf\x84llig laut Liste am " + LineDate(line);
            const auto value = [](const std::string& cp437) { return cli::EscapeText(Cp437ToUtf8(cp437)); };
            char start[9];
            std::snprintf(start, sizeof start, "%04d%02d%02d", year, month, day);
            expected.push_back("DTSTART;VALUE=DATE:" + std::string(start) + "|SUMMARY:" +
                               value((description.empty() ? "Zahlung" : description) + " (" + amount + ")") +
                               "|DESCRIPTION:" + value(text) + "|");
        }
    }
    EXPECT_GT(expected.size(), 30u);
    EXPECT_EQ(DueDateEvents(result.out), expected);
}

// The texts of a payment are made once for all its due dates: each date still shows its
// own entry's amount and kind, the note of a day the month lacks only where it lacks it, and
// two alike on one day keep apart by their UIDs.
TEST_F(ExportTest, EveryDueDateShowsItsOwnEntrysTexts) {
    dir_.Write("FAELLIG.DAT", Utf8ToCp437("\"31.01.2026\",\"5M\",\"MIE\",\"700,00\",\"Miete; Garage\"\r\n"
                                          "\"31.01.2026\",\"5M\",\"GAR\",\"80,00\",\"Miete; Garage\"\r\n"
                                          "\"31.01.2026\",\"5M\",\"GAR\",\"80,00\",\"Miete; Garage\"\r\n"
                                          "\"ENDE\"\r\n"));
    const cli::CommandResult result = cli::RunCommand(Words("ics --termine --jahre 2026-2027"));
    ASSERT_EQ(result.status, 0) << result.err;
    const struct {
        const char* day;
        const char* note;  // after the kind
    } days[] = {{"20260131", ""},
                {"20260630", "\\nfällig laut Liste am 31.06."},
                {"20261130", "\\nfällig laut Liste am 31.11."},
                {"20270430", "\\nfällig laut Liste am 31.04."},
                {"20270930", "\\nfällig laut Liste am 31.09."}};
    for (const auto& d : days) {
        const std::vector<std::vector<std::string>> events = EventsOn(result.out, d.day);
        ASSERT_EQ(events.size(), 3u) << d.day;
        const struct {
            const char* amount;
            const char* kind;
        } payments[] = {{"700\\,00", "MIE"}, {"80\\,00", "GAR"}, {"80\\,00", "GAR"}};
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string summary = std::string("SUMMARY:Miete\\; Garage (") + payments[i].amount + ")";
            EXPECT_TRUE(Has(events[i], summary)) << d.day << " " << i;
            EXPECT_TRUE(Has(events[i], std::string("DESCRIPTION:Betrag: ") + payments[i].amount +
                                           "\\nArt: " + payments[i].kind + d.note))
                << d.day << " " << i;
        }
        EXPECT_NE(events[0][1], events[1][1]) << d.day;
        EXPECT_EQ(events[2][1], events[1][1].substr(0, events[1][1].size() - 5) + "-2@zelo") << d.day;
    }
}

TEST_F(ExportTest, OutputIsHandedOnAsItIsMadeAndAFailedWriteIsTold) {
    std::string entries;
    for (int i = 1; i <= 20; ++i)
        entries += "\"10.03.1901\",\"5M\",\"\",\"5,00\",\"Einzeln " + std::to_string(i) + "\"\r\n";
    dir_.Write("FAELLIG.DAT", entries + "\"ENDE\"\r\n");
    int pieces = 0;
    std::size_t largest = 0;
    std::string whole;
    const cli::OutputSink counting = [&](std::string_view piece) {
        ++pieces;
        largest = std::max(largest, piece.size());
        whole += piece;
        return true;
    };
    const cli::CommandResult streamed = cli::RunCommand(Words("ics --jahre 1901-2099"), {}, counting);
    EXPECT_EQ(streamed.status, 0) << streamed.err;
    EXPECT_EQ(streamed.out, "");
    EXPECT_GT(pieces, 10);
    EXPECT_LT(largest, 200000u);
    EXPECT_GT(whole.size(), 3000000u);
    EXPECT_EQ(whole, cli::RunCommand(Words("ics --jahre 1901-2099")).out);

    const cli::OutputSink full = [](std::string_view) { return false; };
    for (const char* line :
         {"ics --jahre 1901-2099", "ics", "termine 2027", "feiertage 2027", "monat 5.2027", "ics --help"}) {
        const cli::CommandResult failed = cli::RunCommand(Words(line), {}, full);
        EXPECT_EQ(failed.status, 1) << line;
        EXPECT_EQ(failed.err, "zelo: Die Ausgabe konnte nicht geschrieben werden.\n") << line;
    }
}

TEST_F(ExportTest, TheOutputFileAndItsFaults) {
    dir_.Write("FAELLIG.DAT", "\"15.01.2026\",\"1M\",\"MIE\",\"1250,00\",\"Miete\"\r\n\"ENDE\"\r\n");
    // "-" is standard output.
    const cli::CommandResult toOutput = cli::RunCommand(Words("ics --ausgabe -"));
    EXPECT_EQ(toOutput.status, 0) << toOutput.err;
    EXPECT_EQ(toOutput.out.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
    EXPECT_FALSE(dir_.Exists("-"));

    const cli::CommandResult toFile = cli::RunCommand(Words("ics --ausgabe zelo.ics"));
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(dir_.Read("zelo.ics"), toOutput.out);
    // A full disk part of the way: the old file stays.
    FailFileCallsFrom(FileCall::Write, 1, ENOSPC);
    const cli::CommandResult full = cli::RunCommand(Words("ics --jahre 1901-2099 --ausgabe zelo.ics"));
    ResetFileCalls();
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "zelo ics: zelo.ics: Datenträger voll\n");
    EXPECT_EQ(dir_.Read("zelo.ics"), toOutput.out);

    fs::create_directory("geteilt");
    fs::create_symlink("../FAELLIG.DAT", "geteilt/zelo.ics");
    ASSERT_EQ(::lchown("geteilt/zelo.ics", 4242, 4242), 0) << "needs to run as root";
    fs::permissions("geteilt", fs::perms(0777));
    fs::create_symlink("weg.dat", "verweis.dat");
    const struct {
        const char* line;
        const char* message;
    } faults[] = {
        {"ics --ausgabe kein/verzeichnis/x.ics", "zelo ics: kein/verzeichnis/x.ics: Verzeichnis nicht vorhanden\n"},
        {"ics --ausgabe geteilt/zelo.ics", "zelo ics: geteilt/zelo.ics: fremder Verweis\n"},
        {"ics --termine --faellig verweis.dat", "zelo ics: verweis.dat: Verweis ohne Ziel\n"},
    };
    for (const auto& f : faults) {
        const cli::CommandResult failed = cli::RunCommand(Words(f.line));
        EXPECT_EQ(failed.status, 1) << f.line;
        EXPECT_EQ(failed.err, f.message) << f.line;
    }
    EXPECT_EQ(dir_.Read("FAELLIG.DAT").substr(0, 13), "\"15.01.2026\",");
    // A due-date file that is a link without its file is no missing file.
    fs::remove("FAELLIG.DAT");
    fs::create_symlink("weg.dat", "FAELLIG.DAT");
    const cli::CommandResult dangling = cli::RunCommand(Words("ics"));
    EXPECT_EQ(dangling.status, 1);
    EXPECT_EQ(dangling.err, "zelo ics: FAELLIG.DAT: Verweis ohne Ziel\n");
}

}  // namespace
}  // namespace zelo::test
