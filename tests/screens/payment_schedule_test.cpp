/*
 * Plays keys into the payment schedule and checks its views, messages and printout against a small
 * FAELLIG.DAT written for each case. A test fixes today's date, writes the file, runs the screen
 * and reads the title and date column; the printing tests go on with F7 and F2 and compare the
 * bytes caught by a fake printer port. Today's date must be set before the run, since it decides
 * the first view and the lowest year. Views of ten or more lines stop at a page question, so
 * scripts need an ESC or SPACE there before other keys work.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/clock.h"
#include "base/cp437.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "calc/due_dates.h"
#include "print/fake_port.h"
#include "print/print_state.h"
#include "print/printer_codes.h"
#include "screens/due_date_loading.h"
#include "screens/payment_schedule.h"
#include "support/screen.h"
#include "support/workdir.h"
#include "ui/keys.h"

namespace zelo {
namespace {

using test::fakePort;

class PaymentSchedule : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Today("20.05.2026");
    }
    // Sets the start date text and the clock together so that the two cannot disagree. The text is
    // cut at fixed places, so it must be written as DD.MM.YYYY with leading zeros: 20.05.2026
    // gives 20, 5 and 2026.
    void Today(const std::string& date) {
        runState.startDate = date;
        SetTodayForTesting({std::stoi(date.substr(0, 2)), std::stoi(date.substr(3, 2)), std::stoi(date.substr(6))});
    }
    // Adds the closing ENDE line, so each entry passed in must already end with its own line
    // break.
    void File(const std::string& entries) { dir_.Write("FAELLIG.DAT", entries + "\"ENDE\"\r\n"); }
    // Runs the schedule with the keys; true when it returned.
    test::ScreenEnd Run(const test::KeyScript& script) {
        return RunScreen([this] { RunPaymentSchedule(shown_); }, script);
    }
    ShownYear shown_;
    static std::string Title() { return TrimBoth(Row(6, 10, 71)); }
    // Date column of the ten body rows, joined.
    static std::string ShownDates() {
        std::string dates;
        // Each row adds its date and one blank, even when empty. Rows after the last date vanish
        // in the final trim, but an empty row between two dates leaves a double blank and fails
        // the comparison.
        for (int row = 10; row <= 19; ++row) dates += TrimBoth(Row(row, 11, 16)) + " ";
        return TrimBoth(dates);
    }
    static std::string TrimBoth(const std::string& s) {
        const auto a = s.find_first_not_of(' ');
        // A text of blanks only has no first character; without this case substr would throw on
        // npos.
        return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
    }
    test::WorkDir dir_;
};

// With 20 May 2026 as today the three entries separate the views: the monthly rent is still due in
// May, the tax of 10 May is already past, and the car payment, which has no kind, falls in July.
const std::string Rent = "\"25.05.2020\",\"1M\",\"MIE\",\"1000,00\",\"Miete\"\r\n";
const std::string Tax = "\"10.05.2026\",\"J\",\"ST\",\"50,00\",\"Steuer\"\r\n";
const std::string Car = "\"01.07.2025\",\"J\",\"\",\"5,50\",\"Auto\"\r\n";

TEST_F(PaymentSchedule, StartsWithTheNextPaymentsFromToday) {
    File(Rent + Tax + Car);
    EXPECT_EQ(Run({}), WaitingForKey);
    EXPECT_EQ(Title(), "Die nächsten Zahlungstermine");
    // The view covers the rest of this month and the two whole months after it, so 25.07. is in
    // and 25.08. is not.
    EXPECT_EQ(ShownDates(), "25.05. 25.06. 01.07. 25.07.");
    EXPECT_EQ(Row(10, 9, 72), "║ 25.05. │  1000,00 │ MIE │ Miete                              ║");
    EXPECT_NE(Row(3).find("Z A H L U N G S T E R M I N E"), std::string::npos);
    EXPECT_NE(Row(22).find("Ab Heute  F2       Monat  F3"), std::string::npos);
    EXPECT_NE(Row(24).find("Hauptmenü  ESC"), std::string::npos);
    EXPECT_EQ(runState.helpContext, HelpPages::PaymentSchedule);
}

TEST_F(PaymentSchedule, NextPaymentsInDecemberContinueWithJanuaryAndFebruary) {
    Today("10.12.2026");
    File(
        "\"15.01.2020\",\"J\",\"\",\"1,00\",\"Jan\"\r\n\"15.02.2020\",\"J\",\"\",\"1,00\",\"Feb\"\r\n"
        "\"15.03.2020\",\"J\",\"\",\"1,00\",\"Mar\"\r\n\"05.12.2020\",\"J\",\"\",\"1,00\",\"past\"\r\n"
        "\"20.12.2020\",\"J\",\"\",\"1,00\",\"Dec\"\r\n");
    EXPECT_EQ(Run({}), WaitingForKey);
    // December, January and February make the window. 05.12. lies before today and 15.03. after
    // the window, so both are left out.
    EXPECT_EQ(ShownDates(), "20.12. 15.01. 15.02.");
}

TEST_F(PaymentSchedule, NextPaymentsPastDecemberComeFromNextYearsSchedule) {
    // A payment that starts next year, and a five-monthly one whose months differ by year.
    File(
        "\"15.01.2027\",\"J\",\"\",\"1,00\",\"Neu\"\r\n\"10.03.2026\",\"5M\",\"\",\"1,00\",\"Fuenf\"\r\n"
        "\"20.12.2020\",\"J\",\"\",\"1,00\",\"Dez\"\r\n");
    // Five months after 10.03.2026 comes 10.08., then 10.01.2027: a January date that the lines of
    // 2026 do not contain. The title names the last month only when the window crosses the year
    // end, so October, whose window ends in December, has the plain one.
    struct Case {
        const char* today;
        const char* title;
        const char* dates;
    } cases[] = {
        {"10.12.2026", "Die nächsten Zahlungstermine bis Februar 2027", "20.12. 10.01. 15.01."},
        {"20.11.2026", "Die nächsten Zahlungstermine bis Januar 2027", "20.12. 10.01. 15.01."},
        {"20.10.2026", "Die nächsten Zahlungstermine", "20.12."},
        {"10.12.2099", "Die nächsten Zahlungstermine", "20.12."},  // no year after 2099
    };
    for (const Case& c : cases) {
        Today(c.today);
        EXPECT_EQ(Run({}), WaitingForKey);
        EXPECT_EQ(Title(), c.title) << c.today;
        EXPECT_EQ(ShownDates(), c.dates) << c.today;
        Keys().ClearScript();
    }
    // The month view of December stays within its own year.
    Today("10.12.2026");
    // Unlike the opening view, the month view has no window into the following months, so the
    // January dates must be missing.
    EXPECT_EQ(Run({KeyF3}), WaitingForKey);
    EXPECT_EQ(ShownDates(), "20.12.");
}

TEST_F(PaymentSchedule, ViewsTitlesAndTheKindFilter) {
    File(Rent + Tax + Car);
    // The first three characters are the kind and the rest its name. F6 lists the kinds with an
    // entry for all of them on top: DOWN and ENTER pick MIE, ENTER alone lifts the filter again.
    settings.paramList[11] = "MIEMiete";
    // Month paging wraps within the year: five times UP from May passes January and lands in
    // December 2026, and DOWN from there gives January 2026, not 2027. Year paging differs: UP
    // stays at the current year and DOWN moves on to 2027. The 14 lines of a year fill the first
    // page with ten, ending at 25.08.
    struct Case {
        std::initializer_list<int> keys;
        const char* title;
        const char* dates;
    } cases[] = {
        {{KeyF3}, "Mai 2026", "10.05. 25.05."},
        {{KeyF3, KeyDown}, "Juni 2026", "25.06."},
        {{KeyF3, KeyUp, KeyUp, KeyUp, KeyUp, KeyUp}, "Dezember 2026", "25.12."},
        {{KeyF3, KeyUp, KeyUp, KeyUp, KeyUp, KeyUp, KeyDown}, "Januar 2026", "25.01."},
        {{KeyF4}, "2. Quartal 2026", "25.04. 10.05. 25.05. 25.06."},
        {{KeyF4, KeyF6, KeyDown, KeyEnter}, "2. Quartal 2026  (MIE)", "25.04. 25.05. 25.06."},
        {{KeyF4, KeyF6, KeyDown, KeyEnter, KeyF6, KeyEnter}, "2. Quartal 2026", "25.04. 10.05. 25.05. 25.06."},
        {{KeyF5, KeyEsc, KeyUp}, "2026", "25.01. 25.02. 25.03. 25.04. 10.05. 25.05. 25.06. 01.07. 25.07. 25.08."},
        {{KeyF5, KeyEsc, KeyDown}, "2027", "25.01. 25.02. 25.03. 25.04. 10.05. 25.05. 25.06. 01.07. 25.07. 25.08."},
        {{KeyF5, KeyEsc, KeyDown, KeyEsc, KeyF2}, "Die nächsten Zahlungstermine", "25.05. 25.06. 01.07. 25.07."},
    };
    for (const Case& c : cases) {
        // Year views of more than ten lines stop at the page question; ESC there ends the view.
        EXPECT_EQ(Run(c.keys), WaitingForKey);
        EXPECT_EQ(Title(), c.title);
        EXPECT_EQ(ShownDates(), c.dates) << c.title;
        Keys().ClearScript();
    }
    EXPECT_EQ(Row(6, 25, 28), " Die");  // centred
}

// The tax falls due once a year, so no page question takes any of the paging keys. From 2026, 73
// steps reach 2099, and the 74th wraps round to the current year, while UP in 2026 does not wrap
// to 2099.
TEST_F(PaymentSchedule, YearViewStaysWithinThisYearAnd2099) {
    File(Tax);
    std::initializer_list<int> up = {KeyF5, KeyUp};
    EXPECT_EQ(Run(up), WaitingForKey);
    EXPECT_EQ(Title(), "2026");
    Keys().ClearScript();
    // Keys queued here are still there when Run starts with an empty script, which allows
    // sequences too long to write out.
    Keys().Type(KeyF5);
    for (int i = 0; i < 73; ++i) Keys().Type(KeyDown);
    EXPECT_EQ(Run({}), WaitingForKey);
    EXPECT_EQ(Title(), "2099");
    Keys().ClearScript();
    Keys().Type(KeyF5);
    for (int i = 0; i < 74; ++i) Keys().Type(KeyDown);
    EXPECT_EQ(Run({}), WaitingForKey);
    EXPECT_EQ(Title(), "2026");
    // The year paged to is also kept in the shared shown year, here after the wrap.
    EXPECT_EQ(shown_.year, 2026);
}

TEST_F(PaymentSchedule, ExactlyTenLinesStillAskForTheNextPage) {
    File("\"25.03.2026\",\"1M\",\"MIE\",\"1,00\",\"Miete\"\r\n");
    EXPECT_EQ(Run({KeyF5}), WaitingForKey);
    EXPECT_EQ(ShownDates(), "25.03. 25.04. 25.05. 25.06. 25.07. 25.08. 25.09. 25.10. 25.11. 25.12.");
    EXPECT_NE(Row(24).find("Weiter  SPACE      Abbruch  ESC"), std::string::npos) << Row(24);
    Keys().ClearScript();
    // The page question comes as soon as the tenth row is filled, before it is known whether
    // another line follows. SPACE therefore leads to an empty page here.
    EXPECT_EQ(Run({KeyF5, ' '}), WaitingForKey);
    EXPECT_NE(Row(24).find("Druck  F7"), std::string::npos);
    EXPECT_EQ(ShownDates(), "");  // SPACE turned to a cleared page
    Keys().ClearScript();
    // Eleven lines: the second page shows the eleventh alone.
    File("\"25.02.2026\",\"1M\",\"MIE\",\"1,00\",\"Miete\"\r\n");
    EXPECT_EQ(Run({KeyF5, ' '}), WaitingForKey);
    EXPECT_EQ(ShownDates(), "25.12.");
}

TEST_F(PaymentSchedule, AMissingFileReturnsAfterAKey) {
    EXPECT_EQ(Run({}), WaitingForKey);
    EXPECT_NE(Row(24).find("Dateifehler  -  Taste drücken"), std::string::npos);
    // How to make the file stands above it.
    EXPECT_NE(Row(22).find("Datei  FAELLIG.DAT  fehlt: anlegen unter \"Dateieditor\", \"Zahlungstermine\""),
              std::string::npos)
        << Row(22);
    Keys().ClearScript();
    // The script was cleared and the screen starts afresh, so the one key answers the message and
    // the screen returns without showing a view.
    EXPECT_EQ(Run({' '}), Returned);
    EXPECT_TRUE(LoadDueDates("FAELLIG.DAT", 2026).schedule.thisYear.lines.empty());
}

TEST_F(PaymentSchedule, AFileThatCannotBeReadIsNamedWithItsCause) {
    struct Case {
        // Lambdas without captures convert to plain function pointers, so each case can carry the
        // way its unreadable file is made. The link to /proc/self/mem opens but fails on the first
        // read, because nothing is mapped at address 0; the other two causes are found without
        // reading.
        void (*make)();
        const char* cause;
        bool toldFirst;  // a read error after the open is shown first and waits for its key
    } cases[] = {
        {[] { std::filesystem::create_directory("FAELLIG.DAT"); }, "FAELLIG.DAT  ist ein Verzeichnis", false},
        {[] { std::filesystem::create_symlink("/proc/self/mem", "FAELLIG.DAT"); }, "FAELLIG.DAT : Lesefehler", true},
        {[] { std::filesystem::create_symlink("weg.dat", "FAELLIG.DAT"); }, "FAELLIG.DAT : Verweis ohne Ziel", false},
    };
    for (const Case& c : cases) {
        // Removes the directory or link of the case before. A link is deleted itself and its
        // target is not touched.
        std::filesystem::remove_all("FAELLIG.DAT");
        c.make();
        // A read error has a message of its own in front, so that case needs one key more to
        // arrive at the same final screen as the others.
        EXPECT_EQ(Run(c.toldFirst ? test::KeyScript{' '} : test::KeyScript{}), WaitingForKey);
        EXPECT_NE(Row(24).find("Dateifehler  -  Taste drücken"), std::string::npos) << c.cause;
        EXPECT_NE(Row(22).find(c.cause), std::string::npos) << Row(22);
        Keys().ClearScript();
    }
}

TEST_F(PaymentSchedule, AYearBeyondTheListsBoundIsReported) {
    std::string entries;
    // The <= adds one entry more than fits: 2001 monthly entries make 24012 lines a year, twelve
    // above the bound of 24000.
    for (int i = 0; i <= MaxDueDateLines / 12; ++i) entries += "\"01.01.2020\",\"1M\",\"\",\"1,00\",\"x\"\r\n";
    File(entries);
    EXPECT_EQ(Run({}), WaitingForKey);
    EXPECT_NE(Row(24).find("FAELLIG.DAT   nur die ersten 24000 Termine eines Jahres werden gezeigt"), std::string::npos)
        << Row(24);
}

TEST_F(PaymentSchedule, AHugeFileIsReadAsFarAsItsFormatHoldsAndSaidSo) {
    std::string entries;
    for (std::size_t i = 0; i < MaxDueDateFileEntries; ++i) entries += Tax;
    // One entry above the limit is followed by 64 MiB without a line break or ENDE, so the reader
    // has to stop by its own bound and cannot wait for the end mark.
    dir_.Write("FAELLIG.DAT", entries + Tax + std::string(64 << 20, 'x'));
    EXPECT_EQ(Run({}), WaitingForKey);
    EXPECT_NE(Row(24).find("FAELLIG.DAT   ist zu lang: nur die ersten 4000 Einträge werden gelesen"), std::string::npos)
        << Row(24);
    // Each tax entry gives one line in 2026, so the number of lines equals the number of entries
    // accepted.
    EXPECT_EQ(LoadDueDates("FAELLIG.DAT", 2026).schedule.thisYear.lines.size(), MaxDueDateFileEntries);
}

TEST_F(PaymentSchedule, EntriesWithNumbersBeyondAnyRangeArePassedOverAndSaidSo) {
    const std::string nonsense = "\"0e380\",\"1M\",\"\",\"9,99\",\"Unsinn\"\r\n";
    // 1e400 is beyond the range of a double. The first file has one bad entry and the second has
    // two, which also tests the singular and plural wording of the message.
    for (const std::string& entries : {nonsense, nonsense + "\"01.03.2020\",\"1e400M\",\"\",\"9,99\",\"Unsinn\"\r\n"}) {
        File(entries + Tax);
        Keys().ClearScript();
        EXPECT_EQ(Run({}), WaitingForKey);
        EXPECT_NE(
            Row(24).find(entries == nonsense ? "FAELLIG.DAT   1 Eintrag mit ungültigen Zahlen wird übergangen"
                                             : "FAELLIG.DAT   2 Einträge mit ungültigen Zahlen werden übergangen"),
            std::string::npos)
            << Row(24);
        Keys().ClearScript();
        // The space dismisses the message, after which the year view shows the valid entry alone:
        // bad entries are dropped one by one and do not end the reading.
        EXPECT_EQ(Run({' ', KeyF5}), WaitingForKey);
        EXPECT_EQ(ShownDates(), "10.05.");
    }
}

TEST_F(PaymentSchedule, AmountsWithAnExponentAreNotShownAsTypedButPassedOverAndSaidSo) {
    // A number parser would accept both amounts, 1e3 as 1000 and nan as a special value, yet
    // neither is a valid amount in this file.
    File("\"10.06.2026\",\"J\",\"ST\",\"1e3\",\"Exponent\"\r\n\"10.07.2026\",\"J\",\"\",\"nan\",\"x\"\r\n" + Tax);
    EXPECT_EQ(Run({}), WaitingForKey);
    EXPECT_NE(Row(24).find("FAELLIG.DAT   2 Einträge mit ungültigen Zahlen werden übergangen"), std::string::npos)
        << Row(24);
    Keys().ClearScript();
    EXPECT_EQ(Run({' ', KeyF5}), WaitingForKey);
    EXPECT_EQ(ShownDates(), "10.05.");
}

TEST_F(PaymentSchedule, LeavesWithEsc) {
    File(Rent);
    // Twelve rent lines bring up the page question, which takes the first ESC; only the second one
    // leaves the screen.
    EXPECT_EQ(Run({KeyF5, KeyEsc, KeyEsc}), Returned);
}

class SchedulePrintout : public PaymentSchedule {
protected:
    // The port is in place before any key can start a printout, and the model is chosen before
    // ApplyPrinterModel takes it over. The quality choice would ask for another key, which the
    // scripts do not contain.
    void SetUp() override {
        PaymentSchedule::SetUp();
        test::InstallFakePort();
        settings.printerModel = 2;
        ApplyPrinterModel();
        settings.printerNLQ = 0;  // "Drucken { F2 }" without the quality choice
    }
    void TearDown() override {
        test::RemoveFakePort();
        PaymentSchedule::TearDown();
    }
    // What follows the page length command.
    static std::string Printed() {
        // Cuts off the printer setup, which the comparisons below do not cover. When the command
        // is missing, the returned text matches no expected printout and names the reason in the
        // failure.
        const std::string pageLength = PrinterCode(80) + static_cast<char>(settings.pageLength) + "\r";
        const auto at = fakePort.received.find(pageLength);
        return at == std::string::npos ? "(no page length)" : fakePort.received.substr(at + pageLength.size());
    }
};

// In code page 437 the double line is a single byte, so the first byte of the converted text can
// be repeated 70 times. The UTF-8 form has three bytes and could not be used this way.
const std::string Rule = std::string(7, ' ') + std::string(70, "═"_cp[0]) + "\r\n";
const std::string TableHead =
    std::string(10, ' ') + std::string("┌────────┬──────────┬─────┬─────────────────────────────────────┐"_cp) +
    "\r\n" + std::string(10, ' ') +
    std::string("│ Datum  │ Betrag   │ Art │ Bezeichnung                         │"_cp) + "\r\n" +
    std::string(10, ' ') + std::string("├────────┼──────────┼─────┼─────────────────────────────────────┤"_cp) + "\r\n";
const std::string TableFoot =
    std::string(10, ' ') + std::string("└────────┴──────────┴─────┴─────────────────────────────────────┘"_cp) + "\r\n";

TEST_F(SchedulePrintout, AMonthWithItsHeadLinesAndTotal) {
    File(Rent + Tax);
    EXPECT_EQ(Run({KeyF3, KeyF7, KeyF2}), WaitingForKey);
    // Compared as a whole, so margins, line ends and order count too. The total is 50,00 + 1000,00
    // = 1050,00, and the form feed at the end throws out the page.
    const std::string expected =
        "\033E" + Rule + "       ZELO 2.20" + std::string(37, ' ') + "Zahlungstermine Mai 2026\r\n" + Rule + "\033F" +
        "\n\n\r\n" + TableHead + std::string(10, ' ') +
        std::string("│ 10.05. │    50,00 │  ST │ Steuer                              │"_cp) + "\r\n" +
        std::string(10, ' ') + std::string("│ 25.05. │  1000,00 │ MIE │ Miete                               │"_cp) +
        "\r\n" + TableFoot +
        "            Summe     1050,00\r\n"
        "            =================\r\n"
        "\x0c";
    EXPECT_EQ(Printed(), expected);
    EXPECT_FALSE(printJobActive);
    EXPECT_NE(Row(24).find("Druck  F7"), std::string::npos);
}

TEST_F(SchedulePrintout, AnEmptyViewPrintsTheClosingLinesOnly) {
    File(Tax);
    // The only payment is in May, so June has no lines. The page head and table head are left out
    // as well, and the total is printed as zero.
    EXPECT_EQ(Run({KeyF3, KeyDown, KeyF7, KeyF2}), WaitingForKey);
    EXPECT_EQ(Printed(), TableFoot +
                             "            Summe        0,00\r\n"
                             "            =================\r\n"
                             "\x0c");
}

TEST_F(SchedulePrintout, PagesBreakAfterTheirLinesAndTheFilterStandsInTheHead) {
    File(Rent);
    settings.paramList[11] = "MIEMiete";
    // The offset is also the number of blank lines at the top of the page. With eight lines to a
    // page, the twelve rents split into January to August and September to December.
    settings.firstLineOffset = 37;  // 8 lines a page
    EXPECT_EQ(Run({KeyF6, KeyDown, KeyEnter, KeyF5, KeyEsc, KeyF7, KeyF2}), WaitingForKey);
    const std::string printed = Printed();
    std::string blankLines;
    for (int i = 0; i < 37; ++i) blankLines += "\r\n";
    EXPECT_EQ(printed.substr(0, blankLines.size()), blankLines);
    const std::string head = "       ZELO 2.20" + std::string(33, ' ') + "Zahlungstermine   (MIE) 2026\r\n";
    const auto first = printed.find(head);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(printed.find(head, first + 1), std::string::npos);
    const auto pageBreak = printed.find("\x0c");
    EXPECT_NE(printed.find("│ 25.08. │"_cp), std::string::npos);
    EXPECT_LT(printed.find("│ 25.08. │"_cp), pageBreak);
    // September must come after the second head, not merely after the form feed, so the head is
    // repeated before the table goes on.
    EXPECT_GT(printed.find("│ 25.09. │"_cp), printed.find(head, first + 1));
    EXPECT_NE(printed.find("  Summe    12000,00\r\n"), std::string::npos);
}

TEST_F(SchedulePrintout, EveryDueDateOfABigYearIsPrintedAndSummed) {
    std::string entries;
    // 500 monthly entries give 6000 lines, well below the yearly bound, and 6000 times 1000,00 is
    // 6000000,00. That is ten characters, one more than the column for the total normally takes.
    for (int i = 0; i < 500; ++i) entries += "\"01.01.2020\",\"1M\",\"MIE\",\"1000,00\",\"Miete\"\r\n";
    File(entries);
    // ESC ends the first view at its page question, and then the year view at its own.
    EXPECT_EQ(Run({KeyEsc, KeyF5, KeyEsc, KeyF7, KeyF2}), WaitingForKey);
    const std::string printed = Printed();
    auto count = [&](std::string_view what) {
        int n = 0;
        // Searching on from at + 1 moves past the hit just counted; starting at the same place
        // again would never end.
        for (auto at = printed.find(what); at != std::string::npos; at = printed.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("│ 01.12. │"_cp), 500);
    EXPECT_EQ(count("│ 01.01. │"_cp), 500);
    EXPECT_NE(printed.find("  Summe   6000000,00\r\n"), std::string::npos);  // whole, not cut to 9
    EXPECT_EQ(printed.find("nur die ersten"), std::string::npos);
}

TEST_F(SchedulePrintout, NextPaymentsInDecemberPrintNextYearsLinesUnderTheirTitle) {
    Today("10.12.2026");
    File("\"15.01.2027\",\"J\",\"\",\"2,00\",\"Neu\"\r\n\"20.12.2020\",\"J\",\"\",\"1,00\",\"Dez\"\r\n");
    EXPECT_EQ(Run({KeyF7, KeyF2}), WaitingForKey);
    const std::string printed = Printed();
    EXPECT_NE(printed.find("       ZELO 2.20" + std::string(16, ' ') +
                           std::string("Die nächsten Zahlungstermine bis Februar 2027\r\n"_cp)),
              std::string::npos);
    // Next year's line follows December's although its day and month are smaller, and both go into
    // the total: 1,00 + 2,00 = 3,00.
    EXPECT_LT(printed.find("│ 20.12. │"_cp), printed.find("│ 15.01. │"_cp));
    EXPECT_NE(printed.find("  Summe        3,00\r\n"), std::string::npos);
}

TEST_F(SchedulePrintout, APrinterFaultStopsThePrintoutButNotTheView) {
    File(Rent + Tax);
    EXPECT_EQ(Run({KeyF3, KeyF7, KeyF2}), WaitingForKey);
    // A fresh port drops the first printout, which contained a total and would spoil the check
    // below. Four writes then succeed and the fifth reports error 25.
    fakePort = test::FakePort{};
    fakePort.writeResults = {0, 0, 0, 0, 25};  // a device fault inside the page head
    Keys().ClearScript();
    // The extra space answers the fault message. The month view must then be back with both dates
    // and the print job closed, so that printing can be started again.
    EXPECT_EQ(Run({KeyF3, KeyF7, KeyF2, ' '}), WaitingForKey);
    EXPECT_EQ(fakePort.received.find("Summe"), std::string::npos);
    EXPECT_EQ(ShownDates(), "10.05. 25.05.");
    EXPECT_FALSE(printJobActive);
}

}  // namespace
}  // namespace zelo
