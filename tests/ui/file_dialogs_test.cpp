/*
 * Checks what the user is told when a file cannot be read or written, and what happens to the file
 * after each answer. Failures come from real obstacles, such as a directory under the file's name,
 * or from FailFileCall, which makes a chosen call fail with a given errno. Dialogs are looked at
 * by running them with too few keys, then run again with the answer queued. Bare file names refer
 * to the fixture's temporary directory.
 */
#include <sys/stat.h>
#include <cerrno>
#include <filesystem>
#include <functional>

#include "base/file_calls.h"

#include "support/screen.h"
#include "support/workdir.h"
#include "ui/toolkit.h"

namespace zelo {
namespace {

using test::ScreenTest;
using test::WorkDir;

class FileDialogsTest : public ScreenTest {
protected:
    // A planned failure is kept outside the fixture, so one that was not used up would strike in a
    // later test.
    void TearDown() override {
        ResetFileCalls();
        ScreenTest::TearDown();
    }
    // As a member it exists before SetUp and is removed after TearDown.
    WorkDir dir_;
};

TEST_F(FileDialogsTest, EveryFileErrorNamesTheFileAndTheCause) {
    namespace fs = std::filesystem;
    // fail brings the error about and returns its number, which FileErrorMessage then turns into
    // the text.
    struct Case {
        const char* cause;
        std::function<int()> fail;
        const char* message;
    } cases[] = {
        {"missing", [] { return CheckReadable("ZELOPAR.DAT"); }, "Datei { ZELOPAR.DAT } nicht vorhanden"},
        {"directory",
         [] {
             fs::create_directory("ZELOPAR.DAT");
             return CheckWritable("ZELOPAR.DAT");
         },
         "{ ZELOPAR.DAT } ist ein Verzeichnis"},
        {"pipe",
         [] {
             ::mkfifo("ZELOPAR.DAT", 0600);
             // A plain open for reading would block here, since the pipe has no writer.
             return CheckReadable("ZELOPAR.DAT");
         },
         "{ ZELOPAR.DAT } ist keine normale Datei"},
        {"not readable",
         [] {
             // The number counts calls: 1 is the next open, 2 the one after it.
             FailFileCall(FileCall::Open, 1, EACCES);
             return CheckReadable("ZELOPAR.DAT");
         },
         "{ ZELOPAR.DAT }: keine Leseberechtigung"},
        {"not writable",
         [] {
             FailFileCall(FileCall::Open, 1, EACCES);
             return CheckWritable("ZELOPAR.DAT");
         },
         "{ ZELOPAR.DAT }: Schreibschutz entfernen"},
        {"directory not writable",
         [] {
             // The same EACCES gives three texts: no read permission, write protection, and here a
             // protected directory. The message therefore depends on the step that failed, not on
             // errno alone.
             FailFileCall(FileCall::Open, 2, EACCES);  // the temporary file
             return WriteFileAtomically("ZELOPAR.DAT", "x");
         },
         "{ ZELOPAR.DAT }: Verzeichnis schreibgeschützt"},
        {"read-only medium",
         [] {
             FailFileCall(FileCall::Open, 2, EROFS);
             return WriteFileAtomically("ZELOPAR.DAT", "x");
         },
         "{ ZELOPAR.DAT }: Datenträger schreibgeschützt"},
        {"disk full",
         [] {
             FailFileCall(FileCall::Write, 1, ENOSPC);
             return WriteFileAtomically("ZELOPAR.DAT", "x");
         },
         "{ ZELOPAR.DAT }: Datenträger voll"},
        {"read error after the open",
         [] {
             // The open succeeds and the first read fails, so the error must come from the reading
             // itself.
             FailFileCall(FileCall::Read, 1, EIO);
             return LoadFile("ZELOPAR.DAT").error;
         },
         "{ ZELOPAR.DAT }: Lesefehler"},
        {"too many open files",
         [] {
             FailFileCall(FileCall::Open, 1, EMFILE);
             return LoadFile("ZELOPAR.DAT").error;
         },
         "{ ZELOPAR.DAT }: zu viele offene Dateien"},
    };
    for (const Case& c : cases) {
        // remove_all, because an earlier case may have left a directory under this name.
        fs::remove_all("ZELOPAR.DAT");
        // The cause text also steers the preparation, so renaming a case can change what it tests.
        // Directory and pipe need the name free, or creating them would fail.
        if (std::string(c.cause) != "missing") dir_.Write("ZELOPAR.DAT", "x");
        if (std::string(c.cause) == "directory" || std::string(c.cause) == "pipe") fs::remove("ZELOPAR.DAT");
        const int error = c.fail();
        // Clears a failure that was not reached before the next case starts.
        ResetFileCalls();
        EXPECT_NE(error, 0) << c.cause;
        EXPECT_EQ(Cp437ToUtf8(FileErrorMessage(error, "ZELOPAR.DAT")), c.message) << c.cause;
    }
}

TEST_F(FileDialogsTest, ReadErrorAfterTheOpenIsReportedLikeAFailedOpen) {
    dir_.Write("ZELO.HLP", "help");
    FailFileCall(FileCall::Read, 1, EIO);
    // No key is queued, so the retry dialog stays on screen for the row check.
    EXPECT_EQ(RunScreen([] { ReadCheckedFile("ZELO.HLP"); }), WaitingForKey);
    EXPECT_EQ(Row(24, 2, 78), "         ZELO.HLP : Lesefehler    Wiederholen  F2    Abbruch  ESC            ");
    // The planned failure was used up above, so it is set again: the first read fails, F2 retries,
    // and the second read delivers "help".
    FailFileCall(FileCall::Read, 1, EIO);
    Keys().Type(KeyF2);
    EXPECT_EQ(ReadCheckedFile("ZELO.HLP").value_or("?"), "help");
    FailFileCall(FileCall::Read, 1, EIO);
    int error = 0;
    // The leading 9 suppresses the dialog: with no key queued, the call returns nothing and hands
    // over the error number.
    EXPECT_FALSE(ReadCheckedFile("9ZELO.HLP", WholeFile, &error));
    EXPECT_EQ(error, 57);
}

TEST_F(FileDialogsTest, FileChangedByAnotherProgramAsksBeforeItIsReplaced) {
    struct Case {
        int key;
        SaveOutcome outcome;
        const char* file;  // FEIERTAG.DAT afterwards
        bool copy;         // FEIERTAG.001 holds this run's version
    } cases[] = {
        {KeyF2, SaveOutcome::Saved, "mine", false},
        {KeyF3, SaveOutcome::SavedUnderOtherName, "theirs", true},
        {KeyEsc, SaveOutcome::Cancelled, "theirs", false},
    };
    for (const Case& c : cases) {
        // A copy left by the F3 case would spoil the Exists check of the Esc case.
        std::filesystem::remove("FEIERTAG.001");
        dir_.Write("FEIERTAG.DAT", "as read");
        FileStamp stamp = LoadFile("FEIERTAG.DAT").stamp;
        // The stamp still describes "as read", so the save must notice the change.
        dir_.Write("FEIERTAG.DAT", "theirs");

        // The first run stops at the notice; with Enter queued, the second gets as far as the
        // choice of three answers.
        EXPECT_EQ(RunScreen([&] { SaveFileChecked("FEIERTAG.DAT", "mine", stamp); }), WaitingForKey);
        EXPECT_NE(Row(24).find("FEIERTAG.DAT  von anderem Programm geändert"), std::string::npos) << Row(24);
        Keys().Type(KeyEnter);
        EXPECT_EQ(RunScreen([&] { SaveFileChecked("FEIERTAG.DAT", "mine", stamp); }), WaitingForKey);
        EXPECT_NE(Row(24).find("Überschreiben  F2    Als neue Datei  F3    Abbruch  ESC"), std::string::npos);

        // The two runs above saved nothing, so the dialog starts over and needs Enter again before
        // the choice.
        Keys().Type(KeyEnter);
        Keys().Type(c.key);
        if (c.copy) Keys().Type(KeyEnter);  // "Gespeichert als FEIERTAG.001"
        const SaveResult result = SaveFileChecked("FEIERTAG.DAT", "mine", stamp);
        EXPECT_EQ(result.outcome, c.outcome) << c.key;
        EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), c.file) << c.key;
        EXPECT_EQ(dir_.Exists("FEIERTAG.001"), c.copy) << c.key;
        if (c.copy) {
            EXPECT_EQ(dir_.Read("FEIERTAG.001"), "mine");
        }
        // An unused key would mean that fewer dialogs appeared than expected.
        EXPECT_TRUE(Keys().ScriptEmpty()) << c.key;
    }
    // After an overwrite the stamp is the saved file's: the next save asks nothing.
    dir_.Write("FEIERTAG.DAT", "as read");
    FileStamp stamp = LoadFile("FEIERTAG.DAT").stamp;
    EXPECT_EQ(SaveFileChecked("FEIERTAG.DAT", "one", stamp).outcome, SaveOutcome::Saved);
    // The script is empty, so a question at this point would end the test with ScriptExhausted.
    EXPECT_EQ(SaveFileChecked("FEIERTAG.DAT", "two", stamp).outcome, SaveOutcome::Saved);
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), "two");
}

}  // namespace
}  // namespace zelo
