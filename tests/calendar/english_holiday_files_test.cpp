// The English set of the shipped holiday files (holidays/en/): each file holds the rules of
// its German twin and differs only in the names and the comment lines, so whatever checks the
// days off of the German files vouches for it; its index reads as the German one does.
#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "base/files.h"
#include "calendar/holiday_file.h"
#include "calendar/holiday_regions.h"
#include "calendar/holidays.h"

namespace zelo {
namespace {

const std::string Data = ZELO_TEST_DATA;

std::vector<std::string> HolidayFilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Data + "/" + folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("FEIERTAG.", 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(EnglishHolidayFiles, HoldTheRulesOfTheirGermanTwins) {
    int files = 0;
    for (const std::string folder : {"", "world/"}) {
        const std::vector<std::string> german = HolidayFilesIn("holidays/" + folder);
        EXPECT_EQ(HolidayFilesIn("holidays/en/" + folder), german) << folder;
        for (const std::string& name : german) {
            const std::string where = folder + name;
            const HolidayRulesFile de = ReadHolidayRulesFile(Data + "/holidays/" + where);
            const HolidayRulesFile en = ReadHolidayRulesFile(Data + "/holidays/en/" + where);
            EXPECT_EQ(en.error, 0) << where;
            EXPECT_FALSE(en.damaged) << where;
            EXPECT_FALSE(en.tooMany) << where;
            EXPECT_EQ(en.invalid, de.invalid) << where;
            EXPECT_EQ(Lines(en.rules.comment), Lines(de.rules.comment)) << where;
            EXPECT_EQ(en.rules.count, de.rules.count) << where;
            if (en.rules.count != de.rules.count) continue;
            for (int i = 1; i <= en.rules.count; ++i) {
                const HolidayRule& e = en.rules.rules[static_cast<std::size_t>(i)];
                const HolidayRule& g = de.rules.rules[static_cast<std::size_t>(i)];
                EXPECT_EQ(std::tie(e.letter, e.weeksOrDay, e.weekdayOrMonth),
                          std::tie(g.letter, g.weeksOrDay, g.weekdayOrMonth))
                    << where << " " << i;
                EXPECT_FALSE(e.name.empty()) << where << " " << i;
                EXPECT_LE(e.name.size(), 18u) << where << " " << i;
                EXPECT_EQ(HolidayRuleProblem(e), HolidayRuleProblem(g)) << where << " " << i;
            }
            if (folder.empty()) {
                // The hand-kept files, like their twins, as the program's own writer writes them.
                HolidayRules table = en.rules;
                PadRulesForEditing(table);
                SortRulesByLetter(table);
                EXPECT_EQ(HolidayFileBytes(table), ReadWholeFile(Data + "/holidays/en/" + where).value_or("")) << where;
            }
            ++files;
        }
    }
    EXPECT_GE(files, 43 + 600);
}

// A rule of each kind of file in English, and the head of a generated one.
TEST(EnglishHolidayFiles, NameTheHolidaysInEnglish) {
    struct Case {
        const char* file;
        std::string_view name;  // of the rule
        const char* letter;
    } cases[] = {
        {"FEIERTAG.NW", "Christmas Day", "F"},
        {"FEIERTAG.BE", "Women's Day", "F 2019-"},
        {"FEIERTAG.SN", "Day of Repentance", "K"},
        {"FEIERTAG.AT", "Immaculate Conc.", "F"},
        {"FEIERTAG.CH-GL", "Näfels Pilgrimage"_cp, "W FT>DO"},
        {"world/FEIERTAG.US", "Independence Day", "F +SA<FR SO>MO"},
        {"world/FEIERTAG.US", "Labour Day", "W"},
        {"world/FEIERTAG.AE", "The End of Ramadan", "T"},
        {"world/FEIERTAG.DE-BY", "Epiphany", "F"},
    };
    for (const Case& c : cases) {
        const HolidayRulesFile file = ReadHolidayRulesFile(Data + "/holidays/en/" + c.file);
        bool found = false;
        for (int i = 1; i <= file.rules.count; ++i) {
            const HolidayRule& rule = file.rules.rules[static_cast<std::size_t>(i)];
            std::string name = rule.name;
            name.erase(name.find_last_not_of(' ') + 1);
            found |= name == c.name && rule.letter == c.letter;
        }
        EXPECT_TRUE(found) << c.file << " " << c.name;
    }
    const HolidayRulesFile us = ReadHolidayRulesFile(Data + "/holidays/en/world/FEIERTAG.US");
    EXPECT_EQ(us.rules.comment.substr(0, us.rules.comment.find(':')), "# United States of America (US)");
    EXPECT_NE(us.rules.comment.find("generated from date-holidays"), std::string::npos);
}

TEST(EnglishRegionIndex, ReadsAsTheGermanOneAndListsTheSameCodes) {
    const auto german = ReadWholeFile(Data + "/holidays/world/LAENDER.TXT");
    const auto english = ReadWholeFile(Data + "/holidays/en/world/LAENDER.TXT");
    ASSERT_TRUE(german && english);
    const RegionIndex de = ReadRegionIndex(*german);
    const RegionIndex en = ReadRegionIndex(*english);
    EXPECT_EQ(en.damagedLines, 0);
    EXPECT_FALSE(en.cut);
    ASSERT_EQ(en.entries.size(), de.entries.size());
    for (std::size_t i = 0; i < en.entries.size(); ++i) {
        const RegionIndexEntry& e = en.entries[i];
        const RegionIndexEntry& g = de.entries[i];
        EXPECT_EQ(std::tie(e.code, e.alpha3), std::tie(g.code, g.alpha3)) << i;
        // Its names are the English ones of the German index, in both places.
        EXPECT_EQ(e.name, g.englishName) << e.code;
        EXPECT_EQ(e.englishName, g.englishName) << e.code;
    }
    const std::pair<std::string, std::string> names[] = {
        {"DE", "Germany"}, {"AT", "Austria"}, {"CH-GE", "Canton of Geneva"}, {"US-CA", "California"}};
    for (const auto& [code, name] : names) {
        const auto entry = std::find_if(en.entries.begin(), en.entries.end(),
                                        [&](const RegionIndexEntry& e) { return e.code == code; });
        ASSERT_NE(entry, en.entries.end()) << code;
        EXPECT_EQ(entry->name, name) << code;
    }
}

}  // namespace
}  // namespace zelo
