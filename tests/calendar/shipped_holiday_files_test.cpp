// The holiday files shipped for the German states give today's days off and are written
// exactly as the program's own writer would write them.
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "base/files.h"
#include "base/settings.h"
#include "calendar/holiday_file.h"

namespace zelo {
namespace {

std::string ReadData(const std::string& relative) {
    const auto bytes = ReadWholeFile(std::string(ZELO_TEST_DATA) + "/" + relative);
    return bytes ? *bytes : std::string();
}

// Days off of 2026 (Easter Sunday on 5 April, the first Sunday of Advent on 29 November).
const std::set<std::string> kNationwide2026 = {"01.01.", "03.04.", "06.04.", "01.05.", "14.05.",
                                               "25.05.", "03.10.", "25.12.", "26.12."};
const std::map<std::string, std::set<std::string>> kOwn2026 = {
    {"BW", {"06.01.", "04.06.", "01.11."}},
    {"BY", {"06.01.", "04.06.", "15.08.", "01.11."}},
    {"BE", {"08.03."}},
    {"BB", {"05.04.", "24.05.", "31.10."}},
    {"HB", {"31.10."}},
    {"HH", {"31.10."}},
    {"HE", {"04.06."}},
    {"MV", {"08.03.", "31.10."}},
    {"NI", {"31.10."}},
    {"NW", {"04.06.", "01.11."}},
    {"RP", {"04.06.", "01.11."}},
    {"SL", {"04.06.", "15.08.", "01.11."}},
    {"SN", {"31.10.", "18.11."}},
    {"ST", {"06.01.", "31.10."}},
    {"SH", {"31.10."}},
    {"TH", {"20.09.", "31.10."}},
};

TEST(ShippedHolidayFiles, GiveTheDaysOffOfEachState) {
    for (const auto& [state, own] : kOwn2026) {
        const std::string bytes = ReadData("holidays/FEIERTAG." + state);
        ASSERT_FALSE(bytes.empty()) << state;
        ParseHolidayRules(bytes, HolidayRuleTable);
        settings.SelectedYear = 2026;
        BuildYearDayTable();
        BuildHolidayList();

        std::set<std::string> daysOff;
        for (int day = 1; day <= 365; ++day)
            if (YearDayTable[static_cast<std::size_t>(day)] < 0) daysOff.insert(DateFromDayNumber(DayNumber(day, 1, 2026)).substr(0, 6));
        std::set<std::string> expected = kNationwide2026;
        expected.insert(own.begin(), own.end());
        EXPECT_EQ(daysOff, expected) << state;

        int listedOnly = 0;
        bool christmasEve = false;
        for (int i = 1; i <= HolidayList.count; ++i) {
            const Holiday& h = HolidayList.entries[static_cast<std::size_t>(i)];
            EXPECT_LE(HolidayRuleTable.rules[static_cast<std::size_t>(i)].name.size(), 18u) << state;
            EXPECT_NE(h.HolidayDateText.substr(0, 2), "--") << state << " " << h.HolidayName;
            listedOnly += h.HolidayName.front() == '(';
            christmasEve |= h.HolidayDateText + " " + h.HolidayName == "24.12. (Do) (Heiligabend)";
        }
        EXPECT_GE(listedOnly, 5) << state;
        EXPECT_TRUE(christmasEve) << state;
    }
    HolidayRuleTable = {};
    settings = Settings{};
}

TEST(ShippedHolidayFiles, AreWhatTheWriterWrites) {
    for (const auto& entry : kOwn2026) {
        const std::string bytes = ReadData("holidays/FEIERTAG." + entry.first);
        HolidayRules table;
        ParseHolidayRules(bytes, table);
        EXPECT_LE(table.count, MaxHolidayRules);
        PadRulesForEditing(table);
        SortRulesByLetter(table);
        EXPECT_EQ(HolidayFileBytes(table), bytes) << entry.first;
    }
}

TEST(ShippedHolidayFiles, SampleIsNordrheinWestfalen) {
    EXPECT_EQ(ReadData("sample/FEIERTAG.DAT"), ReadData("holidays/FEIERTAG.NW"));
}

}  // namespace
}  // namespace zelo
