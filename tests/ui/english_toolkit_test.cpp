// The toolkit in English: its answers, its dialogs about files and the messages about the
// data files, in the frames of the German ones.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/errors.h"
#include "base/file_errors.h"
#include "base/files.h"
#include "calendar/holiday_file.h"
#include "formats/month_notes.h"
#include "formats/notes_import.h"
#include "support/languages.h"
#include "support/workdir.h"
#include "ui/data_file_editing.h"
#include "ui/file_dialogs.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/payment_kind_menu.h"

namespace zelo::test {
namespace {

class EnglishToolkit : public LanguageScreenTest {
protected:
    WorkDir dir_;
};

TEST_F(EnglishToolkit, YesIsYInEnglishAndJStillCounts) {
    struct Case {
        Language language;
        KeyScript keys;
        bool yes;
        int beeps;  // the question's and one for each refused key
    } cases[] = {
        {Language::English, {'y'}, true, 1},      {Language::English, {'Y'}, true, 1},
        {Language::English, {'j'}, true, 1},      {Language::English, {'J'}, true, 1},
        {Language::English, {'n'}, false, 1},     {Language::English, {'N'}, false, 1},
        {Language::English, {KeyEsc}, false, 1},  {Language::English, {'x', 'y'}, true, 2},
        {Language::German, {'y', 'n'}, false, 2},  // no Y in German
        {Language::German, {'Y', 'j'}, true, 2},
    };
    for (const Case& c : cases) {
        bool yes = !c.yes;
        int beeps = 0;
        RunIn(
            c.language,
            [&] {
                yes = AskYesNo("{ J } { N }");
                beeps = Keys().beeps;
            },
            c.keys);
        EXPECT_EQ(lastEnd_, Returned);
        EXPECT_EQ(yes, c.yes) << static_cast<char>(c.keys[0].code);
        EXPECT_EQ(beeps, c.beeps) << static_cast<char>(c.keys[0].code);
    }
}

TEST_F(EnglishToolkit, TheQuestionWithBackTakesTheAnswersOfTheLanguage) {
    struct Case {
        Language language;
        int key;
        YesNoAnswer answer;
    } cases[] = {
        {Language::English, 'y', YesNoAnswer::Yes},    {Language::English, 'J', YesNoAnswer::Yes},
        {Language::English, 'N', YesNoAnswer::No},     {Language::English, KeyEsc, YesNoAnswer::Back},
        {Language::German, 'j', YesNoAnswer::Yes},     {Language::German, 'n', YesNoAnswer::No},
        {Language::German, KeyEsc, YesNoAnswer::Back},
    };
    for (const Case& c : cases) {
        YesNoAnswer answer{};
        RunIn(c.language, [&] { answer = AskYesNoOrBack("{ J } { N }  { ESC }"); }, {c.key});
        EXPECT_EQ(lastEnd_, Returned) << c.key;
        EXPECT_EQ(answer, c.answer) << c.key;
    }
    // A Y in German is refused: the question still waits.
    RunIn(Language::German, [] { AskYesNoOrBack("{ J } { N }  { ESC }"); }, {'y'});
    EXPECT_EQ(lastEnd_, WaitingForKey);
}

TEST_F(EnglishToolkit, FileDialogsInEnglish) {
    dir_.Write("FEIERTAG.DAT", "as read");
    FileStamp stamp = LoadFile("FEIERTAG.DAT").stamp;
    dir_.Write("FEIERTAG.DAT", "theirs");
    struct Case {
        std::function<void()> dialog;
        KeyScript keys;
        const char* english;  // row 24, the braces' blanks kept
    } cases[] = {
        {[] { AskFileRetry(ErrDiskFull, "TERMINE.DAT"); }, {}, "TERMINE.DAT : disk full    Retry  F2    Cancel  ESC"},
        {[] { ConfirmReplacingUnreadFile("FAELLIG.DAT"); },
         {},
         "File  FAELLIG.DAT  not read - overwrite anyway  Y   N"},
        {[&] { SaveFileChecked("FEIERTAG.DAT", "mine", stamp); },
         {},
         "FEIERTAG.DAT  changed by another program    Continue: any key"},
        {[&] { SaveFileChecked("FEIERTAG.DAT", "mine", stamp); },
         {KeyEnter},
         "Overwrite  F2    As new file  F3    Cancel  ESC"},
        {[] { TellFileTooLong("NOTIZ.DAT", 3, "Zeilen"); },
         {},
         "NOTIZ.DAT   is too long: only the first 3 Zeilen are read"},
        {[] { WaitAnyKey(); }, {}, "Continue - press any key"},
        {[] {
             TooLongValues values;
             values.Note("Satz 2", "Ein viel zu langer Name", "Ein viel zu");
             values.Note("Satz 3", "Noch einer, zu lang", "Noch einer");
             TellTooLongValues(values, "FEIERTAG.DAT");
         },
         {},
         "FEIERTAG.DAT   2 values too long for fields, cut: Satz 2 \"Ein viel ...\""},
    };
    for (const Case& c : cases) {
        const ScreenDump german = RunIn(Language::German, c.dialog, c.keys);
        const ScreenDump english = RunIn(Language::English, c.dialog, c.keys);
        EXPECT_EQ(lastEnd_, WaitingForKey) << c.english;
        EXPECT_NE(english.Row(24).find(c.english), std::string::npos) << english.Row(24);
        EXPECT_TRUE(SameFrame(german, english)) << c.english;
    }
}

TEST_F(EnglishToolkit, PaymentKindMenuInTheGermanFrame) {
    const auto menu = [] { ChoosePaymentKind(6, 5); };
    const ScreenDump german = RunIn(Language::German, menu);
    const ScreenDump english = RunIn(Language::English, menu);
    EXPECT_TRUE(SameFrame(german, english));
    EXPECT_NE(english.Text().find("║ P A Y M E N T   K I N D ║"), std::string::npos) << english.Text();
    EXPECT_NE(english.Text().find("║        No filter        ║"), std::string::npos) << english.Text();
}

TEST_F(EnglishToolkit, FileFaultsAndNoticesInEnglish) {
    const InLanguage english(Language::English);
    const std::pair<std::string, std::string> cases[] = {
        {FileCauseMessage(FileCause::NotFound, ErrFileNotFound, "A.DAT"), "File { A.DAT } not found"},
        {FileCauseMessage(FileCause::DiskFull, ErrDiskFull, "A.DAT"), "{ A.DAT }: disk full"},
        {FileCauseMessage(FileCause::ChangedMeanwhile, 0, "A.DAT"), "{ A.DAT } changed by another program"},
        {FileCauseMessage(FileCause::None, 99, "A.DAT"), "{ A.DAT }: error 99"},
        {DamagedHolidayFileText(1), "{ FEIERTAG.DAT is damaged }  1 rule read"},
        {DamagedHolidayFileText(12), "{ FEIERTAG.DAT is damaged }  12 rules read"},
        {MonthNotesDamageText("NOTIZ.DAT", {.skippedLines = {3, 4}}), "{ NOTIZ.DAT is damaged }  lines 3, 4 skipped"},
    };
    for (const auto& [shown, expected] : cases) EXPECT_EQ(Cp437ToUtf8(shown), expected);

    HolidayRulesFile read;
    read.invalid = 2;
    EXPECT_EQ(Cp437ToUtf8(HolidayFileNotice(read)), "{ FEIERTAG.DAT }  2 invalid rules, no day is marked for them");

    NotesImportReport report;
    report.read.readable = true;
    report.read.eventsTaken = 1;
    report.counts.added = 3;
    report.read.unreadLines = {7};
    report.filesWritten = {"NOTIZ.DAT"};
    EXPECT_EQ(NotesImportReportLines(report),
              (std::vector<std::string>{"1 event taken: 3 notes entered, 0 already there",
                                        "0 events outside the months or 1901-2099", "Unreadable: line 7",
                                        "Saved: NOTIZ.DAT"}));
}

}  // namespace
}  // namespace zelo::test
