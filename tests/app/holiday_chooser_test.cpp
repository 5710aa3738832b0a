// Choosing a shipped holiday file when FEIERTAG.DAT is missing, and the /LAND= switch.
#include "app/holiday_chooser.h"

#include <filesystem>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "base/errors.h"
#include "base/files.h"
#include "calendar/holiday_file.h"
#include "screens/calculations.h"
#include "support/screen.h"
#include "support/workdir.h"
#include "ui/keys.h"
#include "ui/shown_year.h"
#include "ui/video.h"

namespace zelo {
namespace {

// Reads the file installed for a code, so tests compare with the bytes on disk and not with a
// second copy. The code must be a known one, since the lookup is dereferenced unchecked. An
// unreadable file gives an empty string.
std::string Shipped(std::string_view code) {
    const auto bytes = ReadWholeFile(ShippedHolidayFile(*FindHolidayRegion(code)));
    return bytes ? *bytes : std::string();
}

class HolidayChooserTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // A refusal outlives the call that took it, so without this reset a test that ended with
        // ESC could silence the menu in the next one.
        ResetHolidayFileOffer();
    }
    void TypeKeys(std::initializer_list<int> list) {
        for (int key : list) Keys().Type(key);
    }
    // A file of holidays/world/ in the working directory, where the program looks first.
    std::string WorldFile(const std::string& code) {
        // Creates the missing levels and accepts existing ones, so a test can ask for several
        // codes in turn.
        std::filesystem::create_directories(dir_.Path() / "holidays/world");
        // One rule and the closing "ENDE" line. The code stands in the rule's name, so the bytes
        // differ for each code and a comparison tells which file was copied.
        const std::string bytes = "\"Tag von " + code + "\",\"F\",\"1\",\" 5\"\r\n\"ENDE\"\r\n";
        dir_.Write("holidays/world/FEIERTAG." + code, bytes);
        return bytes;
    }
    test::WorkDir dir_;
    ShownYear shown_;  // as the program hands it to its screens
};

// Where the list of the other countries stands: rows 9 to 19 of a box centred on the screen.
constexpr int FirstListRow = 9;
// 19 - 9 + 1 = 11 entries show at once, which is why a page down from the first lands on the 12th.
constexpr int LastListRow = 19;
// A column inside the list, where the background is probed: 3 under the bar, 0 on a row without
// it.
constexpr int ListColumn = 40;

TEST(HolidayRegions, CodesAsUsersTypeThem) {
    using enum HolidayCountry;
    // Two letters try the German states first, three letters go to the country: "BE" gives the
    // state, "BEL" the country, and both carry the code "BE". The country defaults to Germany so
    // that the state rows can leave it out; in the nullptr rows it is not read.
    struct Case {
        const char* typed;
        const char* code;  // nullptr: unknown
        HolidayCountry country = Germany;
    } cases[] = {
        {"BY", "BY"},  // the German states' short forms come before the countries they shadow
        {"by", "BY"},
        {"DE-BY", "BY"},
        {"BE", "BE"},
        {"SH", "SH"},
        {"TH", "TH"},
        {"AT", "AT", Austria},
        {"AUT", "AT", Austria},
        {"ch-zh", "CH-ZH", Switzerland},
        {"CH-BE", "CH-BE", Switzerland},
        {"CH-FR", "CH-FR", Switzerland},
        {"FR", "FR", World},  // France, no longer Fribourg
        {"FRA", "FR", World},
        {"fra", "FR", World},
        {"BEL", "BE", World},
        {"BLR", "BY", World},
        {"THA", "TH", World},
        {"GE", "GE", World},  // Georgia, no longer Geneva
        {"US-CA", "US-CA", World},
        {"DE-BY-A", "DE-BY-A", World},
        {"DE", "DE", World},
        {"DEU", "DE", World},
        {"CH", "CH", World},
        {"JP", "JP", World},
        {"ZH", nullptr},  // a bare canton is no short form
        {"DE-AT", nullptr},
        {"XX", nullptr},
        {"XXX", nullptr},
        {"", nullptr},
        {"CH-", nullptr},
        {"US-", nullptr},
        {"-", nullptr},
    };
    for (const Case& c : cases) {
        const HolidayRegion* region = FindHolidayRegion(c.typed);
        if (c.code == nullptr) {
            EXPECT_EQ(region, nullptr) << c.typed;
        } else {
            ASSERT_NE(region, nullptr) << c.typed;
            EXPECT_EQ(region->code, c.code) << c.typed;
            // The code alone does not identify a region, as "BY" from "BLR" and "BY" from "by"
            // show; the country tells them apart.
            EXPECT_EQ(region->country, c.country) << c.typed;
        }
    }
    // Each region with a non-empty path adds 1. No files are opened here, so the count depends on
    // what is installed where the test runs.
    int installed = 0;
    for (const HolidayRegion& region : HolidayRegions()) installed += !ShippedHolidayFile(region).empty();
    EXPECT_EQ(installed, 43);
}

