#include <gtest/gtest.h>

#include <string>

#include "base/clock.h"
#include "base/run_state.h"
#include "editor_test.h"
#include "editors/editors.h"
#include "editors/notes_editor.h"
#include "ui/keys.h"

namespace zelo {
namespace {

class NotesEditorTest : public test::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        SetTodayForTesting({4, 5, 2027});
    }
    void TearDown() override {
        NotesEditorHooks() = {};
        EditorTest::TearDown();
    }
    // Month and year as proposed: today's.
    void TakeTodaysMonth() {
        Keys().Type(KeyEnter);
        Keys().Type(KeyEnter);
    }
    void Key(int code, int times = 1) {
        for (int i = 0; i < times; ++i) Keys().Type(code);
    }
};

TEST_F(NotesEditorTest, ANewMonthAsksForTitleAndHeadingAndIsWrittenInTheFileFormat) {
    TakeTodaysMonth();
    Keys().Type(KeyEnter);  // the proposed title
    Enter("Termine");
    Key(KeyDown, 4);  // the 5th
    Keys().Type(KeyEnter);
    Enter("09:30 Zahnarzt");
    Key(KeyRight);
    Keys().Type(KeyEnter);
    Enter("Anruf\\ Oma");  // a backslash would start a new line in the file: refused
    Key(KeyEnd);           // the line stays: the second
    Key(KeyLeft);
    Keys().Type(KeyEnter);
    Enter("Monatsende");
    Key(KeyEsc);
    ASSERT_TRUE(Finishes(NotesEditor));
    EXPECT_EQ(dir_.Read(" 52027.DAT"),
              "Notizen Mai 2027\r\nTermine\r\n0509:30 Zahnarzt\\Anruf Oma\r\n31Monatsende\r\n");
    EXPECT_EQ(runState.helpContext, HelpPages::NotesEditor);
}

TEST_F(NotesEditorTest, TheDaysOfTheMonthWithTheirNotes) {
    dir_.Write("022028.DAT", "Titel\r\nKopf\r\n01eins\\zwei\\drei\r\n29Schalttag\r\n");
    Enter("2");
    Enter("2028");
    ASSERT_EQ(RunScreen(NotesEditor), WaitingForKey);
    EXPECT_NE(Row(3).find("NOTIZEN BEARBEITEN"), std::string::npos);
    EXPECT_EQ(Row(9, 13, 66), "║ Di 01.02.│ eins                                    ║");
    EXPECT_EQ(Row(10, 13, 66), "║          │ zwei                                    ║");
    EXPECT_EQ(Row(11, 13, 66), "║          │ drei                                    ║");
    EXPECT_EQ(Row(12, 13, 66), "║ Mi 02.02.│                                         ║");
    EXPECT_TRUE(HasRole(9, 26, 64, ColorRole::Accent));
    EXPECT_TRUE(HasRole(10, 26, 64, ColorRole::TableEntry));
    EXPECT_NE(Row(20).find("Februar 2028"), std::string::npos);
    EXPECT_EQ(Row(24).find("Import"), std::string::npos);  // no import without a reader

    Enter("2");
    Enter("2028");
    Key(KeyEnd);
    ASSERT_EQ(RunScreen(NotesEditor), WaitingForKey);
    EXPECT_EQ(Row(15, 13, 66), "║ Di 29.02.│ Schalttag                               ║");
    EXPECT_NE(Row(20).find("Tag:29■29■"), std::string::npos);
}

TEST_F(NotesEditorTest, AnExistingFileKeepsItsNameTitleAndWhatWasNotEdited) {
    const std::string longFirst(45, 'x');
    dir_.Write("052027.DAT", "Titel\r\nKopf\r\n 3" + longFirst + "\\b\r\n01alt\r\n");
    TakeTodaysMonth();  // no question for title and heading
    Keys().Type(KeyEnter);
    Enter("neu");
    Key(KeyEsc);
    ASSERT_TRUE(Finishes(NotesEditor));
    EXPECT_EQ(dir_.Read("052027.DAT"), "Titel\r\nKopf\r\n01neu\r\n03" + longFirst + "\\b\r\n");
    EXPECT_FALSE(dir_.Exists(" 52027.DAT"));
}

TEST_F(NotesEditorTest, NothingChangedNothingWritten) {
    const std::string handMade = "Titel\n \nx kaputt\n5 eins\n";
    dir_.Write(" 52027.DAT", handMade);
    TakeTodaysMonth();
    Keys().Type(' ');  // the damaged line is told
    Keys().Type(KeyEnter);
    Keys().Type(KeyEsc);  // a line opened and left alone
    Key(KeyEsc);
    ASSERT_TRUE(Finishes(NotesEditor));
    EXPECT_EQ(dir_.Read(" 52027.DAT"), handMade);
}

