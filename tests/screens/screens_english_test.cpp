// The calculations, the vacation planner and the payment schedule in English: the English
// texts, and every box drawing character where the German run of the same keys has it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/cp437.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "calc/holiday_fixture.h"
#include "calendar/holiday_file.h"
#include "calendar/holidays.h"
#include "print/fake_port.h"
#include "print/print_job.h"
#include "print/printer_codes.h"
#include "screens/calculations.h"
#include "screens/due_date_loading.h"
#include "screens/payment_schedule.h"
#include "support/languages.h"
#include "ui/keys.h"
#include "ui/shown_year.h"

namespace zelo {
namespace {

using test::KeyScript;
using test::ScreenDump;

// Whether the row of the dump holds the text (UTF-8).
::testing::AssertionResult Shows(const ScreenDump& dump, int row, const std::string& text) {
    // The text may stand anywhere in the row, so this says nothing about its column; the callers
    // leave positions to SameFrame or ColumnOf. A failure prints the whole screen.
    if (dump.Row(row).find(text) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "row " << row << " lacks \"" << text << "\":\n" << dump.Text();
}

// RunIn puts settings and runState back around each run. shown_ is a member outside that, so the
// German and the English run are handed the same object.
class CalculationsInEnglish : public test::LanguageScreenTest {
protected:
    ScreenDump Run(Language language, const KeyScript& script) {
        return RunIn(
            language, [this] { RunDateCalculations(shown_); }, script);
    }
    test::HolidayDirectory directory_;
    ShownYear shown_;
};

// The German run is only the reference for the frame, and the listed texts are looked for in the
// English dump alone. A translation that is too long and writes over a ruling fails SameFrame even
// when its own text is found.
TEST_F(CalculationsInEnglish, EachCalculationKeepsTheGermanFrame) {
    struct Case {
        const char* name;
        KeyScript keys;
        std::vector<std::pair<int, std::string>> english;  // row, text
    };
    // Two cases rest on the calendar. 999999 days are about 2738 years, so counting them back from
    // 01.01.1992 falls below year 1 and brings the range message. From 01.01.1901 to 10.01.1901
    // there are eight weekdays at most, so 20 working days cannot be counted back from there, and
    // the message names the 7 it found.
    const Case cases[] = {
        {"menu",
         {},
         {{3, "C A L C U L A T E"},
          {8, " 1    Weekday of a given date"},
          {16, " 5    End or start date from a number of working days"},
          {24, "Main menu  ESC "}}},
        {"weekday",
         {'1', "24.12.1992", KeyEnter},
         {{9, " Weekday of a given date "},
          {13, "║    Date    │  Weekday   ║"},
          {15, "│ Thursday   ║"},
          {24, "Confirm input with  ENTER       Print  F7       Back  ESC "}}},
        {"days between",
         {'2', "01.01.1992", KeyEnter, "01.02.1992", KeyEnter},
         {{9, " Days between two dates "}, {13, "║   Date 1   │   Date 2   │  Day count ║"}}},
        {"new date out of range",
         {'3', "01.01.1992", KeyEnter, "-999999", KeyEnter},
         {{13, "║    Date    │ +/- Days   │   New date ║"},
          {24, " Input error   New date only from 01.01.0001 to 31.12.9999"}}},
        {"working days",
         {'4', "01.01.1992", KeyEnter, "31.01.1992", KeyEnter},
         {{9, " Working days in a given period "},
          {13, "║ Start date │  End date  │   Sa/Su   │ Holidays  │ Work days │ Cal. days ║"}}},
        {"from working days",
         {'5'},
         {{18, " 1  From a start date"}, {20, " 2  From an end date"}, {24, " Choose calculation       Print  F7 "}}},
        {"from working days, too few",
         {'5', '2', "10.01.1901", KeyEnter, "20", KeyEnter},
         {{17, " Only 7 workdays from 01.01.1901 "}}},
    };
    for (const Case& c : cases) {
        // Names the case in each failure below; without it a failed row check would not tell which
        // key script was played.
        SCOPED_TRACE(c.name);
        const ScreenDump german = Run(Language::German, c.keys);
        const ScreenDump english = Run(Language::English, c.keys);
        for (const auto& [row, text] : c.english) EXPECT_TRUE(Shows(english, row, text));
        EXPECT_TRUE(SameFrame(german, english));
    }
}

// The same pairing of runs for the planner; only the screen function differs from the fixture
// above.
class PlannerInEnglish : public test::LanguageScreenTest {
protected:
    ScreenDump Run(Language language, const KeyScript& script) {
        return RunIn(
            language, [this] { RunVacationPlanner(shown_); }, script);
    }
    test::HolidayDirectory directory_;
    ShownYear shown_;
};

TEST_F(PlannerInEnglish, InputsResultsAndRefusalsKeepTheGermanFrame) {
    struct Case {
        const char* name;
        KeyScript keys;
        std::vector<std::pair<int, std::string>> english;
    };
    // The scripts stop at different depths: no keys for the input panel, three confirmed inputs
    // for a refusal or the choice, and one more key for a result. In the result case 15.04.1992 is
    // a Wednesday and 19.04.1992 the Sunday after it, which makes the five days asked for.
    const Case cases[] = {
        {"inputs",
         {},
         {{3, "V A C A T I O N   P L A N N E R"},
          {6, " Days "},
          {6, " Period "},
          {8, "║             to              ║"},
          {13, " 1.   Calculate a vacation of the given length"},
          {14, "      using the fewest vacation days"},
          {24, "Confirm input with  ENTER                   Cancel  ESC "}}},
        {"too short a period",
         {"5", KeyEnter, "01.03.1992", KeyEnter, "10.03.1992", KeyEnter},
         {{24, " Period too small - at least 10 days "}}},
        {"too many days",
         {"20", KeyEnter, "01.03.1992", KeyEnter, "16.03.1992", KeyEnter},
         {{24, " Number of days exceeds the chosen period "}}},
        {"choice",
         {"5", KeyEnter, "01.04.1992", KeyEnter, "30.04.1992", KeyEnter},
         {{24, " Please choose calculation "}}},
        {"few vacation days",
         {"5", KeyEnter, "01.04.1992", KeyEnter, "30.04.1992", KeyEnter, '1'},
         {{11, " Few vacation days "},
          {13, "║      FROM       ║       TO        ║ OFF │ VAC ║"},
          {15, "║We  │15.04.1992  ║Su  │19.04.1992  ║"},
          {24, "New calculation  F2      Print  F7      Main menu  ESC "}}},
        {"long vacation",
         {"5", KeyEnter, "01.04.1992", KeyEnter, "30.04.1992", KeyEnter, '2'},
         {{11, " Long vacation "}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenDump german = Run(Language::German, c.keys);
        const ScreenDump english = Run(Language::English, c.keys);
        for (const auto& [row, text] : c.english) EXPECT_TRUE(Shows(english, row, text));
        EXPECT_TRUE(SameFrame(german, english));
    }
}

// Ready lines of FAELLIG.DAT, each with its own line end, so that they can be joined in any number
// before File() closes them. The rent starts in 2020 and still counts in May 2026: the printed
// total of 1050,00 is its 1000,00 plus the 50,00 of the tax.
const std::string Rent = "\"25.05.2020\",\"1M\",\"MIE\",\"1000,00\",\"Miete\"\r\n";
const std::string Tax = "\"10.05.2026\",\"J\",\"ST\",\"50,00\",\"Steuer\"\r\n";

class ScheduleInEnglish : public test::LanguageScreenTest {
protected:
    // The day is fixed because the expected views depend on it: 20.05.2026 gives "May 2026" and
    // "Quarter 2 2026". The start date is set before the first run, so BeginRun saves it with
    // runState and EndRun brings it back for the next run.
    void SetUp() override {
        LanguageScreenTest::SetUp();
        runState.startDate = "20.05.2026";
        SetTodayForTesting({20, 5, 2026});
    }
    // Adds the closing "ENDE" record, so callers pass only the entries.
    void File(const std::string& entries) { dir_.Write("FAELLIG.DAT", entries + "\"ENDE\"\r\n"); }
    ScreenDump Run(Language language, const KeyScript& script) {
        return RunIn(
            language, [this] { RunPaymentSchedule(shown_); }, script);
    }
    test::WorkDir dir_;
    ShownYear shown_;
};

// The first column of the text in the row, or -1.
int ColumnOf(const ScreenDump& dump, int row, const std::string& text) {
    const std::string line = dump.Row(row);
    const auto at = line.find(text);
    if (at == std::string::npos) return -1;
    // find() counts UTF-8 bytes, and a ruling such as ║ takes three of them. Converted to CP437,
    // the text before the match has one byte per screen cell, and 1 is added because columns start
    // at 1. In "║ab" the text "ab" is found at byte 3, the part before it shrinks to one byte, and
    // the result is column 2.
    return static_cast<int>(Utf8ToCp437(line.substr(0, at)).size()) + 1;
}

TEST_F(ScheduleInEnglish, ViewsAndKeyBarsKeepTheGermanColumns) {
    File(Rent + Tax);
    struct Case {
        const char* name;
        KeyScript keys;
        std::vector<std::pair<int, std::string>> english;
    };
    // F3, F4 and F8 are each pressed from the opening view, as each case is a run of its own. The
    // last one checks that the key bar then offers the way back, "Due days  F8", in place of "Pay
    // days  F8".
    const Case cases[] = {
        {"next payments",
         {},
         {{3, "P A Y M E N T S"},
          {6, "The next payments"},
          {8, "║  Day   │  Amount  │ Kind│ Description "},
          {22, "Upcoming  F2       Month  F3       Quarter  F4      Year  F5     Kind  F6 "},
          {24, "       Print  F7       Pay days  F8 "}}},
        {"month", {KeyF3}, {{6, "May 2026"}}},
        {"quarter", {KeyF4}, {{6, "Quarter 2 2026"}}},
        {"pay days", {KeyF8}, {{8, "║ Pay day│"}, {24, "Due days  F8 "}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenDump german = Run(Language::German, c.keys);
        const ScreenDump english = Run(Language::English, c.keys);
        for (const auto& [row, text] : c.english) EXPECT_TRUE(Shows(english, row, text));
        EXPECT_TRUE(SameFrame(german, english));
        // ESC keeps its column whatever F8 offers.
        EXPECT_EQ(ColumnOf(english, 24, "Main menu  ESC"), ColumnOf(german, 24, "Hauptmenü  ESC")) << english.Text();
    }
}

TEST_F(ScheduleInEnglish, MissingFileAndSkippedEntriesAreSaidInEnglish) {
    // This run has to come before the first File() call, since it needs FAELLIG.DAT to be absent.
    const ScreenDump missing = Run(Language::English, {});
    EXPECT_TRUE(Shows(missing, 22, "File  FAELLIG.DAT  is missing: create it in \"File editor\", \"Payments\""));
    EXPECT_TRUE(Shows(missing, 24, " File error  -  press a key "));
    // An entry that is refused for its numbers. The valid rent follows it in the file, and the
    // message must count only the refused one.
    const std::string nonsense = "\"0e380\",\"1M\",\"\",\"9,99\",\"Unsinn\"\r\n";
    File(nonsense + Rent);
    EXPECT_TRUE(Shows(Run(Language::English, {}), 24, " FAELLIG.DAT   1 entry with invalid numbers is skipped"));
    // The same bad line twice is counted twice. This also reaches the plural wording, which is a
    // text of its own in the catalog: "1 entry ... is skipped" against "2 entries ... are
    // skipped".
    File(nonsense + nonsense + Rent);
    EXPECT_TRUE(Shows(Run(Language::English, {}), 24, " FAELLIG.DAT   2 entries with invalid numbers are skipped"));
}

// Stands at namespace scope so that the renderer lambda below can write to it without capturing
// anything.
std::string renderedTitle;

TEST_F(ScheduleInEnglish, ThePrintJobIsNamedInEnglish) {
    File(Rent + Tax);
    // The relative path puts the directory into the current one. The expected title names the job
    // by it, as LPT1/DRUCK001.
    std::filesystem::create_directory("LPT1");
    settings.printerModel = 1;
    ApplyPrinterModel();
    settings.printerNLQ = 0;
    // Takes the place of the PDF renderer and keeps only the title it was asked to use, which is
    // all this test looks at.
    pdfRenderer = [](std::string_view, const PdfRenderRequest& request, const std::string&) {
        renderedTitle = request.title;
        return std::string();
    };
    // F3 opens the month view, F7 asks for the printout and F2 starts it. The dump is dropped
    // because the result arrives through the renderer.
    Run(Language::English, {KeyF3, KeyF7, KeyF2});
    // The job is ended while the replacement renderer is still installed; only then is the hook
    // cleared, so that later tests do not run into it.
    AbandonPrintJob();
    pdfRenderer = nullptr;
    EXPECT_EQ(renderedTitle, "ZELO Payments (LPT1/DRUCK001)");
}

class SchedulePrintoutInEnglish : public ScheduleInEnglish {
protected:
    // The printer settings are made here, before any run, so that BeginRun saves them and both
    // languages print with the same model.
    void SetUp() override {
        ScheduleInEnglish::SetUp();
        test::InstallFakePort();
        settings.printerModel = 2;
        ApplyPrinterModel();
        settings.printerNLQ = 0;
    }
    // Undoes the set-up in reverse: the port goes first, then the screen and the language.
    void TearDown() override {
        test::RemoveFakePort();
        ScheduleInEnglish::TearDown();
    }
    // The printout's lines after the page length command.
    std::vector<std::string> Print(Language language) {
        // A fresh port drops the bytes of the run before; otherwise the English lines would be
        // read from the German printout.
        test::fakePort = test::FakePort{};
        Run(language, {KeyF3, KeyF7, KeyF2});
        const std::string pageLength = PrinterCode(80) + static_cast<char>(settings.pageLength) + "\r";
        const std::string& bytes = test::fakePort.received;
        std::vector<std::string> lines;
        std::size_t at = bytes.find(pageLength);
        // Without the command the list stays empty. The test then still fails, because its text
        // checks find nothing.
        if (at == std::string::npos) return lines;
        at += pageLength.size();
        // Cuts at each CR LF and goes on two bytes later: "ab\r\ncd\r\nx" gives "ab" and "cd".
        // Bytes after the last line end are left out.
        for (std::size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(Cp437ToUtf8(bytes.substr(at, end - at)));
        return lines;
    }
};

TEST_F(SchedulePrintoutInEnglish, HeadsAndTotalInEnglishInTheGermanColumns) {
    File(Rent + Tax);
    const std::vector<std::string> german = Print(Language::German);
    const std::vector<std::string> english = Print(Language::English);
    // Has to be an ASSERT: the loop runs over the English lines and uses the same index for the
    // German ones.
    ASSERT_EQ(german.size(), english.size());
    std::string text;
    for (std::size_t i = 0; i < english.size(); ++i) {
        text += english[i] + "\n";
        // Every ruling stands where it stands in German.
        const std::string de = Utf8ToCp437(german[i]);
        // Back in CP437 a byte is a column again, so the two lines can be compared by index.
        const std::string en = Utf8ToCp437(english[i]);
        // Runs to the end of the longer line. Past the end of the shorter one the lambda gives 0,
        // which is no frame character, so a ruling that only one line has is reported.
        for (std::size_t col = 0; col < std::max(de.size(), en.size()); ++col) {
            const auto at = [col](const std::string& s) {
                // The cast matters where char is signed: 0xB3 would otherwise be a negative
                // number.
                return col < s.size() ? static_cast<std::uint8_t>(s[col]) : 0;
            };
            EXPECT_EQ(test::IsFrameCharacter(at(de)), test::IsFrameCharacter(at(en)))
                << "line " << i << " column " << col << "\n"
                << german[i] << "\n"
                << english[i];
        }
    }
    EXPECT_NE(text.find("Payments May 2026"), std::string::npos) << text;
    EXPECT_NE(text.find("│ Date   │ Amount   │ Kind│ Description                         │"), std::string::npos)
        << text;
    EXPECT_NE(text.find("│ 10.05. │    50,00 │  ST │ Steuer "), std::string::npos) << text;  // German figures
    EXPECT_NE(text.find("            Total     1050,00"), std::string::npos) << text;
}

// Both rules give 4 July, a Sunday in 2021, so each produces a substitute on Monday. The lower
// case rule puts its names in brackets, and the substitute's name loses the padding blanks that
// the original keeps.
TEST(SubstituteHolidayInEnglish, NamedWhereTheCoreMakesTheName) {
    HolidayRules rules;
    ParseHolidayRules(
        "\"X                 \",\"F +SA<FR SO>MO\",\"4\",\" 7\"\r\n"
        "\"Y                 \",\"f +so>mo\",\"4\",\" 7\"\r\n\"ENDE\"\r\n",
        rules);
    // Builds the year anew on each call. The suffix is put into the name while building, so the
    // language in force at the call decides it.
    const auto names = [&rules] {
        const YearHolidays year = BuildYear(2021, rules);
        std::string list;
        // The entries count from 1, up to and including count.
        for (int i = 1; i <= year.holidays.count; ++i)
            list += year.holidays.entries[static_cast<std::size_t>(i)].holidayName + "|";
        return list;
    };
    const std::string german = names();
    {
        // Lives only for this block; its destructor brings back the language from before.
        const test::InLanguage english(Language::English);
        EXPECT_EQ(names(), "X                 |(Y)|X (subst.)|(Y (subst.))|");
    }
    EXPECT_EQ(german, "X                 |(Y)|X (Ersatz)|(Y (Ersatz))|");
}

}  // namespace
}  // namespace zelo
