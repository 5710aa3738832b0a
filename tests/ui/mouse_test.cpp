// Mouse clicks: on a key name of a key bar, on a menu entry, and nowhere in particular.
#include "ui/mouse.h"

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "support/screen.h"
#include "ui/draw.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/menu.h"

namespace zelo {
namespace {

class Mouse : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Backend().SetMouse(true);
    }
};

TEST(MouseKeyNames, AsKeyBarsWriteThem) {
    struct Case {
        const char* name;
        int key;
    } cases[] = {{"F1", kKeyF1},   {"F10", kKeyF10},  {"ESC", kKeyEsc},   {"ENTER", kKeyEnter}, {"SPACE", ' '},
                 {"HOME", kKeyHome}, {"Home", kKeyHome}, {"PgUp", kKeyPgUp}, {"PgDn", kKeyPgDn}, {"\x18", kKeyUp},
                 {"\x19", kKeyDown}, {"\x1b", kKeyLeft}, {"\x1a", kKeyRight}, {"J", 'j'},         {"2", '2'},
                 {"Druck", -1},    {"-", -1},         {"", -1}};
    for (const Case& c : cases) EXPECT_EQ(KeyOfName(c.name), c.key) << c.name;
}

TEST_F(Mouse, AClickOnAKeyNamePressesThatKey) {
    ShowKeyBar(" Monat { \x18\x19 }   Jahr { PgUp PgDn Home }   zurück { ESC }"_cp);
    const std::string row = Video().RowText(24);
    const auto column = [&](std::string_view text) { return static_cast<int>(row.find(text)) + 1; };
    struct Case {
        int col;
        int key;
    } cases[] = {
        {column("\x18"), kKeyUp},        {column("\x19"), kKeyDown},
        {column("PgDn") + 3, kKeyPgDn},  {column("Home"), kKeyHome},
        {column("ESC") + 1, kKeyEsc},
    };
    for (const Case& c : cases) {
        keys().TypeClick(24, c.col);
        EXPECT_EQ(GetKey(), c.key) << c.col;
    }
    // Beside the names, or on a name no longer shown: nothing; the next key comes.
    keys().TypeClick(24, column("Jahr"));
    keys().TypeClick(24, column("PgUp") - 1);
    keys().TypeClick(3, 40);
    keys().Type('x');
    EXPECT_EQ(GetKey(), 'x');
    ShowKeyBar("Weiter { SPACE }");
    keys().TypeClick(24, column("ESC"));
    keys().Type('y');
    EXPECT_EQ(GetKey(), 'y');
}

TEST_F(Mouse, AClickOnAMessageAnswer) {
    // " Programm beenden  J   N " centred: 24 columns from column 28, J at 46, N at 50.
    keys().TypeClick(24, 30);  // on the question itself: nothing
    keys().TypeClick(24, 50);
    EXPECT_EQ(ShowMessage("Programm beenden { J } { N }", "jn"), 2);
    EXPECT_EQ(Video().RowText(24).find("Programm"), std::string::npos);  // the message is gone
    keys().TypeClick(24, 46);
    EXPECT_EQ(ShowMessage("Programm beenden { J } { N }", "jn"), 1);
}

TEST_F(Mouse, AClickOnAMenuEntryChoosesIt) {
    MenuTexts entries{"", " Eins  ", " Zwei  ", " Drei  "};
    MenuTexts helps{"", "", "", ""};
    keys().TypeClick(8, 12);  // the frame: nothing
    keys().TypeClick(11, 20);  // right of the entries: nothing
    keys().TypeClick(11, 12);  // "Drei"
    int choice = 1;
    SelectFromMenu({.row = 9, .column = 10, .frameSet = FrameDouble}, 3, entries, helps, choice);
    EXPECT_EQ(choice, 3);
    EXPECT_TRUE(keys().ScriptEmpty());

    Backend().SetMouse(false);  // off: the click is not reported
    keys().TypeClick(10, 12);
    keys().Type(kKeyEnter);
    choice = 1;
    SelectFromMenu({.row = 9, .column = 10, .frameSet = FrameDouble}, 3, entries, helps, choice);
    EXPECT_EQ(choice, 1);
}

}  // namespace
}  // namespace zelo
