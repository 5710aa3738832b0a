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
        table = CreateRecordTable(6, {{4, 10, 3, "", ""}, {3, 20, 2, "", "RXXX"}});
        count = 0;
    }
    void Fill(int records) {
        for (int r = 1; r <= records; ++r) {
            table.Field(r, 1) = "A" + std::to_string(r) + "  ";
            table.Field(r, 2) = "  " + std::to_string(r);
        }
        count = records;
    }
    // True when the browser was left with ESC, false when it waits for more keys.
    bool Browse(const test::KeyScript& script, int visible = 3) {
        visibleRows = visible;
        return RunScreen([&] { BrowseRecords(table, 5, count, visible, ColorRole::TableEntry, "12", 0); }, script) ==
               Returned;
    }
    void Type(std::string_view text) { keys().Type(text); }
    std::string Status() const { return Row(5 + visibleRows + 1); }
    // The highlighted cell is drawn in colour role 1 (red on light grey).
    static bool Highlighted(int row, int col) { return Fg(row, col) == 4 && Bg(row, col) == 7; }

    RecordTable table;
    int count = 0;
    int visibleRows = 3;
};

TEST_F(RecordBrowser, CursorMovesScrollsAndStaysWithinTheRecords) {
    struct Case {
        std::initializer_list<int> keys;
        const char* status;
        const char* topRow;  // record shown in the first row
    } cases[] = {
        {{kKeyDown, kKeyDown, kKeyDown}, "Satz:4■5■", "A2"},
        {{kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown}, "Satz:5■5■", "A3"},
        {{kKeyUp}, "Satz:1■5■", "A1"},
        {{kKeyDown, kKeyDown, kKeyDown, kKeyUp, kKeyUp, kKeyUp}, "Satz:1■5■", "A1"},
        {{kKeyEnd}, "Satz:5■5■", "A3"},
        {{kKeyEnd, kKeyHome}, "Satz:1■5■", "A1"},
        {{kKeyPgDn}, "Satz:3■5■", "A1"},
        {{kKeyEnd, kKeyPgUp}, "Satz:3■5■", "A3"},
        {{kKeyDown, kKeyPgDn, kKeyPgDn}, "Satz:3■5■", "A1"},
    };
    for (const Case& c : cases) {
        SetUp();
        Fill(5);
        EXPECT_FALSE(Browse(c.keys));
        EXPECT_NE(Status().find(c.status), std::string::npos) << Status();
        EXPECT_EQ(Row(5, 10, 11), c.topRow) << c.status;
    }
}

TEST_F(RecordBrowser, FieldsWrapWithinTheRecord) {
    Fill(2);
    Browse({kKeyLeft});
    EXPECT_TRUE(Highlighted(5, 20));
    EXPECT_FALSE(Highlighted(5, 10));
    SetUp();
    Fill(2);
    Browse({kKeyRight, kKeyRight});
    EXPECT_TRUE(Highlighted(5, 10));
}

TEST_F(RecordBrowser, PgDnOnAShortPageStopsAtTheLastRecord) {
    Fill(3);
    Browse({kKeyPgDn}, 5);
    EXPECT_NE(Status().find("Satz:3■3■"), std::string::npos);
    EXPECT_TRUE(Highlighted(7, 10));
}

TEST_F(RecordBrowser, DeletingTheOnlyRecordLeavesAnEmptyTable) {
    Fill(1);
    Browse({kKeyDel, 'j'});
    EXPECT_EQ(count, 0);
    EXPECT_NE(Status().find("Satz:1■0■"), std::string::npos);
    EXPECT_EQ(Row(5, 10, 22), std::string(13, ' '));
}

TEST_F(RecordBrowser, EscAnswersTheDeleteQuestionWithN) {
    Fill(2);
    EXPECT_TRUE(Browse({kKeyDel, kKeyEsc, kKeyEsc}));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(table.Field(1, 1), "A1  ");
}

