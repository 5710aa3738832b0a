/*
 * Checks reading, editing and writing of a printer definition file, first on the parser and writer
 * alone, then through the full-screen editor with scripted keys. Parsing spreads a file over two
 * places: the control codes go into the table, the name and the numbers into the global settings,
 * and writing takes them from both again. The editor tests queue keys and run the editor either
 * until it returns or, under RunScreen, until the script is used up and the screen can be
 * inspected. ESC in the grid saves, whereas ESC in the property dialog restores the earlier
 * settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/cp437.h"
#include "base/items.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "editors/printer_definition_editor.h"
#include "support/screen.h"
#include "support/workdir.h"
#include "ui/keys.h"

namespace zelo {
namespace {

using namespace std::string_literals;

// A definition file: name, the four numbers, then the sequences.
std::string DefinitionFile(const std::string& name, int sequences, const std::string& firstSequence = "",
                           std::vector<std::string> numbers = {" 1", " 1", " 24", " 0"}) {
    std::string file = QuotedLine(name);
    for (const auto& n : numbers) file += QuotedLine(n);
    for (int i = 0; i < sequences; ++i) {
        // Sequence i holds i % 13 ESC bytes, so the fourteenth (i = 13) is empty and the longest
        // has 12.
        std::string seq = i == 0 ? firstSequence : std::string(static_cast<std::size_t>(i % 13), '\x1b');
        // Puts both ends of the byte range, 0 and 255, into the file. The s suffix keeps the bytes
        // after the NUL; as a plain C string the sequence would end after the @.
        if (i % 5 == 1) seq = "\x1b@\x00\xff"s;
        file += QuotedLine(seq);
    }
    return file;
}

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(PrinterTable, RoundTripOfNameFlagsAndSequences) {
    // The record count comes from the file and is not fixed at 25: shorter and longer files must
    // parse too and be written back byte for byte.
    for (int sequences : {25, 24, 23, 29}) {
        // Parsing writes to these globals, so each round starts from fresh ones; values left by
        // the round before could otherwise satisfy the checks.
        settings = Settings{};
        runState = RunState{};
        const std::string file = DefinitionFile("LQ 850", sequences, "\x1b@\x12\x1bP"s);
        PrinterCodeTable table;
        ASSERT_TRUE(ParsePrinterTable(file, table));
        EXPECT_EQ(table.count, sequences);
        EXPECT_EQ(settings.printerName, "LQ 850");
        EXPECT_EQ(settings.printerPins, 24);
        EXPECT_EQ(settings.printerCharset, 1);
        EXPECT_EQ(settings.printerGraphicFrames, 0);
        // Column 1 is the function name and the codes start in column 2 as right-aligned decimals
        // of three characters. The five bytes of the first sequence fill columns 2 to 6 with 27,
        // 64, 18, 27 and 80, and column 7 is the first blank one.
        EXPECT_EQ(table.records[1][1], "Reset          ");
        EXPECT_EQ(table.records[1][2], " 27");
        EXPECT_EQ(table.records[1][3], " 64");
        EXPECT_EQ(table.records[1][4], " 18");
        EXPECT_EQ(table.records[1][6], " 80");
        EXPECT_EQ(table.records[1][7], "   ");
        // A zero byte has to appear as a digit, because a blank cell means the end of the
        // sequence.
        EXPECT_EQ(table.records[2][4], "  0");
        EXPECT_EQ(table.records[2][5], "255");
        EXPECT_EQ(PrinterDefinitionText(table), file) << sequences << " sequences";
        EXPECT_EQ(Lines(PrinterDefinitionText(table)), 5 + sequences);
    }
}

// The table stops at 29 records: of 31 sequences two are dropped without failing the parse, and
// writing gives 5 + 29 = 34 lines. Record 29 has a blank function name but still counts.
TEST(PrinterTable, RowsBeyondTheFunctionsAndTheThirtiethSequence) {
    settings = Settings{};
    runState = RunState{};
    PrinterCodeTable table;
    ASSERT_TRUE(ParsePrinterTable(DefinitionFile("X", 31), table));
    EXPECT_EQ(table.count, 29);
    EXPECT_EQ(table.records[17][1], "Blattlänge     "_cp);
    EXPECT_EQ(table.records[26][1], "Zch Monat      ");
    EXPECT_EQ(table.records[27][1], "Zch So         ");
    EXPECT_EQ(table.records[28][1], "Zch Ft         ");
    EXPECT_EQ(table.records[29][1], "               ");
    EXPECT_EQ(Lines(PrinterDefinitionText(table)), 34);
}

TEST(PrinterTable, UnreadableFilesGiveTheEmptyTable) {
    // The three faults are a name that starts with a blank, a file that ends after the first
    // number, and an empty file. substr(5) cuts off the line of the name x, five characters with
    // its quotes, CR and LF, so that the name with the blank takes its place.
    for (const std::string& file : {QuotedLine(" Blank first") + DefinitionFile("x", 25).substr(5),
                                    QuotedLine("Name") + QuotedLine(" 1"), std::string()}) {
        settings = Settings{};
        runState = RunState{};
        // A needle count other than 0 shows that a failed parse clears the settings instead of
        // leaving them as they were.
        settings.printerPins = 9;
        PrinterCodeTable table;
        EXPECT_FALSE(ParsePrinterTable(file, table));
        EXPECT_EQ(table.count, 25);
        EXPECT_EQ(settings.printerName, std::string(15, ' '));
        EXPECT_EQ(settings.printerPins, 0);
        EXPECT_EQ(table.records[25][1], "Grafik 72      ");
        EXPECT_EQ(RecordSequence(table, 25), "");
    }
}

TEST(PrinterTable, SequenceEndsAtTheFirstEmptyCell) {
    PrinterCodeTable table = EmptyPrinterTable();
    table.records[3][2] = " 27";
    table.records[3][3] = "   ";
    // This code lies behind a blank cell and must not reach the sequence.
    table.records[3][4] = " 64";
    table.records[4][2] = "27 ";  // as typed: stored unaligned, read by its value
    table.records[4][3] = "  7";
    EXPECT_EQ(RecordSequence(table, 3), "\x1b");
    EXPECT_EQ(RecordSequence(table, 4), "\x1b\x07");
}

// A cell may be blank or hold 0 to 255, except 34, 13 and 10: the file puts each sequence in
// double quotes and ends its line with CR LF, so these three bytes would break its structure. The
// last case shows that the alignment of the digits makes no difference.
TEST(PrinterTable, CellValuesThatAreNoByteOfTheFile) {
    const std::pair<const char*, bool> cases[] = {
        {"   ", true},  {"  0", true},  {"255", true},  {" 27", true},  {"256", false},
        {"999", false}, {" 34", false}, {" 13", false}, {" 10", false}, {"34 ", false},
    };
    for (const auto& [cell, allowed] : cases) EXPECT_EQ(CellValueAllowed(cell), allowed) << cell;
}

// Calls the editor makes through its hook are collected here, so a test can check both how often
// they came and with which number.
std::vector<int> reloads;
void RecordReload(int which) { reloads.push_back(which); }

class PrinterEditorTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        reloads.clear();
        PrinterEditorHooks().loadSettingsFiles = RecordReload;
        // The model before the editor runs: it becomes 9 after a save and is still 2 after a
        // cancel.
        settings.printerModel = 2;
    }
    void TearDown() override {
        // The hooks are global; without this, RecordReload would stay in place for later tests.
        PrinterEditorHooks() = {};
        ScreenTest::TearDown();
    }
    test::WorkDir dir_;
};

// Without a file the editor starts from an empty definition. The thirty lines are the name, four
// numbers and 25 empty sequences. Leaving the grid with ESC writes them, sets model 9 and makes
// one reload call with 2.
TEST_F(PrinterEditorTest, NewDefinitionWithoutFileWritesThirtyLines) {
    Keys().Type(KeyEsc);  // cancel the message about the missing file
    // Space opens the name for typing, Enter takes it, and F2 goes on to the grid.
    Keys().Type(' ');
    Keys().Type("Mein Drucker");
    Keys().Type(KeyEnter);
    Keys().Type(KeyF2);
    Keys().Type(KeyEsc);
    PrinterDefinitionEditor();
    const std::string file = dir_.Read("DRUDEF.DAT");
    std::string expected =
        QuotedLine("Mein Drucker") + QuotedLine(" 0") + QuotedLine(" 0") + QuotedLine(" 0") + QuotedLine(" 1");
    for (int i = 0; i < 25; ++i) expected += QuotedLine("");
    EXPECT_EQ(file, expected);
    EXPECT_EQ(settings.printerModel, 9);
    EXPECT_EQ(reloads, std::vector<int>{2});
}

TEST_F(PrinterEditorTest, PropertyDialogShowsAndTogglesTheValues) {
    dir_.Write("DRUDEF.DAT", DefinitionFile("Alt", 25, "", {" 1", " 0", " 0", " 0"}));
    // With no keys queued the run stops at the first wait for a key and leaves the freshly drawn
    // dialog to inspect.
    EXPECT_EQ(RunScreen(PrinterDefinitionEditor), WaitingForKey);
    EXPECT_EQ(Row(3).find("D R U C K E R D E F I N I T I O N") != std::string::npos, true);
    EXPECT_EQ(Row(10, 19, 62), "║ Druckername           │ Alt              ║");
    EXPECT_EQ(Row(12, 45, 49), "IBM  ");
    EXPECT_EQ(Row(14, 45, 48), "Nein");
    EXPECT_EQ(Row(16, 45, 46), " 9");   // stored needle count 0
    EXPECT_NE(Bg(10, 20), Bg(12, 20));  // the current property
    Keys().Type(KeyUp);                 // to the needles, from the first property
    Keys().Type(' ');
    // This is a new run that reads the file again. Up wraps from the first property in row 10 to
    // the needles in row 16, and space turns the 9 shown for the stored 0 into 24.
    EXPECT_EQ(RunScreen(PrinterDefinitionEditor), WaitingForKey);
    EXPECT_EQ(Row(16, 45, 46), "24");
    EXPECT_EQ(Row(24).find("Abbruch  ESC") != std::string::npos, true) << Row(24);
}

// Loading the file overwrites the printer values in the settings, so cancelling has to put the
// earlier ones back. The empty reload list shows that they are not fetched from the settings
// files.
TEST_F(PrinterEditorTest, CancelUndoesOnlyWhatTheEditorChanged) {
    const std::string file = DefinitionFile("LQ", 25);
    dir_.Write("DRUDEF.DAT", file);
    // Unsaved changes of the session that re-reading the settings files would lose.
    settings.printerName = "EPSON LQ/SQ";
    settings.printerCharset = 1;
    settings.pageLength = 72;
    settings.firstLineOffset = 3;
    settings.paramList[11] = "NEUNeue Art";
    Keys().Type(KeyDown);
    Keys().Type(' ');  // IBM becomes ASCII
    Keys().Type(KeyEsc);
    PrinterDefinitionEditor();
    EXPECT_EQ(settings.printerModel, 2);
    EXPECT_EQ(settings.printerName, "EPSON LQ/SQ");
    EXPECT_EQ(settings.printerCharset, 1);
    EXPECT_EQ(settings.pageLength, 72);
    EXPECT_EQ(settings.firstLineOffset, 3);
    EXPECT_EQ(settings.paramList[11], "NEUNeue Art");
    EXPECT_TRUE(reloads.empty());
    EXPECT_EQ(dir_.Read("DRUDEF.DAT"), file);
}

// ESC only dismisses the message about the missing file. F2 with a blank name then shows the error
// instead of the grid, and nothing is written.
TEST_F(PrinterEditorTest, NameIsRequired) {
    Keys().Type(KeyEsc);
    Keys().Type(KeyF2);
    EXPECT_EQ(RunScreen(PrinterDefinitionEditor), WaitingForKey);
    EXPECT_NE(Row(24).find("Eingabe unvollständig"), std::string::npos) << Row(24);
    EXPECT_FALSE(dir_.Exists("DRUDEF.DAT"));
}

TEST_F(PrinterEditorTest, GridEditingDeletingAndRefusedValues) {
    dir_.Write("DRUDEF.DAT", DefinitionFile("LQ", 25, "\x1b@"s));
    Keys().Type(KeyF2);  // to the grid
    // Reset: Del empties it. Form Feed: cell 1 = 300 refused, then 34 refused, then 12.
    Keys().Type(KeyDel);
    Keys().Type(KeyDown);
    // A refused value beeps and leaves the cell open, so 34 and 12 are typed without another Enter
    // to start editing. The two beeps counted below come from 300, which is no byte, and 34, which
    // is the quote.
    Keys().Type(KeyEnter);
    Keys().Type("300");
    Keys().Type(KeyEnter);
    Keys().Type("34");
    Keys().Type(KeyEnter);
    Keys().Type("12");
    Keys().Type(KeyEnter);
    Keys().Type(KeyRight);
    Keys().Type(KeyEnter);
    Keys().Type("7");
    Keys().Type(KeyEnter);
    EXPECT_EQ(RunScreen(PrinterDefinitionEditor), WaitingForKey);
    EXPECT_EQ(Keys().beeps, 2);
    EXPECT_EQ(Row(8, 9, 27), "Reset          ║   ");
    EXPECT_EQ(Row(9, 25, 31), "12 │7  ");
    EXPECT_NE(Row(3).find("S T E U E R C O D E S  - LQ"), std::string::npos);
    EXPECT_NE(Row(20).find("Satz:2■25■"), std::string::npos);
    EXPECT_EQ(Row(24).find("Neu"), std::string::npos);
    // The first run ended without ESC, so nothing was saved and the next run starts from the same
    // file: the second code of record 2 is 64 again, not 7.
    Keys().ClearScript();
    Keys().Type(KeyF2);
    Keys().Type(KeyDel);
    Keys().Type(KeyDown);
    Keys().Type(KeyEnter);
    Keys().Type("12");
    Keys().Type(KeyEnter);
    Keys().Type(KeyF2);  // only a beep in the grid
    Keys().Type(KeyEsc);
    PrinterDefinitionEditor();
    const std::string file = dir_.Read("DRUDEF.DAT");
    // The check after this one starts behind the last number, whose line takes six characters with
    // quotes, CR and LF. Its 12 characters are 4 for the empty sequence and 8 for the four bytes
    // with their quotes and line end.
    EXPECT_EQ(file.substr(0, QuotedLine("LQ").size()), QuotedLine("LQ"));
    // Line 6 (Reset) empty, line 7 with its first byte typed over.
    EXPECT_EQ(file.substr(file.find(QuotedLine(" 0")) + 6, 12), "\"\"\r\n\"\x0c@\x00\xff\"\r\n"s);
    EXPECT_EQ(settings.printerModel, 9);
}

// The list has 11 rows, 8 to 18, but a page step is 10 records, so two steps lead from 1 over 11
// to 21.
TEST_F(PrinterEditorTest, PagingByTenAndTheLastPage) {
    dir_.Write("DRUDEF.DAT", DefinitionFile("LQ", 25));
    Keys().Type(KeyF2);
    Keys().Type(KeyPgDn);
    Keys().Type(KeyPgDn);
    EXPECT_EQ(RunScreen(PrinterDefinitionEditor), WaitingForKey);
    EXPECT_EQ(Row(8, 9, 23), "Zeilenabst. 1/9");  // record 21 in the top row
    EXPECT_EQ(Row(12, 9, 23), "Grafik 72      ");
    EXPECT_EQ(Row(13, 9, 23), std::string(15, ' '));
    EXPECT_NE(Row(20).find("Satz:21■25■"), std::string::npos);
    Keys().ClearScript();
    Keys().Type(KeyF2);
    // The third step would reach 31 and is held at 25. The view then moves back to fill its rows,
    // with record 15 in row 8 and record 25 in row 18.
    for (int i = 0; i < 3; ++i) Keys().Type(KeyPgDn);
    Keys().Type(KeyLeft);  // field 2 stays
    EXPECT_EQ(RunScreen(PrinterDefinitionEditor), WaitingForKey);
    EXPECT_EQ(Row(18, 9, 23), "Grafik 72      ");  // the last record in the bottom row
    EXPECT_EQ(Row(8, 9, 23), "Zeichensatz USA");
    EXPECT_NE(Row(20).find("Satz:25■25■"), std::string::npos);
    EXPECT_NE(Bg(18, 25), Bg(18, 29));  // the current cell, field 2
    Keys().ClearScript();
    Keys().Type(KeyF2);
    Keys().Type(KeyEnd);
    Keys().Type(KeyPgUp);
    EXPECT_EQ(RunScreen(PrinterDefinitionEditor), WaitingForKey);
    EXPECT_EQ(Row(8, 9, 23), "Zeichensatz USA");  // record 15 in the top row
    EXPECT_NE(Row(20).find("Satz:15■25■"), std::string::npos);
}

}  // namespace
}  // namespace zelo
