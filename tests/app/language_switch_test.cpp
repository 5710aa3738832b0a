// The start switch /SPRACHE=: it chooses the language over the locale and opens no view.
#include <gtest/gtest.h>

#include "app/startup.h"
#include "base/language.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "base/translation.h"

namespace zelo {
namespace {

TEST(LanguageSwitch, ChoosesTheLanguageAndOpensNoView) {
    UseCatalogFile(ZELO_TEST_CATALOG);
    // Where a switch should work, before and after differ, so a switch that did nothing would
    // fail. In "/SPRACHE=EN/MONO" the second slash ends the value. Unknown values such as FR or
    // ENGLISCH leave the language as it was.
    struct Case {
        const char* tail;
        Language before;
        Language after;
        int view;
        bool mono;
    } cases[] = {
        {"", Language::English, Language::English, 0, false},  // the locale's choice stays
        {"/SPRACHE=EN", Language::German, Language::English, 0, false},
        {"/sprache=en /J", Language::German, Language::English, 1, false},
        {"/SPRACHE=DE", Language::English, Language::German, 0, false},
        {"/SPRACHE=EN/MONO", Language::German, Language::English, 2, true},
        {"/SPRACHE=FR", Language::German, Language::German, 0, false},
        {"/SPRACHE=ENGLISCH", Language::German, Language::German, 0, false},
    };
    for (const Case& c : cases) {
        // ApplySwitches writes into these globals; without the reset the view 1 from "/J" would
        // still stand in the next row, which expects 0.
        settings = Settings{};
        runState = RunState{};
        SetLanguage(c.before);
        ApplySwitches(c.tail);
        EXPECT_EQ(CurrentLanguage(), c.after) << c.tail;
        EXPECT_EQ(settings.startView, c.view) << c.tail;
        EXPECT_EQ(settings.monoSwitch, c.mono) << c.tail;
    }
    // Later tests in the same process share these globals, so they are put back.
    settings = Settings{};
    runState = RunState{};
    SetLanguage(Language::German);
    UseCatalogFile("");
}

}  // namespace
}  // namespace zelo
