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
    } cases[] = {{"F1", KeyF1},      {"F10", KeyF10},   {"ESC", KeyEsc},   {"ENTER", KeyEnter},
                 {"SPACE", ' '},     {"HOME", KeyHome}, {"Home", KeyHome}, {"PgUp", KeyPgUp},
                 {"PgDn", KeyPgDn},  {"\x18", KeyUp},   {"\x19", KeyDown}, {"\x1b", KeyLeft},
                 {"\x1a", KeyRight}, {"J", 'j'},        {"2", '2'},        {"Druck", -1},
                 {"-", -1},          {"", -1}};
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
        {column("\x18"), KeyUp},   {column("\x19"), KeyDown},   {column("PgDn") + 3, KeyPgDn},
        {column("Home"), KeyHome}, {column("ESC") + 1, KeyEsc},
    };
    for (const Case& c : cases) {
        Keys().TypeClick(24, c.col);
        EXPECT_EQ(GetKey(), c.key) << c.col;
    }
    // Beside the names, or on a name no longer shown: nothing; the next key comes.
    Keys().TypeClick(24, column("Jahr"));
    Keys().TypeClick(24, column("PgUp") - 1);
    Keys().TypeClick(3, 40);
    Keys().Type('x');
    EXPECT_EQ(GetKey(), 'x');
    ShowKeyBar("Weiter { SPACE }");
    Keys().TypeClick(24, column("ESC"));
    Keys().Type('y');
    EXPECT_EQ(GetKey(), 'y');
}

TEST_F(Mouse, AClickOnAMessageAnswer) {
    // " Programm beenden  J   N " centred: 24 columns from column 28, J at 46, N at 50.
    Keys().TypeClick(24, 30);  // on the question itself: nothing
    Keys().TypeClick(24, 50);
    EXPECT_EQ(ShowMessage("Programm beenden { J } { N }", "jn"), 2);
    EXPECT_EQ(Video().RowText(24).find("Programm"), std::string::npos);  // the message is gone
    Keys().TypeClick(24, 46);
    EXPECT_EQ(ShowMessage("Programm beenden { J } { N }", "jn"), 1);
}

TEST_F(Mouse, AClickOnAMenuEntryChoosesIt) {
    MenuTexts entries{"", " Eins  ", " Zwei  ", " Drei  "};
    MenuTexts helps{"", "", "", ""};
    Keys().TypeClick(8, 12);   // the frame: nothing
    Keys().TypeClick(11, 20);  // right of the entries: nothing
    Keys().TypeClick(11, 12);  // "Drei"
    int choice = 1;
    SelectFromMenu({.row = 9, .column = 10, .frameSet = FrameDouble}, 3, entries, helps, choice);
    EXPECT_EQ(choice, 3);
    EXPECT_TRUE(Keys().ScriptEmpty());

    Backend().SetMouse(false);  // off: the click is not reported
    Keys().TypeClick(10, 12);
    Keys().Type(KeyEnter);
    choice = 1;
    SelectFromMenu({.row = 9, .column = 10, .frameSet = FrameDouble}, 3, entries, helps, choice);
    EXPECT_EQ(choice, 1);
}

}  // namespace
}  // namespace zelo