TEST_F(HolidayChooserTest, CountryThenStateInTwoColumnsCopiesTheFile) {
    // Something has to stand under the menu, or a menu that merely cleared the screen could pass
    // the comparison below.
    Video().PrintAt(10, 20, "unter dem Menü");
    // A copy, not the pointer, because the menu draws into this same memory.
    const std::string before(reinterpret_cast<const char*>(Video().Bytes()), VideoMemory::ByteCount);
    // The first Enter takes Germany. Down moves from Baden-Württemberg to Bayern, Right and Left
    // go to the other column and back to the same row, and the last Enter takes Bayern.
    TypeKeys({KeyEnter, KeyDown, KeyRight, KeyLeft, KeyEnter});  // Deutschland, Bayern
    OfferShippedHolidayFile();
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), Shipped("BY"));
    // Compared inside EXPECT_TRUE so that a failure does not print the whole raw screen twice.
    EXPECT_TRUE(std::string(reinterpret_cast<const char*>(Video().Bytes()), VideoMemory::ByteCount) == before);

    ResetHolidayFileOffer();
    std::filesystem::remove(dir_.Path() / "FEIERTAG.DAT");
    Keys().Type(KeyEnter);
    // The only key opens the menu of the states. Then the script runs dry, and RunScreen comes
    // back with that menu still on the screen to be read.
    EXPECT_EQ(RunScreen([] { OfferShippedHolidayFile(); }), WaitingForKey);
    EXPECT_NE(Row(9).find("Feiertage welches Bundeslandes?"), std::string::npos) << Row(9);
    // The 16 states fill rows 11 to 18 column by column: the 8th, Mecklenburg-Vorpommern, ends the
    // left one and the 9th, Niedersachsen, starts the right one.
    EXPECT_EQ(Row(11, 16, 65), " Baden-Württemberg         Niedersachsen          ");
    EXPECT_EQ(Row(18, 16, 65), " Mecklenburg-Vorpommern    Thüringen              ");
    EXPECT_EQ(Bg(11, 19), 3);  // the bar on the first entry
    // Column 45 lies on Niedersachsen in the same row, so the bar must cover one column of the
    // menu and not the full width.
    EXPECT_EQ(Bg(11, 45), 0);
    EXPECT_NE(Row(24).find("ohne Feiertage weiter"), std::string::npos);
}

TEST_F(HolidayChooserTest, CantonsInTwoColumnsAndAustriaDirectly) {
    TypeKeys({KeyDown, KeyDown, KeyEnter});  // Schweiz
    EXPECT_EQ(RunScreen([] { ChooseHolidayRegion(); }), WaitingForKey);
    EXPECT_NE(Row(6).find("Feiertage welches Kantons?"), std::string::npos) << Row(6);
    // Rows 8 to 20 hold 13 cantons in each column, not in alphabetical order: Zürich is the first
    // and Schaffhausen, beside it, the 14th.
    EXPECT_NE(Row(8).find("Zürich"), std::string::npos) << Row(8);
    EXPECT_NE(Row(8).find("Schaffhausen"), std::string::npos) << Row(8);
    EXPECT_NE(Row(20).find("Basel-Landschaft"), std::string::npos) << Row(20);
    EXPECT_NE(Row(20).find("Jura"), std::string::npos) << Row(20);

    // Right from Zürich lands on Schaffhausen. In the second case Up wraps from Deutschland to the
    // last entry and Up again reaches Schweiz; one more Up wraps from Zürich to Jura. Austria has
    // no second menu, so its Enter returns at once.
    struct Case {
        std::initializer_list<int> keys;
        const char* code;
    } cases[] = {
        {{KeyDown, KeyDown, KeyEnter, KeyRight, KeyEnter}, "CH-SH"},
        {{KeyUp, KeyUp, KeyEnter, KeyUp, KeyEnter}, "CH-JU"},  // the bar wraps, over the other countries
        {{KeyDown, KeyEnter}, "AT"},
        {{KeyEnter, KeyEsc, KeyDown, KeyEnter}, "AT"},  // ESC goes back to the countries
        {{KeyEnter, KeyEnd, KeyEnter}, "TH"},
    };
    for (const Case& c : cases) {
        // Drops keys that a failed case before this one may have left, which would otherwise steer
        // this menu.
        Keys().ClearScript();
        TypeKeys(c.keys);
        const HolidayRegion* region = ChooseHolidayRegion();
        ASSERT_NE(region, nullptr) << c.code;
        EXPECT_EQ(region->code, c.code);
        // A menu that returned before the last key would leave it in the script, even if the code
        // happened to be right.
        EXPECT_TRUE(Keys().ScriptEmpty()) << c.code;
    }
}

