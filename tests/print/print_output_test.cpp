/*
 * Checks how a printout is started, fed and ended by comparing the exact bytes that reach a fake
 * printer port. A test scripts the port's answers (0 or an error number) and the keys, calls
 * PrintStart, the line operations and EndPrintout, then reads back bytes, call counts, beeps and
 * screen rows. RunScreen with no answering key stops at the wait and shows the screen there; a
 * further call with a key yields the return value. The calls share the globals printJobActive,
 * printCharMode and printedLineCount. The last test sends a printout through the real port layer
 * into a file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "base/cp437.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/settings.h"
#include "print/fake_port.h"
#include "print/print_output.h"
#include "print/printer_codes.h"
#include "support/screen.h"
#include "ui/keyboard.h"
#include "ui/keys.h"

namespace zelo {
namespace {

using namespace std::string_literals;
using test::fakePort;

// The s suffix keeps the closing NUL; built from a plain literal, the string would end before it
// and the comparison would be one byte short.
const std::string CommonReset = "\x1b@\x12\x1bP\x1bl\x00"s;
const std::string Uni = "\x1bU\x01";
const std::string Pica = "\x12\x1bP";
const std::string Usa = "\x1bR\x00"s;
const std::string German = "\x1bR\x02";
const std::string SwiftInit = "\x1b@\x1b~50\x1bt1\x1bP\x1bl\x01";

// Each test starts with the fake port in place and the printout globals cleared, since globals
// would otherwise carry over from the test before.
class PrintOutput : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        test::InstallFakePort();
        printJobActive = false;
        printCharMode = printedLineCount = 0;
    }
    void TearDown() override {
        test::RemoveFakePort();
        ScreenTest::TearDown();
    }
    // The model number alone is not enough: ApplyPrinterModel derives from it the charset and
    // quality capabilities on which the dialog and the initialisation depend.
    static void Select(int model) {
        settings.printerModel = model;
        ApplyPrinterModel();
    }
    // PrintStart with a printer chosen and F2, so the line operations can follow.
    void Started(int model = 2) {
        Select(model);
        Keys().Type(KeyF2);
        // A failing ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(PrintStart(), 0);
        // Drops the initialisation bytes and counts, so that a test sees just what its own calls
        // send. Scripted results are not touched here.
        fakePort.received.clear();
        fakePort.opens = fakePort.writes = fakePort.closes = 0;
    }
};

// The order is reset, unidirectional code, pitch, US character set, then the quality: F2 gives
// "x0", F3 gives "x1". Model 1 has no quality code and stays in the German set, with character
// mode 1 instead of 2. Model 3 gets its extra German sequence at the very end, after the quality.
TEST_F(PrintOutput, InitialisationBytesForEachModelAndQuality) {
    struct Case {
        int model;
        int key;
        std::string bytes;
        int charMode;
    } cases[] = {
        {2, KeyF3, CommonReset + Uni + Pica + Usa + "\x1bx1", 2},
        {2, KeyF2, CommonReset + Uni + Pica + Usa + "\x1bx0", 2},
        {1, KeyF2, CommonReset + Uni + Pica + German, 1},
        {3, KeyF3, SwiftInit + Uni + Pica + Usa + "\x1bx1" + German, 2},
        {4, KeyF2, "\x1b@\x12\x1bP" + Uni + Pica + Usa + "\x1bx0", 2},
        {5, KeyF3, CommonReset + Uni + Pica + Usa + "\x1bx1", 2},
    };
    for (const auto& c : cases) {
        // The bytes and the single opening are expected per model, so the port starts afresh in
        // each round.
        test::InstallFakePort();
        Select(c.model);
        Keys().Type(c.key);
        EXPECT_EQ(PrintStart(), 0) << c.model;
        EXPECT_EQ(fakePort.received, c.bytes) << c.model;
        EXPECT_EQ(fakePort.opens, 1);
        EXPECT_FALSE(fakePort.channelOpen);
        EXPECT_TRUE(printJobActive);
        EXPECT_EQ(printCharMode, c.charMode) << c.model;
        EXPECT_EQ(Keys().beeps, 1) << "one beep of the dialog, no error";
        Keys().beeps = 0;
    }
}

// Slot 3 is " 0", so neither the NLQ nor the DRAFT sequence is sent although both are defined.
// Slot 2 is " 1", which gives character mode 2 and the US set. The \x12 before <PICA> is added by
// PrinterCode and is not part of the definition.
TEST_F(PrintOutput, UserPrinterWithoutNearLetterQuality) {
    auto& d = settings.printerDefs;
    d[1] = "NADEL";
    d[2] = " 1";
    d[3] = " 0";
    d[4] = " 9";
    d[5] = " 0";
    d[6] = "<RESET>";
    d[8] = "<PICA>";
    d[14] = "<NLQ>";
    d[15] = "<DRAFT>";
    d[20] = "<US>";
    d[21] = "<DT>";
    d[23] = "<UNI>";
    Select(9);
    Keys().Type(KeyF2);
    EXPECT_EQ(PrintStart(), 0);
    EXPECT_EQ(fakePort.received, "<RESET><UNI>\x12<PICA><US>");
    EXPECT_EQ(printCharMode, 2);
}

// No key is scripted, so PrintStart stops at its question. Model 2 can choose between two
// qualities; model 1 cannot and is only asked whether to print. The port stays closed until the
// question is answered.
TEST_F(PrintOutput, QualityDialogs) {
    Select(2);
    EXPECT_EQ(RunScreen([] { PrintStart(); }), WaitingForKey);
    EXPECT_EQ(Row(24, 13, 66), " Entwurf  F2      Schönschrift  F3      Abbruch  ESC  ");
    EXPECT_EQ(fakePort.opens, 0);
    Select(1);
    EXPECT_EQ(RunScreen([] { PrintStart(); }), WaitingForKey);
    EXPECT_EQ(Row(24, 23, 54), " Drucken  F2      Abbruch  ESC  ");
}

TEST_F(PrintOutput, CancelAndNoPrinterSendNothing) {
    for (int model : {1, 2}) {
        Select(model);
        // Set beforehand, so that the checks prove PrintStart clears the state of an earlier
        // printout when it is cancelled.
        printJobActive = true;
        printCharMode = 2;
        Keys().Type(KeyEsc);
        EXPECT_EQ(PrintStart(), 27) << model;
        EXPECT_FALSE(printJobActive);
        EXPECT_EQ(printCharMode, 0);
    }
    settings.printerModel = 0;
    EXPECT_EQ(RunScreen([] { PrintStart(); }), WaitingForKey);
    EXPECT_NE(Row(24).find(" Kein Drucker definiert   Drucker wählen unter \"Konfigurieren\", \"Drucker\""),
              std::string::npos)
        << Row(24);
    Keys().Type('x');
    printJobActive = true;
    EXPECT_EQ(PrintStart(), 1);
    EXPECT_FALSE(printJobActive);
    const int beeps = Keys().beeps;
    // The 1 stands for the missing printer, not for the inactive job: with a printer chosen,
    // EndPrintout still reaches the port after a fault has cleared printJobActive.
    EXPECT_EQ(PrintLine("a"), 1);
    EXPECT_EQ(PrintRawLine("a"), 1);
    EXPECT_EQ(PrintRaw("a"), 1);
    EXPECT_EQ(EndPrintout(), 1);
    EXPECT_EQ(Keys().beeps, beeps) << "line operations return 1 silently";
    EXPECT_EQ(fakePort.opens, 0);
}

TEST_F(PrintOutput, LineOperationsSendExactlyTheirBytes) {
    Started(1);
    EXPECT_EQ(PrintLine("ä║"_cp), 0);
    EXPECT_EQ(PrintRawLine("\x1b*\x04\x02\x00\xff"s), 0);
    EXPECT_EQ(PrintRaw("\x0c"), 0);
    EXPECT_EQ(PrintRaw(""), 0);
    // In the German set ä is sent as "{". The box character needs "|", which that set lacks, so
    // the line switches to US for one character and back. The raw line passes unchanged, NUL
    // included, and gains only CR LF; PrintRaw adds nothing.
    EXPECT_EQ(fakePort.received, "{" + Usa + "|" + German + "\r\n" + "\x1b*\x04\x02\x00\xff\r\n"s + "\x0c");
    // One opening per call, even for the empty PrintRaw. Only the two line calls raise
    // printedLineCount.
    EXPECT_EQ(fakePort.opens, 4);
    EXPECT_EQ(fakePort.closes, 4);
    EXPECT_EQ(printedLineCount, 2);
    EXPECT_EQ(settings.printerPort, fakePort.lastPort);
}

TEST_F(PrintOutput, TimeOutsAreRetriedSilentlyUpToOneHundredTimes) {
    Started();
    fakePort.Repeat(fakePort.openResults, 24, 50);
    EXPECT_EQ(PrintLine("x"), 0);
    EXPECT_EQ(fakePort.received, "x\r\n");
    EXPECT_EQ(printedLineCount, 1);
    EXPECT_EQ(Keys().beeps, 1) << "only the start dialog beeped";

    // The hundred retries are shared by the steps of one call, and counted anew per call.
    for (int call = 0; call < 2; ++call) {
        // 40 + 40 + 20 is exactly the hundred retries allowed to one call. The second round would
        // fail if the count carried over from the first.
        fakePort.Repeat(fakePort.openResults, 24, 40);
        fakePort.Repeat(fakePort.writeResults, 24, 40);
        fakePort.Repeat(fakePort.closeResults, 24, 20);
        EXPECT_EQ(PrintRaw("y"), 0);
    }
    EXPECT_EQ(Keys().beeps, 1);
    EXPECT_TRUE(printJobActive);

    // The first attempt and a hundred retries all fail, which is the smallest number that brings
    // up the message.
    fakePort.Repeat(fakePort.openResults, 24, 101);
    EXPECT_EQ(RunScreen([] { PrintLine("z"); }), WaitingForKey);
    EXPECT_EQ(Row(24, 2, 78).find(" Drucker meldet sich nicht "), 24u);
    fakePort.openResults.clear();
    fakePort.Repeat(fakePort.openResults, 24, 101);
    Keys().Type('x');
    EXPECT_EQ(PrintLine("z"), 24);
    EXPECT_FALSE(printJobActive);
    EXPECT_EQ(printCharMode, 0);
    EXPECT_EQ(printedLineCount, 1);
}

TEST_F(PrintOutput, OtherFaultsAreShownAtOnceAndCloseTheChannel) {
    struct Case {
        int error;
        const char* shown;
    } cases[] = {
        {27, " Papier fehlt "}, {55, " Druckerfehler "}, {57, " Device I/O Fehler "}, {25, " Drucker falsch "}};
    for (const auto& c : cases) {
        // The first pass has no key and shows the message; the second answers it, so that
        // PrintLine returns its error. Each needs its own start, because the fault ends the
        // printout.
        Started();
        fakePort.writeResults = {c.error};
        EXPECT_EQ(RunScreen([] { PrintLine("abc"); }), WaitingForKey);
        EXPECT_NE(Row(24).find(c.shown), std::string::npos) << c.error;
        // Already over while the message waits, which F9 or F10 may leave by an error.
        EXPECT_FALSE(printJobActive);
        Started();
        fakePort.writeResults = {c.error};
        Keys().Type('x');
        EXPECT_EQ(PrintLine("abc"), c.error);
        // A single write shows that these errors, unlike 24, are not retried. The channel must
        // still be closed after the failed write.
        EXPECT_EQ(fakePort.writes, 1);
        EXPECT_EQ(fakePort.closes, 1);
        EXPECT_FALSE(fakePort.channelOpen);
        EXPECT_FALSE(printJobActive);
    }
}

TEST_F(PrintOutput, ARepeatedWriteSendsOnlyWhatThePortHasNotTaken) {
    Started();
    // Each failing write still takes three bytes: "012", then "345", and the third write sends
    // "6789" with CR LF. Starting over from the front would print digits twice.
    fakePort.takenOnFault = 3;
    fakePort.writeResults = {24, 24};
    EXPECT_EQ(PrintRawLine("0123456789"), 0);
    EXPECT_EQ(fakePort.received, "0123456789\r\n");
    EXPECT_EQ(fakePort.writes, 3);
}

TEST_F(PrintOutput, TestModeShowsTheLineCountInTheTitleLine) {
    Started();
    settings.testMode = true;
    Video().PrintAt(2, 36, "#######");
    PrintLine("first");
    // The count is shown before the line is added, so the first line shows 0 and the 124th shows
    // 123. Three columns are overwritten, right-aligned, and the marks on both sides must survive.
    EXPECT_EQ(Row(2, 36, 42), "##  0##");
    for (int line = 2; line <= 124; ++line) PrintLine("x");
    EXPECT_EQ(Row(2, 38, 40), "123");
    // Only the last three digits fit, so 1000 appears as "000". The next line is sent without test
    // mode and would show "001" if the display were still updated.
    printedLineCount = 1000;
    PrintRawLine("x");
    EXPECT_EQ(Row(2, 38, 40), "000");
    settings.testMode = false;
    PrintLine("x");
    EXPECT_EQ(Row(2, 38, 40), "000");
    EXPECT_EQ(printedLineCount, 1002);
    PrintRaw("not counted");
    EXPECT_EQ(printedLineCount, 1002);
}

TEST_F(PrintOutput, EndOfPrintoutSendsFormFeedAndTheSwiftReset) {
    Started(3);
    EXPECT_EQ(EndPrintout(), 0);
    EXPECT_EQ(fakePort.received, "\x0c\x1b@\x1b~51");
    EXPECT_FALSE(printJobActive);
    EXPECT_EQ(printCharMode, 0);

    Started(2);
    EXPECT_EQ(EndPrintout(), 0);
    EXPECT_EQ(fakePort.received, "\x0c");
    EXPECT_EQ(fakePort.opens, 2) << "the empty reset still opens and closes the port";

    // After a fault both are still sent, each reporting its own fault.
    Started(3);
    // Only the form feed fails. The reset is sent all the same, and the result is still the 27 of
    // the first part.
    fakePort.writeResults = {27};
    Keys().Type('x');
    EXPECT_EQ(EndPrintout(), 27);
    EXPECT_EQ(fakePort.received, "\x1b@\x1b~51");
}

// A printer whose reader went away answers nothing more: after the one message the page end
// is tried once per part, without retries, without another message or key.
TEST_F(PrintOutput, AfterAnAnsweredFaultThePageEndIsTriedOnceQuietly) {
    Started(3);  // the Swift, so the page end has two parts
    fakePort.Repeat(fakePort.writeResults, 24, 1000);
    // The first opening succeeds, so PrintLine meets its fault while writing; from then on
    // openings time out as well.
    fakePort.Repeat(fakePort.openResults, 0, 1);
    fakePort.Repeat(fakePort.openResults, 24, 1000);
    Keys().Type('x');
    EXPECT_EQ(PrintLine("abc"), 24);
    EXPECT_EQ(Keys().beeps, 2) << "the start dialog and the one message";
    const int opens = fakePort.opens;
    EXPECT_EQ(RunScreen([] { EXPECT_EQ(EndPrintout(), 24); }), Returned) << "no key asked for";
    EXPECT_EQ(fakePort.opens - opens, 2) << "form feed and reset, one attempt each";
    EXPECT_EQ(Keys().beeps, 2);
    EXPECT_FALSE(fakePort.channelOpen);
    EXPECT_FALSE(printJobActive);

    // The next printout has the full policy again.
    fakePort.openResults.clear();
    fakePort.writeResults.clear();
    Started(3);
    fakePort.Repeat(fakePort.openResults, 24, 50);
    EXPECT_EQ(EndPrintout(), 0);
    EXPECT_EQ(fakePort.received, "\x0c\x1b@\x1b~51");
}

// A slow printer keeps the program away from its key waits, where the screen is drawn: it is
// drawn before the printout starts (the question gone) and at every send (a new key bar).
TEST_F(PrintOutput, TheScreenIsDrawnAtEverySendOfAPrintout) {
    Select(1);
    std::vector<bool> shownAtWrite;
    // The hook refers to a local vector, so nothing may be written through the port once the test
    // body has ended.
    fakePort.onWrite = [&] { shownAtWrite.push_back(Keys().ShowsVideo()); };
    Keys().Type(KeyF2);
    ASSERT_EQ(PrintStart(), 0);
    ShowKeyBar("{ Bitte warten - Druckausgabe läuft }"_cp);
    PrintLine("a");
    ShowKeyBar("{ anders }");
    PrintRaw("b");
    PrintRawLine("c");
    EndPrintout();
    // Six writes: one from PrintStart, three from the calls between, and two from EndPrintout,
    // whose reset is empty for model 1 but still reaches the port.
    EXPECT_EQ(shownAtWrite, std::vector<bool>(6, true));
}

TEST_F(PrintOutput, EscStopsAPrintoutBetweenTwoLines) {
    Started(1);
    Keys().TypeAhead('x');  // other keys pressed meanwhile change nothing
    EXPECT_EQ(PrintLine("a"), 0);
    Keys().TypeAhead('y');
    Keys().TypeAhead(KeyEsc);
    // Esc is found behind the waiting 'y' and before anything is sent, so "b" never reaches the
    // printer and the result is 27, as for Esc in the dialog.
    EXPECT_EQ(PrintRawLine("b"), 27);
    EXPECT_TRUE(PrintoutCancelled());
    EXPECT_FALSE(printJobActive);
    EXPECT_EQ(fakePort.received, "a\r\n");
    fakePort.received.clear();
    const int beeps = Keys().beeps;
    EXPECT_EQ(RunScreen([] { EndPrintout(); }), WaitingForKey);
    EXPECT_EQ(fakePort.received, "\x0c") << "the form feed comes before the message";
    EXPECT_NE(Row(24).find(" Druckausgabe abgebrochen "), std::string::npos) << Row(24);
    EXPECT_EQ(Keys().beeps, beeps + 1);
    EXPECT_FALSE(PrintoutCancelled());
    Keys().Type('x');
    EXPECT_EQ(EndPrintout(), 0) << "told once";
    EXPECT_EQ(Keys().beeps, beeps + 1);

    Started(1);
    EXPECT_FALSE(PrintoutCancelled());
    // Only the line operations look for Esc. A raw sequence goes out whole, and a waiting Esc does
    // not stop it.
    Keys().TypeAhead(KeyEsc);
    EXPECT_EQ(PrintRaw("raw bytes are no line"), 0);
}

TEST_F(PrintOutput, PrinterReadyAsksThePortInUse) {
    settings.printerPort = "LPT2:";
    fakePort.readyAnswer = false;
    EXPECT_FALSE(PrinterReady());
    EXPECT_EQ(fakePort.lastPort, "LPT2:");
    fakePort.readyAnswer = true;
    EXPECT_TRUE(PrinterReady());
    // The question is answered without opening the port.
    EXPECT_EQ(fakePort.opens, 0);
}

TEST_F(PrintOutput, AStartThatFailsLeavesNoPrintoutRunning) {
    Select(2);
    // The fault hits the opening after F3 has been accepted, so the dialog is already over and the
    // key typed after F3 answers the error message.
    fakePort.openResults = {ErrDeviceUnavailable};
    Keys().Type(KeyF3);
    EXPECT_EQ(RunScreen([] { PrintStart(); }), WaitingForKey);
    EXPECT_NE(Row(24).find(" Gerät nicht vorhanden "), std::string::npos);
    fakePort.openResults = {ErrDeviceUnavailable};
    Keys().Type(KeyF3);
    Keys().Type('x');
    EXPECT_EQ(PrintStart(), ErrDeviceUnavailable);
    EXPECT_FALSE(printJobActive);
    EXPECT_EQ(printCharMode, 0);
}

// The whole road with the real port layer: a printout captured by a file named LPT1.
TEST_F(PrintOutput, PrintoutIntoAFileNamedLpt1) {
    test::RemoveFakePort();
    namespace fs = std::filesystem;
    // mkdtemp writes the final name over the six X characters, so this must be a writable array
    // and not a literal.
    char pattern[] = "/tmp/zelo-print-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path previous = fs::current_path();
    fs::current_path(pattern);
    // The name LPT1 is looked up in the working directory, hence the change of directory before
    // this. Each print call opens the port anew, so the full text is found only if every opening
    // appends.
    ASSERT_EQ(WriteFileAtomically("LPT1", ""), 0);
    Select(1);
    Keys().Type(KeyF2);
    ASSERT_EQ(PrintStart(), 0);
    EXPECT_EQ(PrintLine("Grüße │"_cp), 0);
    EXPECT_EQ(PrintRaw(PrinterCode(80) + "\x46"), 0);
    EXPECT_EQ(EndPrintout(), 0);
    EXPECT_EQ(ReadWholeFile("LPT1").value_or(""),
              CommonReset + Uni + Pica + German + "Gr}~e " + Usa + "|" + German + "\r\n" + "\033C\x46" + "\x0c");
    // Leave the directory before deleting it; later tests would otherwise run in a working
    // directory that no longer exists.
    fs::current_path(previous);
    fs::remove_all(pattern);
}

}  // namespace
}  // namespace zelo
