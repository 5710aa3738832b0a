// Choosing a shipped holiday file when FEIERTAG.DAT is missing, and the /LAND= switch.
#include "app/holiday_chooser.h"

#include <filesystem>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "base/errors.h"
#include "base/files.h"
#include "calc/calculations.h"
#include "calendar/holiday_file.h"
#include "support/screen.h"
#include "support/workdir.h"
#include "ui/keys.h"
#include "ui/video.h"

namespace zelo {
namespace {

std::string Shipped(std::string_view code) {
    const auto bytes = ReadWholeFile(ShippedHolidayFile(*FindHolidayRegion(code)));
    return bytes ? *bytes : std::string();
}

class HolidayChooserTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ResetHolidayFileOffer();
    }
    void TypeKeys(std::initializer_list<int> list) {
        for (int key : list) Keys().Type(key);
    }
    test::WorkDir dir_;
};

TEST(HolidayRegions, CodesAsUsersTypeThem) {
    using enum HolidayCountry;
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
            EXPECT_EQ(region->country, c.country) << c.typed;
        }
    }
    int installed = 0;
    for (const HolidayRegion& region : HolidayRegions()) installed += !ShippedHolidayFile(region).empty();
    EXPECT_EQ(installed, 43);
}

TEST_F(HolidayChooserTest, CountryThenStateInTwoColumnsCopiesTheFile) {
    Video().PrintAt(10, 20, "unter dem Menü");
    const std::string before(reinterpret_cast<const char*>(Video().Bytes()), VideoMemory::ByteCount);
    TypeKeys({KeyEnter, KeyDown, KeyRight, KeyLeft, KeyEnter});  // Deutschland, Bayern
    OfferShippedHolidayFile();
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), Shipped("BY"));
    EXPECT_TRUE(std::string(reinterpret_cast<const char*>(Video().Bytes()), VideoMemory::ByteCount) == before);

    ResetHolidayFileOffer();
    std::filesystem::remove(dir_.Path() / "FEIERTAG.DAT");
    Keys().Type(KeyEnter);
    EXPECT_EQ(RunScreen([] { OfferShippedHolidayFile(); }), WaitingForKey);
    EXPECT_NE(Row(9).find("Feiertage welches Bundeslandes?"), std::string::npos) << Row(9);
    EXPECT_EQ(Row(11, 16, 65), " Baden-Württemberg         Niedersachsen          ");
    EXPECT_EQ(Row(18, 16, 65), " Mecklenburg-Vorpommern    Thüringen              ");
    EXPECT_EQ(Bg(11, 19), 3);  // the bar on the first entry
    EXPECT_EQ(Bg(11, 45), 0);
    EXPECT_NE(Row(24).find("ohne Feiertage weiter"), std::string::npos);
}

TEST_F(HolidayChooserTest, CantonsInTwoColumnsAndAustriaDirectly) {
    TypeKeys({KeyDown, KeyDown, KeyEnter});  // Schweiz
    EXPECT_EQ(RunScreen([] { ChooseHolidayRegion(); }), WaitingForKey);
    EXPECT_NE(Row(6).find("Feiertage welches Kantons?"), std::string::npos) << Row(6);
    EXPECT_NE(Row(8).find("Zürich"), std::string::npos) << Row(8);
    EXPECT_NE(Row(8).find("Schaffhausen"), std::string::npos) << Row(8);
    EXPECT_NE(Row(20).find("Basel-Landschaft"), std::string::npos) << Row(20);
    EXPECT_NE(Row(20).find("Jura"), std::string::npos) << Row(20);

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
        Keys().ClearScript();
        TypeKeys(c.keys);
        const HolidayRegion* region = ChooseHolidayRegion();
        ASSERT_NE(region, nullptr) << c.code;
        EXPECT_EQ(region->code, c.code);
        EXPECT_TRUE(Keys().ScriptEmpty()) << c.code;
    }
}

TEST_F(HolidayChooserTest, EscGoesOnWithoutAFileAndIsNotAskedAgain) {
    Keys().Type(KeyEsc);
    OfferShippedHolidayFile();
    EXPECT_FALSE(dir_.Exists("FEIERTAG.DAT"));
    OfferShippedHolidayFile();  // no key left: a second menu would stop the test
    EXPECT_FALSE(dir_.Exists("FEIERTAG.DAT"));
    EXPECT_EQ(Keys().waits, 1);
}

TEST_F(HolidayChooserTest, OfferedThroughTheReaderOnlyWhenTheFileIsMissing) {
    MissingHolidayFileHandler() = OfferShippedHolidayFile;
    dir_.Write("FEIERTAG.DAT", "\"Neujahr\",\"F\",\"1\",\" 1\"\r\n\"ENDE\"\r\n");
    ReadHolidayRules();
    EXPECT_EQ(holidayRuleTable.count, 1);
    std::filesystem::remove(dir_.Path() / "FEIERTAG.DAT");
    TypeKeys({KeyDown, KeyEnter});  // Österreich
    ReadHolidayRules();
    EXPECT_EQ(holidayRuleTable.count, 19);
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), Shipped("AT"));
    MissingHolidayFileHandler() = nullptr;
    holidayRuleTable = {};
}

TEST_F(HolidayChooserTest, WorkingDaysCalculationOffersBeforeItsFileCheck) {
    MissingHolidayFileHandler() = OfferShippedHolidayFile;
    TypeKeys({'4', KeyDown, KeyEnter});  // working days of a period; Österreich
    EXPECT_EQ(RunScreen(RunDateCalculations), WaitingForKey);
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), Shipped("AT"));
    EXPECT_EQ(Row(24).find("nicht vorhanden"), std::string::npos) << Row(24);
    EXPECT_NE(Row(13).find("Anfangsdatum"), std::string::npos) << Row(13);
    MissingHolidayFileHandler() = nullptr;
    holidayRuleTable = {};
}

TEST_F(HolidayChooserTest, LandSwitchCopiesWithoutAskingAndKeepsAnEditedFile) {
    EXPECT_EQ(LandSwitchCode("/J /land=ch-zh /MONO"), "CH-ZH");
    EXPECT_EQ(LandSwitchCode("/LAND=BY"), "BY");
    EXPECT_EQ(LandSwitchCode("/J"), "");

    EXPECT_EQ(ApplyLandSwitch("NW"), "");
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), Shipped("NW"));
    EXPECT_EQ(ApplyLandSwitch("BY"), "");  // an unchanged shipped file gives way
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), Shipped("BY"));
    const std::string edited = Shipped("BY") + " ";
    dir_.Write("FEIERTAG.DAT", edited);
    EXPECT_NE(Cp437ToUtf8(ApplyLandSwitch("AT")).find("bearbeitet und bleibt"), std::string::npos);
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), edited);
    EXPECT_EQ(Cp437ToUtf8(ApplyLandSwitch("QQ")), "Land { QQ } unbekannt");
    // The menu's copy never replaces a file, not even a shipped one written meanwhile.
    EXPECT_EQ(InstallHolidayFile(*FindHolidayRegion("AT")), ErrFileExists);
    EXPECT_EQ(dir_.Read("FEIERTAG.DAT"), edited);
    EXPECT_EQ(Keys().waits, 0);
}

}  // namespace
}  // namespace zelo
