#include "support/screen.h"
#include "ui/toolkit.h"

namespace zelo {
namespace {

using test::ScreenTest;

class FieldTest : public ScreenTest {
protected:
    std::string Edit(std::string_view initial, int type, std::vector<int> typed,
                     std::string_view allowed = "", int width = 0) {
        for (int k : typed) keys().Type(k);
        keys().Type(kKeyEnter);
        if (width == 0) width = static_cast<int>(initial.size());
        return EditField(5, 10, width, initial, type, allowed, KeyList({kKeyEnter, kKeyF7, kKeyEsc}));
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
        {"1998", 0, {'3'}, "", "3   "},                       // fresh first key clears
        {"1998", 0, {kKeyRight, '3'}, "", "1398"},            // elsewhere it overwrites
        {"1998", 0, {kKeyRight, '3', kKeyHome, '4'}, "", "1348"},  // Home moves nothing
        {"abcd", 3, {kKeyBackspace}, "", "abcd"},             // Backspace at position 1
        {"abcd", 3, {kKeyRight, kKeyDel}, "", "acd "},
        {"abcd", 3, {kKeyRight, kKeyRight, kKeyBackspace}, "", "acd "},
        {"12", 0, {'a', '7'}, "", "7 "},                       // letters refused by type 0
        {"", 1, {'1', ','}, "", "1.  "},
        {"", 2, {'-', '5'}, "", "-5  "},
        {"", 4, {0x84, 'b'}, "", "\x84" "B  "},                // umlaut stays, b upper-cased
        {"", 3, {'{', 'z'}, "", "z   "},                       // beyond z refused
        {"", 0, {'o', 'm'}, "OKFokf", "o   "},                 // listed as typed, m refused
        {"", 0, {'m'}, "0123456789MJE", "M   "},
        {"ab", 3, {kKeyRight, 'x', 'y', 'z'}, "", "az"},       // last position overwritten
    };
    for (const auto& c : cases) {
        const int width = c.initial[0] ? 0 : 4;
        EXPECT_EQ(Edit(c.initial, c.type, c.typed, c.allowed, width), c.result) << c.initial;
        EXPECT_EQ(settings.lastExitKey, 1);
    }
}

TEST_F(FieldTest, InitialTextIsShownWithPointsAtFullWidth) {
    EXPECT_TRUE(RunUntilKeysSpent([] { EditField(5, 10, 6, "12,5", 1, "", "\r"); }));
    EXPECT_EQ(Row(5, 10, 15), "12.5  ");
    EXPECT_EQ(Bg(5, 10), 7);  // role 16: black on light grey
    EXPECT_TRUE(Video().cursorVisible);
    EXPECT_EQ(settings.FieldCursorCol, 10);
}

TEST_F(FieldTest, ExitKeyThatIsACharacterEndsAndIsEntered) {
    keys().Type('+');
    EXPECT_EQ(EditField(5, 10, 3, "", 2, "", "\r+"), "+  ");
    EXPECT_EQ(settings.lastExitKey, 2);
    keys().Type(kKeyEsc);
    EXPECT_EQ(EditField(5, 10, 3, "abc", 3, "", KeyList({kKeyEnter, kKeyEsc})), "abc");
    EXPECT_EQ(settings.lastExitKey, 2);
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
        {12.5f, 8, 2, 4, "   12,50"}, {-7.f, 5, 0, 4, "   -7"},   {0.0004f, 5, 2, 4, " 0,00"},
        {0.05f, 5, 2, 4, " 0,05"},    {12.5f, 8, 2, 3, "   12,50"}, {-12.5f, 8, 2, 3, "   12,50"},
        {-0.5f, 6, 2, 4, " -0,50"},   {123456.f, 4, 0, 3, "3456"},  {2.5f, 3, 0, 3, "  2"},
        {1.f, 5, 2, 1, ""},           {0.f, 4, 0, 4, "   0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDecimal(c.value, c.width, c.decimals, c.mode), c.text) << c.value;
}

}  // namespace
}  // namespace zelo
