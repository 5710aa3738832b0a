// The file editors in English: each screen run in German and in English from the same files
// and keys, its English texts in the places of the German ones and its frame unmoved; what
// the files hold (rule letters, codes, names) stays as written.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/cp437.h"
#include "base/translation.h"
#include "editors/editors.h"
#include "editors/notes_editor.h"
#include "editors/notes_import_dialog.h"
#include "formats/notes_import.h"
#include "support/languages.h"
#include "support/workdir.h"
#include "ui/keys.h"

namespace zelo {
namespace {

using test::ScreenDump;

// One stretch of one screen row: columns first to last, both ends included, with the English text
// due there. The length must therefore match: "EDIT HOLIDAY FILE" has 17 characters and stands in
// columns 33 to 49. Columns are screen cells, so a frame sign counts as one, however many bytes it
// takes in the source.
struct Shown {
    int row, first, last;
    const char* english;
};

// One screen and the keys that bring it to the state to be looked at. The keys must run out while
// the screen is still waiting, as Check refuses a screen that has returned.
struct EditorCase {
    const char* name;
    std::function<void()> screen;
    test::KeyScript keys;
    std::vector<Shown> shown;
};

// A screen left waiting for a key: the whole of a run in English against the German.
class EditorsInEnglish : public test::LanguageScreenTest {
protected:
    // The date is fixed because the notes editor offers the current month: 4 January 2027 is what
    // makes it ask for month 1 of 2027. The holiday rules go through _cp, so that the ß reaches
    // the editor as a CP437 byte.
    void SetUp() override {
        LanguageScreenTest::SetUp();
        SetTodayForTesting({4, 1, 2027});
        dir_.Write("FEIERTAG.DAT", std::string("\"Neujahr\",\"F\",\"1\",\"1\"\r\n\"Buß- und Bettag\",\"K\",\"-1\","
                                               "\"MI\"\r\n\"ENDE\"\r\n"_cp));
        dir_.Write("FAELLIG.DAT", "\"01.01.2027\",\"1M\",\"MIE\",\"850\",\"Miete\"\r\n\"ENDE\"\r\n");
    }
    // The test date outlives the fixture, so it is set to zeros here, or 4 January 2027 would
    // still hold in the tests that follow.
    void TearDown() override {
        SetTodayForTesting({0, 0, 0});
        LanguageScreenTest::TearDown();
    }
    // Both runs end waiting for a key; the frame is the German one and the rows as given.
    void Check(const EditorCase& c) {
        // The cases of a test run in one loop, so a failure needs the name to tell which of them
        // it belongs to.
        SCOPED_TRACE(c.name);
        // The German run comes first, as the measure for the English one. Each ASSERT stops a
        // comparison with a screen that ended in the wrong place, but it leaves just this
        // function: the caller's loop goes on with its next case.
        const ScreenDump german = RunIn(Language::German, c.screen, c.keys);
        ASSERT_EQ(lastEnd_, WaitingForKey) << german.Text();
        const ScreenDump english = RunIn(Language::English, c.screen, c.keys);
        ASSERT_EQ(lastEnd_, WaitingForKey) << english.Text();
        EXPECT_TRUE(test::SameFrame(german, english));
        // SameFrame compares the two runs with each other; these rows pin the English wording
        // itself, which a screen left in German would otherwise pass.
        for (const Shown& s : c.shown)
            EXPECT_EQ(english.Row(s.row, s.first, s.last), s.english) << "row " << s.row << "\n" << english.Text();
    }
    test::WorkDir dir_;
};

// The two key lines shared by the table editors for holidays, due dates and payment kinds. The
// escapes are the CP437 arrows: 1a right, 1b left, 18 up, 19 down.
const Shown BrowserKeys[] = {
    {22, 5, 77, "Field \x1a \x1b            Row   \x18 \x19 PgUp PgDn Home End            Exit  ESC   "},
    {24, 5, 60, "Edit  ENTER          New   F2        Delete   DEL       "},
};

// Adds the shared key lines to a case's own rows. A question is shown in row 24, over the second
// key line, so cases that end in one pass false.
std::vector<Shown> With(std::vector<Shown> rows, bool browserKeys = true) {
    if (browserKeys) rows.insert(rows.end(), std::begin(BrowserKeys), std::end(BrowserKeys));
    return rows;
}

// The files are those of SetUp, hence "Row:1■2■" for two holiday rules. The case that deletes
// every rule also shows that the German 'j' still answers yes in English: without it the question
// about an empty file would not come up.
TEST_F(EditorsInEnglish, TheMenuAndTheRecordEditors) {
    const EditorCase cases[] = {
        {"file editor menu",
         [] { FileEditorMenu(14, 7); },
         {},
         {{15, 8, 28, "F I L E   E D I T O R"},
          {17, 8, 28, " Holidays            "},
          {18, 8, 28, " Payments            "},
          {19, 8, 28, " Payment kinds       "},
          {20, 8, 28, " Define printer      "},
          {21, 8, 28, " Notes               "},
          {22, 8, 28, " Main menu           "}}},
        // The rule letters and weekdays are the file's own: they stay.
        {"holiday editor",
         HolidayFileEditor,
         {},
         With({{3, 33, 49, "EDIT HOLIDAY FILE"},
               {7, 13, 78, "║ Holiday            │ Base  │ +/-Week  │ Weekday   ║  Years and  "},
               {8, 13, 78, "║                    │O,K,(F)│   (Day)  │  (Month)  ║  moving     "},
               {11, 13, 65, "║ Buß- und Bettag    │   K   │    -1    │    MI     ║"},
               {20, 57, 64, "Row:1■2■"}})},
        {"holiday editor, a new rule", HolidayFileEditor, {KeyF2}, With({{20, 34, 43, "New record"}})},
        {"holiday editor, a rule deleted",
         HolidayFileEditor,
         {KeyDel},
         With({{24, 28, 49, "Delete entry ?   Y   N"}}, false)},
        {"holiday editor, every rule deleted",
         HolidayFileEditor,
         {KeyDel, 'j', KeyDel, 'j', KeyEsc},
         With({{24, 14, 63, "All rules deleted  -  save an empty file ?  Y   N "}}, false)},
        {"due-date editor",
         DueDateFileEditor,
         {},
         With({{3, 32, 49, "EDIT DUE-DATE FILE"},
               {7, 3, 77, "║ Start date │ Per │ Kind│ Amount   │ Description                         ║"},
               {9, 3, 48, "║ 01.01.2027 │  1M │ MIE │      850 │ Miete   "}})},
        {"payment kinds",
         IdentifierFileEditor,
         {},
         With({{3, 32, 49, "EDIT PAYMENT KINDS"}, {7, 26, 53, "║ Kind│ Description        ║"}})},
    };
    for (const EditorCase& c : cases) Check(c);
}

// Each case types further into the same dialogue, Enter accepting what is offered: two for month
// and year, one for the title, one for the heading. In the table a day takes three lines, so
// Friday the 1st is in row 9 and Sunday the 3rd in row 9 + 2 * 3 = 15. The last case first writes
// "x" into the 1st, which is the day the question then names.
TEST_F(EditorsInEnglish, TheNotesEditor) {
    const EditorCase cases[] = {
        {"month asked", NotesEditor, {}, {{24, 29, 49, "Month 1    Year 2027 "}}},
        {"title asked", NotesEditor, {KeyEnter, KeyEnter}, {{24, 4, 38, "Title        Notes January 2027    "}}},
        {"heading asked", NotesEditor, {KeyEnter, KeyEnter, KeyEnter}, {{24, 4, 24, "Heading      Notes   "}}},
        {"browsing",
         NotesEditor,
         {KeyEnter, KeyEnter, KeyEnter, KeyEnter},
         {{3, 36, 45, "EDIT NOTES"},
          {7, 13, 66, "║ Day      │ Notes (three lines a day)               ║"},
          {9, 14, 24, " Fr 01.01.│"},
          {15, 14, 24, " Su 03.01.│"},
          {20, 34, 65, "January 2027           Day:1■31■"},
          {22, 5, 77, "Line   \x1a \x1b            Day  \x18 \x19 PgUp PgDn Home End             Exit  ESC  "},
          {24, 5, 41, "Edit  ENTER          Delete   DEL    "}}},
        {"a day's notes deleted",
         NotesEditor,
         {KeyEnter, KeyEnter, KeyEnter, KeyEnter, KeyEnter, "x", KeyEnter, KeyDel},
         {{24, 21, 56, "Delete the notes of 01.01. ?   Y   N"}}},
    };
    for (const EditorCase& c : cases) Check(c);
}

// Space acts by the property it is pressed on: on the name it opens an input, on the NLQ line, two
// steps down, it turns No into Yes. The code grid repeats the typed name in its title. Its 25 rows
// don't fit the screen, so row 18 shows Bold at first and Graphic 72 after End. It has no F2 for
// new rows, hence its own row 24 instead of BrowserKeys.
TEST_F(EditorsInEnglish, ThePrinterDefinition) {
    // No DRUDEF.DAT: ESC in the file check begins a new definition.
    const EditorCase cases[] = {
        {"properties",
         PrinterDefinitionEditor,
         {KeyEsc},
         {{3, 24, 58, "P R I N T E R   D E F I N I T I O N"},
          {10, 20, 62, " Printer name          │                  ║"},
          {12, 20, 62, " Charset IBM/ASCII     │ ASCII            ║"},
          {14, 20, 62, " NLQ printer  Yes/No   │ No               ║"},
          {16, 20, 62, " Print pins 9/24       │  9               ║"},
          {24, 3, 78, "Choose   \x19   \x18   ENTER     Change  SPACE      Codes  F2     Cancel   ESC    "}}},
        {"name asked",
         PrinterDefinitionEditor,
         {KeyEsc, ' '},
         {{24, 10, 70, "Type the printer name                         Done    ENTER  "}}},
        {"NLQ chosen", PrinterDefinitionEditor, {KeyEsc, KeyDown, KeyDown, ' '}, {{14, 45, 48, "Yes "}}},
        {"code grid",
         PrinterDefinitionEditor,
         {KeyEsc, ' ', "EPSON", KeyEnter, KeyF2},
         {{3, 24, 57, "C O N T R O L   C O D E S  - EPSON"},
          {8, 9, 24, "Reset          ║"},
          {12, 9, 24, "Narrow       on║"},
          {18, 9, 24, "Bold         on║"},
          {20, 63, 71, "Row:1■25■"},
          {22, 5, 77, "Field \x1a \x1b            Row   \x18 \x19 PgUp PgDn Home End            Exit  ESC   "},
          {24, 5, 60, "Edit  ENTER                          Delete   DEL       "}}},
        {"the rows beyond the functions",
         PrinterDefinitionEditor,
         {KeyEsc, ' ', "EPSON", KeyEnter, KeyF2, KeyEnd},
         {{18, 9, 24, "Graphic 72     ║"}}},
    };
    for (const EditorCase& c : cases) Check(c);
}

// The reader stands in for libical.
CalendarRead TwoEvents(std::string_view, const MonthSpan&) {
    // Neither the text nor the month asked for is looked at: the result is fixed, one note and one
    // event outside the month, with two line numbers reported as unreadable.
    CalendarRead read;
    read.readable = true;
    read.eventsOutside = 1;
    read.unreadLines = {60, 61};
    read.notes = {{2027, 5, 4, EventKey("zahnarzt"), "09:30 Zahnarzt"}};
    return read;
}

TEST_F(EditorsInEnglish, TheNotesImportTellsWhatItTook) {
    // The hook is global and has to be in place before the first run. Check returns here even when
    // one of its ASSERTs fails, so the reset at the end is still reached.
    CalendarReaderHook() = TwoEvents;
    dir_.Write("telefon.ics", "BEGIN:VCALENDAR\r\n");
    // The notes are made anew in each run. If they were shared, the German run would leave its
    // event in them and the English run would count it as already there instead of added.
    const auto import = [] {
        MonthNotes notes;
        ImportNotesInteractive(5, 2027, notes);
    };
    Check({"file asked", import, {}, {{24, 4, 20, "iCalendar file   "}}});
    // The message gives back the numbers of TwoEvents: one note added, eventsOutside as "1
    // outside", and unreadLines joined as "60,61".
    Check({"what was taken",
           import,
           {"telefon.ics", KeyEnter},
           {{24, 6, 72, "Import: 1 added, 0 already there, 1 outside, lines 60,61 unreadable"}}});
    CalendarReaderHook() = nullptr;
}

}  // namespace
}  // namespace zelo
