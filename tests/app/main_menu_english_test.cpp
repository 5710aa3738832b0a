// The main menu and the end questions in English: the entries in their 17-wide fields, the
// status panel in its cells, Y for yes beside J.
#include <gtest/gtest.h>

#include "app/functions.h"
#include "base/language.h"
#include "support/languages.h"
#include "support/program.h"
#include "support/workdir.h"
#include "ui/keyboard.h"
#include "ui/keys.h"

namespace zelo {
namespace {

class MainMenuInEnglish : public test::LanguageScreenTest {
protected:
    void SetUp() override {
        LanguageScreenTest::SetUp();
        Functions() = DefaultFunctions();
    }
    void TearDown() override {
        Functions() = DefaultFunctions();
        KeyHooks() = {};
        LanguageScreenTest::TearDown();
    }
    // The program chooses its language at the start: the switch says which.
    static int Run() {
        return test::RunProgramWith(CurrentLanguage() == Language::English ? "/SPRACHE=EN" : "").value_or(-1);
    }
    test::WorkDir dir_;
};

TEST_F(MainMenuInEnglish, EntriesAndStatusPanelInTheGermanFields) {
    const test::ScreenDump german = RunIn(Language::German, Run);
    const test::ScreenDump english = RunIn(Language::English, Run);
    EXPECT_TRUE(test::SameFrame(german, english));
    const char* entries[] = {" Year calendar   ", " Month calendar  ", " Calculate       ",
                             " Vacation        ", " Payments        ", " File editor     ",
                             " Configure       ", " Information     ", " Exit            "};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(english.Row(14 + i, 7, 23), entries[i]) << i;
    EXPECT_EQ(german.Row(14, 7, 23), " Jahreskalender  ");
    EXPECT_EQ(english.Row(15, 43, 74), "║Printer    │                  ║");
    EXPECT_EQ(english.Row(17, 44, 60), "Page length│  70 ");
    EXPECT_EQ(english.Row(19, 44, 59), "First line │  1 ");
    EXPECT_EQ(english.Row(23, 43, 55), "║ Help   F1 ║");
}

TEST_F(MainMenuInEnglish, EndQuestionTakesYAndStillJ) {
    const test::ScreenDump asked = RunIn(Language::English, [&] {
        Keys().Type(KeyF10);
        Run();
    });
    EXPECT_NE(asked.Text().find("Quit program  Y   N"), std::string::npos) << asked.Text();
    for (const char yes : {'y', 'Y', 'j'}) {
        int ended = -1;
        RunIn(Language::English, [&] {
            Keys().Type(KeyF10);
            Keys().Type(yes);
            ended = Run();
        });
        EXPECT_EQ(ended, 0) << yes;
    }
}

// An editor with changes: "Y" saves them, as "J" does in German; "N" and ESC keep their places.
TEST_F(MainMenuInEnglish, SaveQuestionOfAnOpenEditorTakesY) {
    const auto openHolidayEditorAndAddARule = [&] {
        for (int i = 0; i < 5; ++i) Keys().Type(KeyDown);
        Keys().Type(KeyEnter);
        Keys().Type(KeyEnter);
        Keys().Type(KeyEsc);  // no file yet: an empty table
        Keys().Type('x');
        for (const char* field : {"Neujahr", "F", "1", "1"}) {
            Keys().Type(field);
            Keys().Type(KeyEnter);
        }
        Keys().Type(KeyF10);
    };
    const test::ScreenDump asked = RunIn(Language::English, [&] {
        openHolidayEditorAndAddARule();
        Run();
    });
    EXPECT_NE(asked.Row(24).find("Exit: save changes to FEIERTAG.DAT ?  Y   N   Back  ESC"), std::string::npos)
        << asked.Row(24);
    int ended = -1;
    RunIn(Language::English, [&] {
        openHolidayEditorAndAddARule();
        Keys().Type('y');
        ended = Run();
    });
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), "\"Neujahr           \",\"F\",\"1\",\" 1\"\r\n\"ENDE\"\r\n");
}

}  // namespace
}  // namespace zelo
