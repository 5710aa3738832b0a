// The chooser, the configuration menus and the start in English: the English texts in the
// German frames, the English set of the shipped holiday files and the English help file.
#include <gtest/gtest.h>

#include <string>

#include "app/config.h"
#include "app/holiday_chooser.h"
#include "app/startup.h"
#include "base/cp437.h"
#include "base/files.h"
#include "base/settings.h"
#include "support/languages.h"
#include "support/workdir.h"
#include "ui/keys.h"

namespace zelo::test {
namespace {

// Drives the holiday chooser, the configuration menus and the start with scripted keys, then
// searches the dumped screen or the files in a work directory for the expected English. Menu tests
// go through English(), which also runs the same keys in German and compares the frames. The file
// tests compare FEIERTAG.DAT byte for byte with the shipped set of the language in force. That
// language is shared state, so the tests switch it in a scope or set it back to German.
class EnglishScreens : public LanguageScreenTest {
protected:
    void SetUp() override {
        LanguageScreenTest::SetUp();
        ResetHolidayFileOffer();
    }
    // Both runs of a screen; expects the same frame and gives the English one.
    template <typename F>
    ScreenDump English(F&& screen, const KeyScript& keys) {
        const ScreenDump german = RunIn(Language::German, screen, keys);
        const ScreenDump english = RunIn(Language::English, screen, keys);
        // EXPECT, not ASSERT: the function returns a value, and the caller can still check the
        // texts after a frame mismatch.
        EXPECT_TRUE(SameFrame(german, english));
        return english;
    }
    static bool Shows(const ScreenDump& dump, const std::string& text) {
        return dump.Text().find(text) != std::string::npos;
    }
    WorkDir dir_;
};

TEST_F(EnglishScreens, ChooserMenusInEnglish) {
    const auto chooser = [] { ChooseHolidayRegion(); };
    struct Case {
        KeyScript keys;
        std::vector<std::string> texts;
    } cases[] = {
        {{},
         {"Holidays for", " Germany ", " Austria ", " Switzerland ", " Other countries ",
          "Choose holiday file  ENTER       Without holidays  ESC"}},
        {{KeyEnter}, {"Holidays: which state?", " Baden-Württemberg ", " Thüringen "}},
        {{KeyDown, KeyDown, KeyEnter},
         {"Holidays: which canton?", " Zurich ", " Appenzell Outer Rhodes ", " Geneva ", " Grisons "}},
    };
    for (const Case& c : cases) {
        const ScreenDump english = English(chooser, c.keys);
        // Speaks for the English run, the later of the two: the keys were used up while the menu
        // was still open, so the dump shows the menu itself.
        EXPECT_EQ(lastEnd_, WaitingForKey);
        for (const std::string& text : c.texts) EXPECT_TRUE(Shows(english, text)) << text << "\n" << english.Text();
        EXPECT_FALSE(Shows(english, "Feiertage")) << english.Text();
    }
    // The other countries by their English names, in the order of those.
    const ScreenDump world = RunIn(Language::English, chooser, {KeyUp, KeyEnter});
    // Up from the first entry wraps to the last of the four, the other countries.
    EXPECT_TRUE(Shows(world, "Holidays: which country?")) << world.Text();
    EXPECT_TRUE(Shows(world, " Albania ")) << world.Text();
    EXPECT_FALSE(Shows(world, "Albanien")) << world.Text();
    EXPECT_TRUE(Shows(world, "First letter jumps")) << world.Text();
}

TEST_F(EnglishScreens, ChooserAndLandSwitchCopyTheEnglishSet) {
    // The guard lasts only for this call, so the file is looked up in English and the caller's
    // language returns. An unreadable file gives "", which the search for "Good Friday" then
    // catches.
    const auto english = [](std::string_view code) {
        const InLanguage inEnglish(Language::English);
        return ReadWholeFile(ShippedHolidayFile(*FindHolidayRegion(code))).value_or("");
    };
    const std::string austria = english("AT");
    ASSERT_NE(austria.find("Good Friday"), std::string::npos);
    // The two sets must differ, or the comparisons below could not tell which one was copied.
    ASSERT_NE(austria, ReadWholeFile(ShippedHolidayFile(*FindHolidayRegion("AT"))).value_or(""));

    // One Down from Germany is Austria.
    RunIn(Language::English, [] { OfferShippedHolidayFile(); }, {KeyDown, KeyEnter});
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), austria);
    {
        // The block ends the English scope before the German switch that follows it.
        const InLanguage inEnglish(Language::English);
        EXPECT_EQ(ApplyLandSwitch("BY"), "");
        EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), english("BY"));
        EXPECT_EQ(Cp437ToUtf8(ApplyLandSwitch("QQ")), "Region { QQ } unknown");
    }
    // A copy of the English set is no edited file: the German switch replaces it.
    EXPECT_EQ(ApplyLandSwitch("BY"), "");
    // The fallback "-" keeps a missing shipped file from matching an empty copy.
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), ReadWholeFile(ShippedHolidayFile(*FindHolidayRegion("BY"))).value_or("-"));
    // One added space is enough: the file equals no shipped set any more, so the switch must
    // refuse to replace it.
    dir_.Write("FEIERTAG.DAT", english("BY") + " ");
    const InLanguage inEnglish(Language::English);
    EXPECT_EQ(Cp437ToUtf8(ApplyLandSwitch("AT")), "{ FEIERTAG.DAT } is edited and stays;  /LAND= not applied");
}

TEST_F(EnglishScreens, ConfigurationMenusInEnglish) {
    struct Case {
        void (*menu)(int, int);
        std::vector<std::string> texts;
    } cases[] = {
        {ConfigMenu, {"  C O N F I G  ", " Monitor       ", " Printer       ", " Paper         ", " Main menu     "}},
        {MonitorMenu, {" M O N I T O R ", " Automatic     ", " Monochrome    "}},
        {PrinterMenu, {"  P R I N T E R  ", "  EPSON FX-80    "}},
        {PaperMenu, {"    P A P E R    ", " 70 lines/page   ", " 72 lines/page   ", " First print line"}},
    };
    for (const Case& c : cases) {
        const ScreenDump english = English([&] { c.menu(14, 7); }, {});
        for (const std::string& text : c.texts) EXPECT_TRUE(Shows(english, text)) << text << "\n" << english.Text();
    }
    const ScreenDump field = English([] { PaperMenu(14, 7); }, {KeyUp, KeyEnter});
    EXPECT_TRUE(Shows(field, " First print line ")) << field.Text();
}

TEST_F(EnglishScreens, TheStartTakesTheHelpFileOfTheLanguage) {
    // The first entry spells out the pair type for the others; the empty tail stands for a start
    // without the option.
    for (const auto& [tail, file] :
         {std::pair{"/SPRACHE=EN", "ZELO_EN.HLP"}, {"/SPRACHE=DE", "ZELO.HLP"}, {"", "ZELO.HLP"}}) {
        SetCommandTail(tail);
        StartUpSettings();
        EXPECT_EQ(settings.helpFileName, file) << tail;
        // Keeps the language chosen by one start from carrying over into the next case.
        SetLanguage(Language::German);
    }
    SetCommandTail("");
}

}  // namespace
}  // namespace zelo::test
