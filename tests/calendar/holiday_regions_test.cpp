// The index of the countries, states and regions whose holiday files ship in holidays/world/.
#include "calendar/holiday_regions.h"

#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "base/files.h"

namespace zelo {
namespace {

constexpr const char* Head =
    "# comment\r\n"
    "\"FR\",\"FRA\",\"Frankreich\",\"France\"\r\n"
    "\"US\",\"USA\",\"Vereinigte Staaten\",\"United States\"\r\n";

TEST(RegionIndex, GoodAndDamagedLines) {
    struct Case {
        const char* line;  // after the head, before "ENDE"
        int entries;       // 2 of the head, plus this line's
        int damaged;
    } cases[] = {
        {"", 2, 0},
        {"# Länder\r\n\r\n", 2, 0},
        {"\"US-CA\",\"\",\"Kalifornien\",\"California\"\r\n", 3, 0},
        {"\"US-CA\",\"\",\"Kalifornien\",\"California\"\n\"US-CA-LA\",\"\",\"Los Angeles\",\"Los Angeles\"\n", 4, 0},
        {"\"GT-1-101\",\"\",\"Guatemala\",\"Guatemala\"\r\n", 2, 1},  // its state is missing
        {"\"US-CA-LA\",\"\",\"Los Angeles\",\"Los Angeles\"\r\n", 2, 1},
        {"\"FR\",\"FRA\",\"Frankreich\",\"France\"\r\n", 2, 1},  // twice
        {"\"JP\",\"\",\"Japan\",\"Japan\"\r\n", 3, 0},           // no three-letter code
        {"\"JP\",\"JP\",\"Japan\",\"Japan\"\r\n", 2, 1},
        {"\"JP\",\"JP1\",\"Japan\",\"Japan\"\r\n", 2, 1},
        {"\"US-NY\",\"NYC\",\"New York\",\"New York\"\r\n", 2, 1},  // only countries have one
        {"\"jp\",\"JPN\",\"Japan\",\"Japan\"\r\n", 2, 1},
        {"\"J\",\"JPN\",\"Japan\",\"Japan\"\r\n", 2, 1},
        {"\"J1\",\"JPN\",\"Japan\",\"Japan\"\r\n", 2, 1},
        {"\"US-\",\"\",\"Leer\",\"Empty\"\r\n", 2, 1},
        {"\"US-CA-LA-X\",\"\",\"Zu tief\",\"Too deep\"\r\n", 2, 1},
        {"\"US-C.A\",\"\",\"Punkt\",\"Dot\"\r\n", 2, 1},
        {"\"US-ABCDEFGHIJKLMNOPQ\",\"\",\"Lang\",\"Long\"\r\n", 2, 1},
        {"\"JP\",\"JPN\",\"\",\"Japan\"\r\n", 2, 1},
        {"\"JP\",\"JPN\",\"Japan\",\"\"\r\n", 2, 1},
        {"\"JP\",\"JPN\",\" Japan\",\"Japan\"\r\n", 2, 1},
        {"\"JP\",\"JPN\",\"Ja\x01pan\",\"Japan\"\r\n", 2, 1},
        {"\"JP\",\"JPN\",\"1234567890123456789012345678901234567890\",\"Japan\"\r\n", 3, 0},
        {"\"JP\",\"JPN\",\"12345678901234567890123456789012345678901\",\"Japan\"\r\n", 2, 1},
        {"\"JP\",\"JPN\",\"Japan\"\r\n", 2, 1},
        {"\"JP\",\"JPN\",\"Japan\",\"Japan\",\"mehr\"\r\n", 2, 1},
        {"JP,JPN,Japan,Japan\r\n", 2, 1},
        {"\"JP\",\"JPN\",\"Japan\",\"Japan\r\n", 2, 1},
        {"\"ENDE\"\r\n\"JP\",\"JPN\",\"Japan\",\"Japan\"\r\n", 2, 0},  // nothing after the end counts
    };
    for (const Case& c : cases) {
        const RegionIndex index = ReadRegionIndex(std::string(Head) + c.line + "\"ENDE\"\r\n");
        EXPECT_EQ(static_cast<int>(index.entries.size()), c.entries) << c.line;
        EXPECT_EQ(index.damagedLines, c.damaged) << c.line;
        EXPECT_FALSE(index.cut) << c.line;
    }
    const RegionIndex index = ReadRegionIndex(std::string(Head) + "\"US-CA\",\"\",\"Kalifornien\",\"California\"\r\n");
    ASSERT_EQ(index.entries.size(), 3U);
    EXPECT_TRUE(index.cut);
    EXPECT_EQ(index.entries[2].code, "US-CA");
    EXPECT_EQ(index.entries[2].alpha3, "");
    EXPECT_EQ(index.entries[2].name, "Kalifornien");
    EXPECT_EQ(index.entries[2].englishName, "California");
    EXPECT_EQ(index.entries[0].alpha3, "FRA");
    for (const char* bytes : {"", "\"ENDE", "\x1a", "\"\"\r\n", ",,,\r\n", "\"FR\",\"FRA\",\"Frankreich\",\"Fr"})
        EXPECT_TRUE(ReadRegionIndex(bytes).entries.empty()) << bytes;
}

// The index as shipped: whole, every country with a three-letter code where ISO 3166 has one,
// every part under a country of the index, no code twice.
TEST(RegionIndex, ShippedIndexIsWhole) {
    const auto bytes = ReadWholeFile(FindResourceFile(std::string(RegionIndexFile)));
    ASSERT_TRUE(bytes.has_value());
    const RegionIndex index = ReadRegionIndex(*bytes);
    EXPECT_EQ(index.damagedLines, 0);
    EXPECT_FALSE(index.cut);
    std::set<std::string> alpha3;
    int countries = 0;
    for (const RegionIndexEntry& entry : index.entries) {
        if (entry.code.find('-') != std::string::npos) continue;
        ++countries;
        // Kosovo's and the Canary Islands' codes are no ISO 3166 country codes.
        if (entry.code != "XK" && entry.code != "IC") {
            EXPECT_EQ(entry.alpha3.size(), 3U) << entry.code;
        }
        if (!entry.alpha3.empty()) {
            EXPECT_TRUE(alpha3.insert(entry.alpha3).second) << entry.alpha3;
        }
    }
    EXPECT_GE(countries, 200);
    EXPECT_EQ(WorldHolidayRegions().size(), index.entries.size());
    EXPECT_TRUE(WorldRegionIndexInstalled());
}

// The index and the files of holidays/world/ are written by two generators: each entry needs
// its file, each file its entry. Skipped where none of the files is installed.
TEST(RegionIndex, EveryEntryHasItsFileAndEveryFileItsEntry) {
    std::set<std::string> listed;
    std::string missing;
    for (const HolidayRegion& region : WorldHolidayRegions()) {
        listed.insert("FEIERTAG." + std::string(region.code));
        if (ShippedHolidayFile(region).empty()) missing += " " + std::string(region.code);
    }
    const std::filesystem::path folder =
        std::filesystem::path(FindResourceFile(std::string(RegionIndexFile))).parent_path();
    std::string unlisted;
    int files = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        const std::string name = file.path().filename().string();
        if (name.rfind("FEIERTAG.", 0) != 0) continue;
        ++files;
        if (listed.count(name) == 0) unlisted += " " + name;
    }
    if (files == 0) GTEST_SKIP() << "no holiday file of " << folder << " is installed";
    EXPECT_EQ(missing, "");
    EXPECT_EQ(unlisted, "");
}

TEST(RegionIndex, ParentCodes) {
    EXPECT_EQ(ParentRegionCode("FR"), "");
    EXPECT_EQ(ParentRegionCode("US-CA"), "US");
    EXPECT_EQ(ParentRegionCode("DE-BY-A"), "DE-BY");
}

}  // namespace
}  // namespace zelo