TEST_F(RecordBrowser, DeleteMovesTheLaterRecordsUpOrKeepsThemOnN) {
    Fill(3);
    EXPECT_TRUE(Browse({kKeyDown, kKeyDel, 'n', kKeyDel, 'J', kKeyEsc}));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(table.Field(1, 1), "A1  ");
    EXPECT_EQ(table.Field(2, 1), "A3  ");
    EXPECT_EQ(table.Field(3, 1), "    ");
}

TEST_F(RecordBrowser, AnEmptyTableOpensANewRecordOnAnyKey) {
    EXPECT_FALSE(Browse({'x'}));
    EXPECT_NE(Status().find("Neuer Datensatz"), std::string::npos);
    SetUp();
    EXPECT_TRUE(Browse({'x', kKeyEsc, kKeyEsc}));
    EXPECT_EQ(count, 0);
}

TEST_F(RecordBrowser, RequiredFieldsAndTheInputErrorChoice) {
    // Field 2 left empty: the error message.
    auto typeIncompleteRecord = [this] {
        Fill(2);
        keys().Type(kKeyF2);
        Type("Neu");
        keys().Type(kKeyEnter);
        keys().Type(kKeyEnter);
    };
    typeIncompleteRecord();
    EXPECT_FALSE(Browse({}));
    EXPECT_NE(Row(24).find("Eingabefehler     Eingabe  F2      Abbruch  ESC"), std::string::npos) << Row(24);

    // F2 in the message keeps "Neu" for correction.
    SetUp();
    typeIncompleteRecord();
    keys().Type(kKeyF2);
    keys().Type(kKeyEnter);
    Type("6");
    keys().Type(kKeyEnter);
    EXPECT_TRUE(Browse({kKeyEsc}));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(table.Field(3, 1), "Neu ");
    EXPECT_EQ(table.Field(3, 2), "  6");

    // ESC in the message drops the record.
    SetUp();
    typeIncompleteRecord();
    EXPECT_TRUE(Browse({kKeyEsc, kKeyEsc}));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(table.Field(3, 1), "    ");
}

TEST_F(RecordBrowser, EditingChecksTheMaskAndKeepsTheOldTextOnBlankOrEsc) {
    Fill(1);
    // "1-" is refused with a beep and edited again; "-1" is taken right-aligned.
    keys().Type(kKeyRight);
    keys().Type(kKeyEnter);
    Type("1-");
    keys().Type(kKeyEnter);
    Type("-1");
    keys().Type(kKeyEnter);
    EXPECT_TRUE(Browse({kKeyEsc}));
    EXPECT_EQ(table.Field(1, 2), " -1");
    EXPECT_EQ(keys().beeps, 1);

    SetUp();
    Fill(1);
    keys().Type(kKeyEnter);
    Type("    ");
    keys().Type(kKeyEnter);
    keys().Type(kKeyEnter);
    Type("Zz");
    keys().Type(kKeyEsc);
    EXPECT_TRUE(Browse({kKeyEsc}));
    EXPECT_EQ(table.Field(1, 1), "A1  ");
}

TEST_F(RecordBrowser, AFullTableBeepsOnF2AndTheQuoteCannotBeTyped) {
    Fill(6);
    EXPECT_TRUE(Browse({kKeyF2, kKeyEsc}));
    EXPECT_EQ(count, 6);
    EXPECT_EQ(keys().beeps, 1);

    SetUp();
    Fill(1);
    keys().Type(kKeyEnter);
    Type("\"a\"");
    keys().Type(kKeyEnter);
    EXPECT_TRUE(Browse({kKeyEsc}));
    EXPECT_EQ(table.Field(1, 1), "a   ");
}

TEST_F(RecordBrowser, KeyBarsAndErrorContext) {
    Fill(1);
    Browse({});
    EXPECT_EQ(runState.ErrorContext, "Browse");
    EXPECT_NE(Video().RowText(22).find("Feld  \x1a \x1b            Satz  \x18 \x19 PgUp PgDn Home End "
                                       "           Ende  ESC"),
              std::string::npos)
        << Row(22);
    EXPECT_NE(Row(24).find("Edit  ENTER          Neu   F2        Löschen  DEL"), std::string::npos);
}

}  // namespace
}  // namespace zelo
