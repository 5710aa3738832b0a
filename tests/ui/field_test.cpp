#include "support/screen.h"
#include "ui/toolkit.h"

namespace zelo {
namespace {

using test::ScreenTest;

class FieldTest : public ScreenTest {
protected:
    std::string Edit(std::string_view initial, int type, std::vector<int> typed, std::string_view allowed = "",
                     int width = 0) {
        for (int k : typed) Keys().Type(k);
        Keys().Type(KeyEnter);
        if (width == 0) width = static_cast<int>(initial.size());
        return EditField(5, 10, width, initial, type, allowed, KeyList({KeyEnter, KeyF7, KeyEsc})).text;
    }
};

TEST_F(FieldTest, EditingTable) {
    struct Case {
        const char* initial;
        int type;
        std::vector<int> typed;
        const char* allowed;
        const char* result;
    } cases[] = {
        {"1998", 0, {'3'}, "", "3   "},                          // fresh first key clears
        {"1998", 0, {KeyRight, '3'}, "", "1398"},                // elsewhere it overwrites
        {"1998", 0, {KeyRight, '3', KeyHome, '4'}, "", "1348"},  // Home moves nothing
        {"abcd", 3, {KeyBackspace}, "", "abcd"},                 // Backspace at position 1
        {"abcd", 3, {KeyRight, KeyDel}, "", "acd "},
        {"abcd", 3, {KeyRight, KeyRight, KeyBackspace}, "", "acd "},
        {"12", 0, {'a', '7'}, "", "7 "},  // letters refused by type 0
        {"", 1, {'1', ','}, "", "1.  "},
        {"", 2, {'-', '5'}, "", "-5  "},
        {"",
         4,
         {0x84, 'b'},
         "",
         "\x84"
         "B  "},                                // umlaut stays, b upper-cased
        {"", 3, {'{', 'z'}, "", "z   "},        // beyond z refused
        {"", 0, {'o', 'm'}, "OKFokf", "o   "},  // listed as typed, m refused
        {"", 0, {'m'}, "0123456789MJE", "M   "},
        {"ab", 3, {KeyRight, 'x', 'y', 'z'}, "", "az"},  // last position overwritten
    };
    for (const auto& c : cases) {
        const int width = c.initial[0] ? 0 : 4;
        EXPECT_EQ(Edit(c.initial, c.type, c.typed, c.allowed, width), c.result) << c.initial;
        EXPECT_EQ(runState.lastExitKey, 1);
    }
}

// A paste goes into the field key by key, as typed; what cannot go in is cut and heard.
TEST_F(FieldTest, PastedTextFillsTheFieldAndIsCutWhereTypingWouldCutIt) {
    struct Case {
        const char* name;
        const char* initial;
        int type;
        std::vector<int> before;  // typed before the paste
        const char* pasted;
        const char* result;
        int beeps;
    } cases[] = {
        {"date", "01.01.2026", 1, {}, "24.12.2026", "24.12.2026", 0},
        {"signed count", "     ", 2, {}, "-100", "-100 ", 0},
        {"after the cursor", "1998", 0, {KeyRight}, "32", "1328", 0},
        {"refused keys as typed", "    ", 0, {}, "1a2", "12  ", 0},
        {"longer than the field", "    ", 3, {}, "abcdefg", "abcd", 1},
        {"up to its line end", "      ", 3, {}, "abc\r\ndef\r\n", "abc   ", 1},
        {"one line and its line end", "      ", 3, {}, "abc\r\n", "abc   ", 0},
        {"F1 and F10 codes are characters", "   ", 5, {}, "\x9f\xa8", "\x9f\xa8\r", 0},
    };
    KeyHooks().help = [] { ADD_FAILURE() << "help opened"; };
    for (const auto& c : cases) {
        Keys().beeps = 0;
        for (int k : c.before) Keys().Type(k);
        Keys().Paste(c.pasted);
        Keys().Type(KeyEnter);
        const int width = static_cast<int>(std::string_view(c.initial).size());
        EXPECT_EQ(EditField(5, 10, width, c.initial, c.type, "", "\r").text, c.result) << c.name;
        EXPECT_EQ(Keys().beeps, c.beeps) << c.name;
        EXPECT_TRUE(Keys().ScriptEmpty()) << c.name;
    }
    KeyHooks() = {};
}

TEST_F(FieldTest, PasteOutlivesTheTypedAheadRuleButNotItsField) {
    // Keys typed ahead and a paste after them arrive in order.
    Keys().TypeAhead('2');
    Keys().TypeAhead('4');
    Keys().Paste(".12");
    Keys().Type(KeyEnter);
    EXPECT_EQ(EditField(5, 10, 5, "", 1, "", "\r").text, "24.12");

    // An exit key inside the paste ends the field; the rest is dropped, never typed into the
    // next field.
    Keys().beeps = 0;
    Keys().Paste("5+7");
    EXPECT_EQ(EditField(5, 10, 3, "", 2, "", "\r+").text, "5+ ");
    Keys().Type('1');
    Keys().Type(KeyEnter);
    EXPECT_EQ(EditField(5, 10, 3, "", 2, "", "\r").text, "1  ");
    EXPECT_EQ(Keys().beeps, 1);
}

TEST_F(FieldTest, InitialTextIsShownWithPointsAtFullWidth) {
    EXPECT_EQ(RunScreen([] { EditField(5, 10, 6, "12,5", 1, "", "\r"); }), WaitingForKey);
    EXPECT_EQ(Row(5, 10, 15), "12.5  ");
    EXPECT_TRUE(HasRole(5, 10, 15, ColorRole::Field));
    EXPECT_TRUE(Video().cursorVisible);
    EXPECT_EQ(runState.fieldCursorCol, 10);
}

TEST_F(FieldTest, ExitKeyThatIsACharacterEndsAndIsEntered) {
    Keys().Type('+');
    FieldResult field = EditField(5, 10, 3, "", 2, "", "\r+");
    EXPECT_EQ(field.text, "+  ");
    EXPECT_EQ(field.exitKey, 2);
    EXPECT_EQ(runState.lastExitKey, 2);
    Keys().Type(KeyEsc);
    field = EditField(5, 10, 3, "abc", 3, "", KeyList({KeyEnter, KeyEsc}));
    EXPECT_EQ(field.text, "abc");
    EXPECT_EQ(field.exitKey, 2);
    EXPECT_EQ(runState.lastExitKey, 2);
}

TEST(Trim, Table) {
    EXPECT_EQ(TrimBoth("   "), "");
    EXPECT_EQ(TrimLeft("   "), " ");
    EXPECT_EQ(TrimLeft(""), "");
    EXPECT_EQ(TrimRight("ab  "), "ab");
    EXPECT_EQ(TrimBoth("  a b  "), "a b");
}

TEST(FormatDecimal, Table) {
    struct Case {
        float value;
        int width, decimals, mode;
        const char* text;
    } cases[] = {
        {12.5f, 8, 2, 4, "   12,50"}, {-7.f, 5, 0, 4, "   -7"},     {0.0004f, 5, 2, 4, " 0,00"},
        {0.05f, 5, 2, 4, " 0,05"},    {12.5f, 8, 2, 3, "   12,50"}, {-12.5f, 8, 2, 3, "   12,50"},
        {-0.5f, 6, 2, 4, " -0,50"},   {123456.f, 4, 0, 3, "3456"},  {2.5f, 3, 0, 3, "  2"},
        {1.f, 5, 2, 1, ""},           {0.f, 4, 0, 4, "   0"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDecimal(c.value, c.width, c.decimals, c.mode), c.text) << c.value;
}

}  // namespace
}  // namespace zelo
