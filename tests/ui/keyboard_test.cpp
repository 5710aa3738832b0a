#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "support/screen.h"
#include "ui/toolkit.h"

namespace zelo {
namespace {

using test::ScreenTest;

class KeyboardTest : public ScreenTest {};

int helpCalls = 0;
void CountHelp() { ++helpCalls; }

TEST_F(KeyboardTest, TypedAheadKeysComeInOrderButNeverAnswerAQuestion) {
    for (int k = 0; k < 12; ++k) Keys().TypeAhead('a' + k);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(GetKey(), 'a' + k);

    // What was typed before a question appeared is dropped; the key typed after answers it.
    Keys().TypeAhead('j');
    Keys().Type('n');
    EXPECT_FALSE(AskYesNo("Weiter { J } { N }"));
    Keys().TypeAhead('x');
    Keys().Type('y');  // "beliebige Taste"
    Keys().Type('z');
    EXPECT_EQ(ShowMessage("Fehler 71   { Weiter: beliebige Taste }", "0"), 0);
    EXPECT_EQ(GetKey(), 'z');
    EXPECT_TRUE(Keys().ScriptEmpty());
}

TEST_F(KeyboardTest, DiscardingTypedAheadKeysDropsAtMostTheNumberAsked) {
    for (int k = 0; k < 5; ++k) Keys().TypeAhead('a' + k);
    Backend().DiscardTypedAhead(3);
    EXPECT_EQ(Backend().PollKey(), 'd');
    Backend().DiscardTypedAhead(16);
    EXPECT_EQ(Backend().PollKey(), -1);
    EXPECT_TRUE(Keys().ScriptEmpty());
}

TEST_F(KeyboardTest, GlobalKeysAreHandledAndNeverReturned) {
    KeyHooks() = {};
    KeyHooks().help = CountHelp;
    helpCalls = 0;
    Keys().Type(KeyF1);
    Keys().Type("J");
    Keys().Type("j");
    EXPECT_EQ(ChooseKey("jn"), 1);
    EXPECT_EQ(helpCalls, 1);
    EXPECT_EQ(Keys().beeps, 1);  // "J" is refused
    runState.dialogOpen = true;  // F10 inside a dialog is an ordinary key
    Keys().Type(KeyF10);
    EXPECT_EQ(GetKey(), KeyF10);
    KeyHooks() = {};
}

TEST_F(KeyboardTest, YesNoQuestionTakesBothCasesAndEscAnswersNo) {
    const struct {
        int key;
        bool yes;
    } cases[] = {{'j', true}, {'J', true}, {'n', false}, {'N', false}, {KeyEsc, false}};
    for (const auto& c : cases) {
        Keys().beeps = 0;
        Keys().Type('x');  // refused
        Keys().Type(c.key);
        EXPECT_EQ(AskYesNo("Weiter { J } { N }"), c.yes) << c.key;
        EXPECT_EQ(Keys().beeps, 2) << c.key;  // the question and the refused key
    }
}

TEST_F(KeyboardTest, PasteOutsideAFieldCountsAsKeysTypedAtOnce) {
    Keys().Paste("jxyz");
    Keys().Paste("n");
    EXPECT_EQ(ChooseKey("jn"), 1);
    EXPECT_EQ(Keys().beeps, 1);  // the rest of the first paste is dropped, and heard
    EXPECT_EQ(GetKey(), 'n');
    EXPECT_EQ(Keys().beeps, 1);
}

TEST_F(KeyboardTest, BackendKnowsWhileAMessageWaitsForItsAnswer) {
    static std::vector<bool> seen;
    seen.clear();
    KeyHooks() = {};
    KeyHooks().help = [] {
        seen.push_back(Headless()->messageWaiting);
        ShowMessage("innen", "0");  // nested: the outer one still waits afterwards
        seen.push_back(Headless()->messageWaiting);
    };
    Keys().Type(KeyF1);
    Keys().Type('x');  // answers the inner message
    Keys().Type('j');
    EXPECT_EQ(ShowMessage("{ Frage }", "jn"), 1);
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    EXPECT_FALSE(Keys().messageWaiting);
    ShowMessage("ohne Warten", "");
    EXPECT_FALSE(Keys().messageWaiting);
    KeyHooks() = {};
}

TEST_F(KeyboardTest, MessageRestoresTheCellsItCovered) {
    for (int row = 22; row <= 25; ++row) {
        SetColors(row, 2);
        WriteAt(row, 1, std::string(80, static_cast<char>('a' + row)));
    }
    const std::string before = SaveScreenRect(1, 1, 25, 80);
    Keys().Type("x");
    EXPECT_EQ(ShowMessage("{ Kein Drucker definiert }", "0"), 0);
    EXPECT_EQ(SaveScreenRect(1, 1, 25, 80), before);
    EXPECT_EQ(Keys().beeps, 1);

    // The box as it stands while waiting.
    EXPECT_EQ(RunScreen([] { ShowMessage("{ Kein Drucker definiert }", "0"); }), WaitingForKey);
    EXPECT_EQ(Row(24, 28, 51), " Kein Drucker definiert ");
    EXPECT_EQ(Bg(24, 28), 4);
    EXPECT_EQ(Row(23, 1, 1), "╔");
    EXPECT_EQ(Video().AttrAt(25, 80), 0);
}

TEST_F(KeyboardTest, StatusBoxStaysUntilRemoved) {
    WriteAt(24, 1, "below");
    const std::string before = SaveScreenRect(23, 1, 25, 80);
    ShowStatus("Datei wird gelesen");
    EXPECT_EQ(Row(24, 30, 47), "Datei wird gelesen");  // 30.5 -> 30
    EXPECT_EQ(Fg(23, 1), 2);
    ShowStatus("");
    EXPECT_EQ(SaveScreenRect(23, 1, 25, 80), before);
}

TEST_F(KeyboardTest, NoteGoesWithTheNextKeyUnlessTheScreenWasDrawnAnew) {
    WriteAt(24, 1, "below");
    const std::string before = SaveScreenRect(23, 1, 25, 80);
    ShowNoteUntilNextKey("gespeichert");
    EXPECT_EQ(Row(24, 34, 44), "gespeichert");
    Keys().Type('a');
    EXPECT_EQ(GetKey(), 'a');
    EXPECT_EQ(SaveScreenRect(23, 1, 25, 80), before);
    // A screen drawn anew under the note (a restart) keeps what it drew.
    ShowNoteUntilNextKey("gespeichert");
    Video().Clear();
    WriteAt(24, 1, "neu");
    Keys().Type('b');
    EXPECT_EQ(GetKey(), 'b');
    EXPECT_EQ(Row(24, 1, 5), "neu  ");
}

class TryOpenFileTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() / ("zelo-open-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(old_);
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(dir_);
        ScreenTest::TearDown();
    }
    std::filesystem::path dir_, old_;
};

TEST_F(TryOpenFileTest, SilentReadCheckAndRetryDialog) {
    EXPECT_EQ(TryOpenFile("9DRUDEF.DAT"), 53);
    EXPECT_EQ(Keys().waits, 0);

    Keys().Type(KeyEsc);
    EXPECT_EQ(TryOpenFile("DRUDEF.DAT"), 53);

    EXPECT_EQ(RunScreen([] { TryOpenFile("DRUDEF.DAT"); }), WaitingForKey);
    EXPECT_EQ(Row(24, 2, 78), "  Datei  DRUDEF.DAT  nicht vorhanden    Wiederholen  F2    Abbruch  ESC      ");

    std::ofstream("DRUDEF.DAT") << "x";
    Keys().Type(KeyF2);  // the file has appeared meanwhile
    EXPECT_EQ(TryOpenFile("DRUDEF.DAT"), 0);
}

TEST_F(TryOpenFileTest, WriteCheckKeepsContentAndLeavesNoNewFile) {
    std::ofstream("ZELOPAR.DAT") << "keep";
    EXPECT_EQ(TryOpenFile("1ZELOPAR.DAT"), 0);
    EXPECT_EQ(std::filesystem::file_size("ZELOPAR.DAT"), 4u);
    EXPECT_EQ(TryOpenFile("1NEW.DAT"), 0);
    EXPECT_FALSE(std::filesystem::exists("NEW.DAT"));
}

TEST_F(TryOpenFileTest, WriteProtectedFileAsksToRemoveTheProtection) {
    if (::geteuid() == 0) {
        // root writes anywhere: a read-only file system is not at hand, so only the text is checked
        EXPECT_EQ(FileErrorMessage(70, "ZELOPAR.DAT"), "{ ZELOPAR.DAT }: Schreibschutz entfernen");
        return;
    }
    std::ofstream("ZELOPAR.DAT") << "keep";
    ::chmod("ZELOPAR.DAT", 0444);
    Keys().Type(KeyF2);
    Keys().Type(KeyEsc);
    EXPECT_EQ(TryOpenFile("1ZELOPAR.DAT"), 70);
    EXPECT_EQ(Keys().beeps, 2);
}

TEST_F(TryOpenFileTest, OtherErrorsShowTheirNumber) {
    EXPECT_EQ(FileErrorMessage(57, "X"), "{ X }: Fehler 57");
    std::filesystem::create_directory("ADIR");
    EXPECT_EQ(TryOpenFile("9ADIR"), 52);
    ASSERT_EQ(::mkfifo("APIPE", 0600), 0);
    EXPECT_EQ(TryOpenFile("9APIPE"), 52);  // its reader would wait for a writer forever
    EXPECT_EQ(TryOpenFile("90NAME"), 53);  // only one prefix digit is taken
}

TEST_F(TryOpenFileTest, ANamedCheckTakesTheNameAsItIs) {
    std::ofstream("9NAME") << "x";
    EXPECT_EQ(TryOpenFile("9NAME", FileCheck::SilentRead), 0);
    EXPECT_EQ(TryOpenFile("9NAME"), 53);
    EXPECT_EQ(TryOpenFile("", FileCheck::SilentRead), 52);
}

}  // namespace
}  // namespace zelo