TEST_F(HolidayChooserTest, OtherCountriesInOneListByTheirGermanNames) {
    // Up from the first entry wraps to the last, which leads to the list of the other countries.
    TypeKeys({KeyUp});
    EXPECT_EQ(RunScreen([] { ChooseHolidayRegion(); }), WaitingForKey);
    EXPECT_NE(Row(14).find("Andere Länder"), std::string::npos) << Row(14);
    EXPECT_EQ(Bg(14, 35), 3);

    Keys().ClearScript();
    TypeKeys({KeyUp, KeyEnter});
    EXPECT_EQ(RunScreen([] { ChooseHolidayRegion(); }), WaitingForKey);
    EXPECT_NE(Row(7).find("Feiertage welches Landes?"), std::string::npos) << Row(7);
    // Umlauts and accents sort as their plain letter.
    const char* first[] = {"Ägypten",
                           "Åland-Inseln",
                           "Albanien",
                           "Algerien",
                           "Amerikanische Jungferninseln",
                           "Amerikanisch-Samoa",
                           "Andorra",
                           "Angola",
                           "Anguilla",
                           "Antigua und Barbuda",
                           "Äquatorialguinea"};
    for (int row = FirstListRow; row <= LastListRow; ++row)
        EXPECT_NE(Row(row).find(first[row - FirstListRow]), std::string::npos) << Row(row);
    EXPECT_EQ(Bg(FirstListRow, ListColumn), 3);
    EXPECT_EQ(Bg(FirstListRow + 1, ListColumn), 0);
    // The arrows say that the list goes on below or above.
    EXPECT_NE(Video().RowText(LastListRow, 1, 80).find('\x19'), std::string::npos) << Row(LastListRow);
    // 0x18 and 0x19 are the up and down arrows of code page 437. They are searched as single bytes
    // in RowText, while Row is compared with UTF-8 text.
    EXPECT_EQ(Video().RowText(FirstListRow, 1, 80).find('\x18'), std::string::npos) << Row(FirstListRow);
    EXPECT_NE(Row(24).find("Anfangsbuchstabe springt"), std::string::npos) << Row(24);

    Keys().ClearScript();
    TypeKeys({KeyUp, KeyEnter, KeyPgDn});  // a page on: the 12th on top, under the bar
    EXPECT_EQ(RunScreen([] { ChooseHolidayRegion(); }), WaitingForKey);
    EXPECT_NE(Row(FirstListRow).find("Argentinien"), std::string::npos) << Row(FirstListRow);
    EXPECT_EQ(Bg(FirstListRow, ListColumn), 3);
    // Eleven entries now lie above the window, so the up arrow appears that was absent on the
    // first page.
    EXPECT_NE(Video().RowText(FirstListRow, 1, 80).find('\x18'), std::string::npos) << Row(FirstListRow);
}

