// The helper of the screen tests in both languages: a run in either language from the same
// state, and the comparison of two screens' frames.
#include <gtest/gtest.h>

#include "base/cp437.h"
#include "base/translation.h"
#include "support/languages.h"
#include "ui/draw.h"
#include "ui/keyboard.h"

namespace zelo::test {
namespace {

class LanguagesHelper : public LanguageScreenTest {};

TEST_F(LanguagesHelper, RunsEachLanguageFromTheSameState) {
    settings.pageLength = 61;
    const auto screen = [] {
        DrawBox(5, 10, 9, 40, FrameDouble);
        WriteAt(7, 12, Tr("Januar"_cp));
        settings.pageLength = 1;
        GetKey();
    };
    const ScreenDump german = RunIn(Language::German, screen, {'x'});
    EXPECT_EQ(lastEnd_, Returned);
    const ScreenDump english = RunIn(Language::English, screen);
    EXPECT_EQ(lastEnd_, WaitingForKey);
    EXPECT_EQ(german.Row(7, 12, 18), "Januar ");
    EXPECT_EQ(english.Row(7, 12, 18), "January");
    EXPECT_EQ(english.Row(5, 10, 12), "╔══");
    EXPECT_EQ(settings.pageLength, 61);
    EXPECT_EQ(CurrentLanguage(), Language::German);
    EXPECT_TRUE(SameFrame(german, english));
}

TEST(SameFrame, FindsEveryMovedFrameCharacterButNoChangedText) {
    const auto boxed = [](int right, const char* text) {
        Video().Clear();
        DrawBox(3, 5, 8, right, FrameDouble);
        WriteAt(4, 6, text);
        WriteAt(6, 6, "─┼─"_cp);
        return DumpScreen();
    };
    const ScreenDump german = boxed(30, "Ende");
    EXPECT_TRUE(SameFrame(german, boxed(30, "Exit")));
    EXPECT_TRUE(SameFrame(german, german));
    const ::testing::AssertionResult wider = SameFrame(german, boxed(31, "Ende"));
    EXPECT_FALSE(wider);
    EXPECT_NE(std::string(wider.message()).find("row 3, column 30: German '╗', English '═'"), std::string::npos)
        << wider.message();
    // A text that runs over a frame line moves it as much as a box does.
    EXPECT_FALSE(SameFrame(german, boxed(30, "Exit to the system right now")));
    EXPECT_TRUE(IsFrameCharacter("┼"_cp[0]));
    EXPECT_FALSE(IsFrameCharacter("░"_cp[0]));
    EXPECT_FALSE(IsFrameCharacter('-'));
}

}  // namespace
}  // namespace zelo::test
