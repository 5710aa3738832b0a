/*
 * Drives the record browser with scripted keys over a small two-field table and checks the cursor,
 * the deletion, entry and editing of records, and the drawn screen. A test fills the table, may
 * queue keys first, and calls Browse, which runs those keys before its own script and tells
 * whether ESC ended the browser. The table and the record count belong to the fixture and are
 * changed in place, so they can be checked even when the browser stops waiting for a key. Tests
 * that need a second start call SetUp again by hand.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "base/run_state.h"
#include "editors/record_browser.h"
#include "support/screen.h"
#include "ui/keys.h"

namespace zelo {
namespace {

// Two fields (a name of 4 and a number of 3, mask RXXX) in rows 5.. with the status bar
// two rows below the list.
class RecordBrowser : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // There is room for six records, so Fill(6) gives a full table.
        table_ = CreateRecordTable(6, {{4, 10, 3, "", ""}, {3, 20, 2, "", "RXXX"}});
        count_ = 0;
    }
    void Fill(int records) {
        // The added blanks bring the fields to their widths of 4 and 3, which works out for record
        // numbers of one digit.
        for (int r = 1; r <= records; ++r) {
            table_.Field(r, 1) = "A" + std::to_string(r) + "  ";
            table_.Field(r, 2) = "  " + std::to_string(r);
        }
        count_ = records;
    }
    // True when the browser was left with ESC, false when it waits for more keys.
    bool Browse(const test::KeyScript& script, int visible = 3) {
        // Status needs the height of the last run to find its row: with 3 visible rows the list is
        // on rows 5 to 7 and the status bar on row 9.
        visibleRows_ = visible;
        return RunScreen([&] { BrowseRecords(table_, 5, count_, visible, ColorRole::TableEntry, "12", 0); }, script) ==
               Returned;
    }
    void Type(std::string_view text) { Keys().Type(text); }
    std::string Status() const { return Row(5 + visibleRows_ + 1); }
    // The highlighted cell is drawn in colour role 1 (red on light grey).
    static bool Highlighted(int row, int col) { return Fg(row, col) == 4 && Bg(row, col) == 7; }

    RecordTable table_;
    int count_ = 0;
    int visibleRows_ = 3;
};

TEST_F(RecordBrowser, CursorMovesScrollsAndStaysWithinTheRecords) {
    // Down scrolls when the cursor would leave the bottom row, so three steps end on record 4 with
    // A2 on top. PgDn and PgUp here go to the last or first visible row without scrolling: from
    // record 2 the first PgDn reaches 3 and the second stays there.
    struct Case {
        std::initializer_list<int> keys;
        const char* status;
        const char* topRow;  // record shown in the first row
    } cases[] = {
        {{KeyDown, KeyDown, KeyDown}, "Satz:4■5■", "A2"},
        {{KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown}, "Satz:5■5■", "A3"},
        {{KeyUp}, "Satz:1■5■", "A1"},
        {{KeyDown, KeyDown, KeyDown, KeyUp, KeyUp, KeyUp}, "Satz:1■5■", "A1"},
        {{KeyEnd}, "Satz:5■5■", "A3"},
        {{KeyEnd, KeyHome}, "Satz:1■5■", "A1"},
        {{KeyPgDn}, "Satz:3■5■", "A1"},
        {{KeyEnd, KeyPgUp}, "Satz:3■5■", "A3"},
        {{KeyDown, KeyPgDn, KeyPgDn}, "Satz:3■5■", "A1"},
    };
    for (const Case& c : cases) {
        // The cases share one test, so screen, table and count are reset before each of them.
        SetUp();
        Fill(5);
        EXPECT_FALSE(Browse(c.keys));
        EXPECT_NE(Status().find(c.status), std::string::npos) << Status();
        EXPECT_EQ(Row(5, 10, 11), c.topRow) << c.status;
    }
}

TEST_F(RecordBrowser, FieldsWrapWithinTheRecord) {
    Fill(2);
    // Left from the first of two fields ends on the second, at column 20, and stays in row 5.
    // Below, Right twice comes back to the first.
    Browse({KeyLeft});
    EXPECT_TRUE(Highlighted(5, 20));
    EXPECT_FALSE(Highlighted(5, 10));
    SetUp();
    Fill(2);
    Browse({KeyRight, KeyRight});
    EXPECT_TRUE(Highlighted(5, 10));
}

TEST_F(RecordBrowser, PgDnOnAShortPageStopsAtTheLastRecord) {
    // Records fill only rows 5 to 7 of the five visible rows, so the cursor must stop at row 7 and
    // not at the bottom of the view.
    Fill(3);
    Browse({KeyPgDn}, 5);
    EXPECT_NE(Status().find("Satz:3■3■"), std::string::npos);
    EXPECT_TRUE(Highlighted(7, 10));
}

TEST_F(RecordBrowser, DeletingTheOnlyRecordLeavesAnEmptyTable) {
    Fill(1);
    Browse({KeyDel, 'j'});
    EXPECT_EQ(count_, 0);
    // The cursor stays at 1 although the count is 0, so the current record number can exceed the
    // count.
    EXPECT_NE(Status().find("Satz:1■0■"), std::string::npos);
    EXPECT_EQ(Row(5, 10, 22), std::string(13, ' '));
}

TEST_F(RecordBrowser, EscAnswersTheDeleteQuestionWithN) {
    Fill(2);
    // The first ESC only answers the question; it takes the second to leave the browser.
    EXPECT_TRUE(Browse({KeyDel, KeyEsc, KeyEsc}));
    EXPECT_EQ(count_, 2);
    EXPECT_EQ(table_.Field(1, 1), "A1  ");
}

TEST_F(RecordBrowser, DeleteMovesTheLaterRecordsUpOrKeepsThemOnN) {
    Fill(3);
    // Record 2 survives the n. The J then deletes it: A3 moves into slot 2 and the freed slot 3 is
    // blanked.
    EXPECT_TRUE(Browse({KeyDown, KeyDel, 'n', KeyDel, 'J', KeyEsc}));
    EXPECT_EQ(count_, 2);
    EXPECT_EQ(table_.Field(1, 1), "A1  ");
    EXPECT_EQ(table_.Field(2, 1), "A3  ");
    EXPECT_EQ(table_.Field(3, 1), "    ");
}

TEST_F(RecordBrowser, AnEmptyTableOpensANewRecordOnAnyKey) {
    EXPECT_FALSE(Browse({'x'}));
    EXPECT_NE(Status().find("Neuer Datensatz"), std::string::npos);
    SetUp();
    // One ESC gives up the new record and the next leaves the browser. An unfinished record does
    // not count, so the count stays 0.
    EXPECT_TRUE(Browse({'x', KeyEsc, KeyEsc}));
    EXPECT_EQ(count_, 0);
}

TEST_F(RecordBrowser, RequiredFieldsAndTheInputErrorChoice) {
    // Field 2 left empty: the error message.
    auto typeIncompleteRecord = [this] {
        Fill(2);
        // F2 starts record 3. The second Enter confirms its number field while that is still
        // blank, which brings up the error message.
        Keys().Type(KeyF2);
        Type("Neu");
        Keys().Type(KeyEnter);
        Keys().Type(KeyEnter);
    };
    typeIncompleteRecord();
    EXPECT_FALSE(Browse({}));
    EXPECT_NE(Row(24).find("Eingabefehler     Eingabe  F2      Abbruch  ESC"), std::string::npos) << Row(24);

    // F2 in the message keeps "Neu" for correction.
    SetUp();
    typeIncompleteRecord();
    Keys().Type(KeyF2);
    // Enter accepts the kept name, so only the number has to be typed. The name is stored padded
    // on the right, the number right-aligned.
    Keys().Type(KeyEnter);
    Type("6");
    Keys().Type(KeyEnter);
    EXPECT_TRUE(Browse({KeyEsc}));
    EXPECT_EQ(count_, 3);
    EXPECT_EQ(table_.Field(3, 1), "Neu ");
    EXPECT_EQ(table_.Field(3, 2), "  6");

    // ESC in the message drops the record.
    SetUp();
    typeIncompleteRecord();
    EXPECT_TRUE(Browse({KeyEsc, KeyEsc}));
    EXPECT_EQ(count_, 2);
    // The dropped text is also cleared from slot 3, not merely left out of the count.
    EXPECT_EQ(table_.Field(3, 1), "    ");
}

TEST_F(RecordBrowser, EditingChecksTheMaskAndKeepsTheOldTextOnBlankOrEsc) {
    Fill(1);
    // "1-" is refused with a beep and edited again; "-1" is taken right-aligned.
    Keys().Type(KeyRight);
    Keys().Type(KeyEnter);
    Type("1-");
    Keys().Type(KeyEnter);
    Type("-1");
    Keys().Type(KeyEnter);
    EXPECT_TRUE(Browse({KeyEsc}));
    EXPECT_EQ(table_.Field(1, 2), " -1");
    EXPECT_EQ(Keys().beeps, 1);

    SetUp();
    Fill(1);
    Keys().Type(KeyEnter);
    // Four blanks cover the whole name, and confirming them brings back the old text instead of
    // storing an empty field. The second edit is then left with ESC, which discards Zz in the same
    // way.
    Type("    ");
    Keys().Type(KeyEnter);
    Keys().Type(KeyEnter);
    Type("Zz");
    Keys().Type(KeyEsc);
    EXPECT_TRUE(Browse({KeyEsc}));
    EXPECT_EQ(table_.Field(1, 1), "A1  ");
}

TEST_F(RecordBrowser, AFullTableBeepsOnF2AndTheQuoteCannotBeTyped) {
    Fill(6);
    // F2 finds all six slots taken, so it beeps and opens no record; the ESC after it therefore
    // leaves the browser at once.
    EXPECT_TRUE(Browse({KeyF2, KeyEsc}));
    EXPECT_EQ(count_, 6);
    EXPECT_EQ(Keys().beeps, 1);

    SetUp();
    Fill(1);
    Keys().Type(KeyEnter);
    // The quotes are dropped and editing goes on, so only the a arrives in the field.
    Type("\"a\"");
    Keys().Type(KeyEnter);
    EXPECT_TRUE(Browse({KeyEsc}));
    EXPECT_EQ(table_.Field(1, 1), "a   ");
}

TEST_F(RecordBrowser, KeyBarsAndErrorContext) {
    Fill(1);
    // An empty script stops at the first wait for a key, when the key bars are already drawn.
    Browse({});
    EXPECT_EQ(runState.errorContext, "Browse");
    // The arrows are compared as raw code page 437 bytes, 0x18 to 0x1B, so this check reads the
    // row through RowText and not through Row.
    EXPECT_NE(Video().RowText(22).find("Feld  \x1a \x1b            Satz  \x18 \x19 PgUp PgDn Home End "
                                       "           Ende  ESC"),
              std::string::npos)
        << Row(22);
    EXPECT_NE(Row(24).find("Edit  ENTER          Neu   F2        Löschen  DEL"), std::string::npos);
}

}  // namespace
}  // namespace zelo