TEST_F(HolidayChooserTest, ALetterJumpsAndACountryWithStatesGoesToThem) {
    // Each case starts on Ägypten, the top of the list. A country with states opens a second list
    // whose first entry is the country as a whole: for "FR" one Enter opens it and the next takes
    // that entry. In the "CA" case ESC returns with the bar still on Kanada, so Enter, Enter opens
    // it again and takes the whole. 0x94 is ö in code page 437.
    struct Case {
        std::initializer_list<int> keys;
        const char* code;
    } cases[] = {
        {{KeyUp, KeyEnter, 'f', KeyEnter}, "FO"},                             // Färöer-Inseln
        {{KeyUp, KeyEnter, 'f', 'F', KeyEnter}, "FJ"},                        // the same letter again goes on: Fidschi
        {{KeyUp, KeyEnter, 'f', 'f', 'f', 'f', KeyEnter, KeyEnter}, "FR"},    // Frankreich as a whole
        {{KeyUp, KeyEnter, 'k', 'k', KeyEnter, KeyDown, KeyEnter}, "CA-AB"},  // Kanada, Alberta
        {{KeyUp, KeyEnter, 'k', 'k', KeyEnter, KeyEsc, KeyEnter, KeyEnter}, "CA"},  // ESC: back to the countries
        {{KeyUp, KeyEnter, 0x94, KeyEnter}, "AT"},                                  // ö: Österreich, its own file
        {{KeyUp, KeyEnter, 'd', 'd', 'd', KeyEnter, KeyDown, KeyEnter}, "BY"},      // Deutschland: the states
        {{KeyUp, KeyEnter, 'q', KeyEnter}, "EG"},                                   // no country with Q: the bar stays
        {{KeyUp, KeyEnter, KeyEnd, KeyEnter}, "CY"},
        {{KeyUp, KeyEnter, KeyUp, KeyEnter}, "CY"},            // the bar wraps
        {{KeyUp, KeyEnter, KeyEsc, KeyDown, KeyEnter}, "AT"},  // ESC: back to the first menu
    };
    for (const Case& c : cases) {
        // The files pile up in dir_ from case to case, since the fixture lasts for the whole test.
        WorldFile(c.code);
        Keys().ClearScript();
        TypeKeys(c.keys);
        const HolidayRegion* region = ChooseHolidayRegion();
        ASSERT_NE(region, nullptr) << c.code;
        EXPECT_EQ(region->code, c.code);
        EXPECT_TRUE(Keys().ScriptEmpty()) << c.code;
    }
}

TEST_F(HolidayChooserTest, StatesByNameWithTheirRegionsUnderThem) {
    // Each further 'v' moves to the next country with that letter; the fifth is Vereinigte
    // Staaten.
    TypeKeys({KeyUp, KeyEnter, 'v', 'v', 'v', 'v', 'v', KeyEnter});  // Vereinigte Staaten
    EXPECT_EQ(RunScreen([] { ChooseHolidayRegion(); }), WaitingForKey);
    EXPECT_NE(Row(7).find("Feiertage welches Landesteils?"), std::string::npos) << Row(7);
    EXPECT_NE(Row(FirstListRow).find(" Vereinigte Staaten (landesweit)"), std::string::npos) << Row(FirstListRow);
    EXPECT_NE(Row(FirstListRow + 1).find(" Alabama"), std::string::npos) << Row(FirstListRow + 1);

    Keys().ClearScript();
    TypeKeys({KeyUp, KeyEnter, 'v', 'v', 'v', 'v', 'v', KeyEnter, 'k', KeyDown});  // Kalifornien, Los Angeles
    EXPECT_EQ(RunScreen([] { ChooseHolidayRegion(); }), WaitingForKey);
    // 'k' jumps to Kalifornien and Down to the region under it. The bar ends on the last visible
    // row with its state just above, and two more spaces of indent mark the region.
    EXPECT_NE(Row(LastListRow - 1).find("║ Kalifornien"), std::string::npos) << Row(LastListRow - 1);
    EXPECT_NE(Row(LastListRow).find("║   Los Angeles"), std::string::npos) << Row(LastListRow);
    EXPECT_EQ(Bg(LastListRow, ListColumn), 3);

    // Written before the offer runs, because the offer copies this file to FEIERTAG.DAT.
    const std::string bytes = WorldFile("US-CA-LA");
    Keys().ClearScript();
    TypeKeys({KeyUp, KeyEnter, 'v', 'v', 'v', 'v', 'v', KeyEnter, 'k', KeyDown, KeyEnter});
    OfferShippedHolidayFile();
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), bytes);
}

TEST_F(HolidayChooserTest, EscGoesOnWithoutAFileAndIsNotAskedAgain) {
    Keys().Type(KeyEsc);
    OfferShippedHolidayFile();
    EXPECT_FALSE(dir_.Exists("FEIERTAG.DAT"));
    OfferShippedHolidayFile();  // no key left: a second menu would stop the test
    EXPECT_FALSE(dir_.Exists("FEIERTAG.DAT"));
    // Only the ESC was waited for: the second call returned without asking.
    EXPECT_EQ(Keys().waits, 1);
}