TEST_F(NotesEditorTest, EscInTheMonthChoiceLeavesWithoutAFile) {
    Key(KeyEsc);
    ASSERT_TRUE(Finishes(NotesEditor));
    EXPECT_FALSE(dir_.Exists(" 52027.DAT"));
    // A new month left without notes writes nothing either.
    TakeTodaysMonth();
    Keys().Type(KeyEnter);
    Keys().Type(KeyEnter);
    Key(KeyEsc);
    ASSERT_TRUE(Finishes(NotesEditor));
    EXPECT_FALSE(dir_.Exists(" 52027.DAT"));
}

TEST_F(NotesEditorTest, DelClearsADayAndTheLastNoteTakesTheFileAfterAQuestion) {
    const std::string file = "Titel\r\nKopf\r\n01eins\r\n02zwei\\zwei b\r\n";
    struct Case {
        char clearDay, removeFile;
        std::string left;  // "" when the file is gone
    } cases[] = {
        {'n', 'j', file},
        {'j', 'n', file},  // every note deleted, but the file stays as it was
        {'j', 'j', ""},
    };
    for (const Case& c : cases) {
        dir_.Write(" 52027.DAT", file);
        TakeTodaysMonth();
        Key(KeyDel);
        Keys().Type('j');
        Key(KeyDown);
        Key(KeyDel);
        Keys().Type(std::string(1, c.clearDay));
        Key(KeyEsc);
        if (c.clearDay == 'j') Keys().Type(std::string(1, c.removeFile));
        ASSERT_TRUE(Finishes(NotesEditor));
        if (c.left.empty()) {
            EXPECT_FALSE(dir_.Exists(" 52027.DAT"));
        } else if (c.clearDay == 'n') {
            EXPECT_EQ(dir_.Read(" 52027.DAT"), "Titel\r\nKopf\r\n02zwei\\zwei b\r\n");
        } else {
            EXPECT_EQ(dir_.Read(" 52027.DAT"), c.left);
        }
    }
}

bool ImportTwo(int month, int year, MonthNotes& notes) {
    if (month != 5 || year != 2027) return false;
    notes.days[2][0] = "10:00 Import";
    return true;
}

TEST_F(NotesEditorTest, TheImportKeyAddsWhatTheReaderFound) {
    NotesEditorHooks().importNotes = ImportTwo;
    dir_.Write(" 52027.DAT", "T\r\nK\r\n01eins\r\n");
    TakeTodaysMonth();
    ASSERT_EQ(RunScreen(NotesEditor), WaitingForKey);
    EXPECT_NE(Row(24).find("Import  F3"), std::string::npos) << Row(24);
    TakeTodaysMonth();
    Key(KeyF3);
    ASSERT_EQ(RunScreen(NotesEditor), WaitingForKey);
    EXPECT_EQ(Row(12, 26, 64), "10:00 Import" + std::string(27, ' '));
    TakeTodaysMonth();
    Key(KeyF3);
    Key(KeyEsc);
    ASSERT_TRUE(Finishes(NotesEditor));
    EXPECT_EQ(dir_.Read(" 52027.DAT"), "T\r\nK\r\n01eins\r\n0210:00 Import\r\n");
}

// Another program writes the file while the editor holds it (through the import key).
bool AnotherProgramWrites(int, int, MonthNotes&) {
    test::WorkDir::WriteInCurrent(" 52027.DAT", "T\r\nK\r\n07von anderswo\r\n");
    return false;
}

TEST_F(NotesEditorTest, AFileAnotherProgramChangedIsNeitherRemovedNorOverwrittenUnasked) {
    NotesEditorHooks().importNotes = AnotherProgramWrites;
    struct Case {
        bool clearAll;
    } cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        dir_.Write(" 52027.DAT", "T\r\nK\r\n01eins\r\n");
        TakeTodaysMonth();
        Key(KeyF3);
        if (c.clearAll) {
            Key(KeyDel);
            Keys().Type('j');
        } else {
            Keys().Type(KeyEnter);
            Enter("zwei");
        }
        Key(KeyEsc);
        if (c.clearAll) Keys().Type('j');  // remove the file: it has changed, said with a key
        Keys().Type(' ');
        if (!c.clearAll) Key(KeyEsc);  // no overwriting
        Key(KeyEsc);                   // back in the editor, leaving again
        Keys().Type('n');              // without saving
        ASSERT_TRUE(Finishes(NotesEditor)) << c.clearAll;
        EXPECT_EQ(dir_.Read(" 52027.DAT"), "T\r\nK\r\n07von anderswo\r\n") << c.clearAll;
    }
}

TEST_F(NotesEditorTest, OpenedFromTheFileEditorMenu) {
    Key(KeyDown, 4);
    Keys().Type(KeyEnter);
    ASSERT_EQ(RunScreen([] { FileEditorMenu(14, 6); }), WaitingForKey);
    EXPECT_NE(Row(3).find("NOTIZEN BEARBEITEN"), std::string::npos);
    EXPECT_NE(Row(24).find("Monat"), std::string::npos);
}

}  // namespace
}  // namespace zelo