TEST_F(HolidayChooserTest, OfferedThroughTheReaderOnlyWhenTheFileIsMissing) {
    // The reader calls this handler when the file is missing. It is kept outside the fixture, so
    // the test clears it at its end, or later tests would get the menu too.
    MissingHolidayFileHandler() = OfferShippedHolidayFile;
    dir_.Write("FEIERTAG.DAT", "\"Neujahr\",\"F\",\"1\",\" 1\"\r\n\"ENDE\"\r\n");
    // No key is scripted yet, so the single rule must come from the file itself, without a menu.
    EXPECT_EQ(ReadOfferedHolidayFile().rules.count, 1);
    std::filesystem::remove(dir_.Path() / "FEIERTAG.DAT");
    TypeKeys({KeyDown, KeyEnter});  // Österreich
    // The same call that found no file returns the 19 rules of the one just copied; the caller
    // need not read again.
    EXPECT_EQ(ReadOfferedHolidayFile().rules.count, 19);
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), Shipped("AT"));
    MissingHolidayFileHandler() = nullptr;
}

TEST_F(HolidayChooserTest, WorkingDaysCalculationOffersBeforeItsFileCheck) {
    MissingHolidayFileHandler() = OfferShippedHolidayFile;
    TypeKeys({'4', KeyDown, KeyEnter});  // working days of a period; Österreich
    // With the check made first, row 24 would report the file as missing. Instead the menu takes
    // its two keys and the screen goes on to wait in the field for the start date.
    EXPECT_EQ(RunScreen([this] { RunDateCalculations(shown_); }), WaitingForKey);
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), Shipped("AT"));
    EXPECT_EQ(Row(24).find("nicht vorhanden"), std::string::npos) << Row(24);
    EXPECT_NE(Row(13).find("Anfangsdatum"), std::string::npos) << Row(13);
    MissingHolidayFileHandler() = nullptr;
}

TEST_F(HolidayChooserTest, LandSwitchCopiesWithoutAskingAndKeepsAnEditedFile) {
    // The code is picked from anywhere in the command line, whatever the case of the switch, and
    // comes back in capitals; without the switch it is empty.
    EXPECT_EQ(LandSwitchCode("/J /land=ch-zh /MONO"), "CH-ZH");
    EXPECT_EQ(LandSwitchCode("/LAND=BY"), "BY");
    EXPECT_EQ(LandSwitchCode("/J"), "");

    // The result is the message to show, so an empty string means that the file was copied.
    EXPECT_EQ(ApplyLandSwitch("NW"), "");
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), Shipped("NW"));
    EXPECT_EQ(ApplyLandSwitch("BY"), "");  // an unchanged shipped file gives way
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), Shipped("BY"));
    // One added space is enough: a file that differs from the shipped ones counts as edited and is
    // kept.
    const std::string edited = Shipped("BY") + " ";
    dir_.Write("FEIERTAG.DAT", edited);
    EXPECT_NE(Cp437ToUtf8(ApplyLandSwitch("AT")).find("bearbeitet und bleibt"), std::string::npos);
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), edited);
    // An unknown code only yields the message; the edited file is checked again below.
    EXPECT_EQ(Cp437ToUtf8(ApplyLandSwitch("QQ")), "Land { QQ } unbekannt");
    // The menu's copy never replaces a file, not even a shipped one written meanwhile.
    EXPECT_EQ(InstallHolidayFile(*FindHolidayRegion("AT")), ErrFileExists);
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), edited);
    // The switch and the direct install asked nothing in any of the calls above.
    EXPECT_EQ(Keys().waits, 0);
}

TEST_F(HolidayChooserTest, LandSwitchTakesTheFilesOfEveryCountry) {
    const std::string france = WorldFile("FR");
    const std::string belgium = WorldFile("BE");
    EXPECT_EQ(ApplyLandSwitch("fra"), "");
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), france);
    EXPECT_EQ(ApplyLandSwitch("BEL"), "");  // a world file is a shipped one: it gives way too
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), belgium);
    // Belgium's world file has the code BE as well and is lying in FEIERTAG.DAT at this point, so
    // only the right lookup order brings Berlin's bytes.
    EXPECT_EQ(ApplyLandSwitch("BE"), "");  // Berlin
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), Shipped("BE"));
    EXPECT_EQ(ApplyLandSwitch("CH-FR"), "");
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), Shipped("CH-FR"));
    // Back from the canton CH-FR to the country FR: the short form without a prefix must not reach
    // the canton.
    EXPECT_EQ(ApplyLandSwitch("FR"), "");
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), france);
    // A world file with one space added is protected just like an edited state file.
    dir_.Write("FEIERTAG.DAT", france + " ");
    EXPECT_NE(Cp437ToUtf8(ApplyLandSwitch("BY")).find("bearbeitet und bleibt"), std::string::npos);
}

}  // namespace
}  // namespace zelo
