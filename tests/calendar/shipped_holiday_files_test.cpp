// The holiday files shipped for the German states, Austria and the Swiss cantons give
// today's days off and are written exactly as the program's own writer would write them.
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "base/files.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "calendar/holiday_file.h"
#include "calendar/holidays.h"

namespace zelo {
namespace {

// A file that cannot be read gives an empty string, which is why the state test asserts on the
// bytes before it parses them.
std::string ReadData(const std::string& relative) {
    const auto bytes = ReadWholeFile(std::string(ZELO_TEST_DATA) + "/" + relative);
    return bytes ? *bytes : std::string();
}

// Days off of 2026 (Easter Sunday on 5 April, the first Sunday of Advent on 29 November).
const std::set<std::string> Nationwide2026 = {"01.01.", "03.04.", "06.04.", "01.05.", "14.05.",
                                              "25.05.", "03.10.", "25.12.", "26.12."};
// The key is the suffix of the FEIERTAG file. Days on a Sunday are included, such as 08.03. and
// 01.11. Movable days follow from the dates above: 04.06. is Easter Sunday plus 60 days, 18.11. is
// eleven days before the first Sunday of Advent.
const std::map<std::string, std::set<std::string>> Own2026 = {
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
    for (const auto& [state, own] : Own2026) {
        const std::string bytes = ReadData("holidays/FEIERTAG." + state);
        ASSERT_FALSE(bytes.empty()) << state;
        HolidayRules rules;
        ParseHolidayRules(bytes, rules);
        const YearHolidays built = BuildYear(2026, rules);

        std::set<std::string> daysOff;
        for (int day = 1; day <= 365; ++day)
            if (built.days[static_cast<std::size_t>(day)] < 0)
                daysOff.insert(DateFromDayNumber(DayNumber(day, 1, 2026)).substr(0, 6));
        std::set<std::string> expected = Nationwide2026;
        expected.insert(own.begin(), own.end());
        EXPECT_EQ(daysOff, expected) << state;

        int listedOnly = 0;
        bool christmasEve = false;
        for (int i = 1; i <= built.holidays.count; ++i) {
            const Holiday& h = built.holidays.entries[static_cast<std::size_t>(i)];
            EXPECT_LE(rules.rules[static_cast<std::size_t>(i)].name.size(), 18u) << state;
            EXPECT_NE(h.holidayDateText.substr(0, 2), "--") << state << " " << h.holidayName;
            listedOnly += h.holidayName.front() == '(';
            christmasEve |= h.holidayDateText + " " + h.holidayName == "24.12. (Do) (Heiligabend)";
        }
        EXPECT_GE(listedOnly, 5) << state;
        EXPECT_TRUE(christmasEve) << state;
    }
    settings = Settings{};
    runState = RunState{};
}

// The region part of every shipped file name (BY, AT, CH-ZH, ...).
std::vector<std::string> ShippedRegions() {
    std::vector<std::string> regions;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ZELO_TEST_DATA) + "/holidays")) {
        const std::string name = entry.path().filename().string();
        // Finding the prefix at position 0 means the name starts with it. The prefix has nine
        // characters, so FEIERTAG.CH-ZH gives CH-ZH; other files in the directory are passed over.
        if (name.rfind("FEIERTAG.", 0) == 0) regions.push_back(name.substr(9));
    }
    return regions;
}

TEST(ShippedHolidayFiles, AreWhatTheWriterWrites) {
    const std::vector<std::string> regions = ShippedRegions();
    // Sixteen German states, Austria and 26 cantons, 43 files. Adding or dropping a file means
    // changing this sum.
    EXPECT_EQ(regions.size(), 16u + 1u + 26u);
    for (const std::string& region : regions) {
        const std::string bytes = ReadData("holidays/FEIERTAG." + region);
        HolidayRules table;
        // Starts as true so that the parser has to clear it; a parser that left it untouched would
        // fail the check below.
        bool damaged = true;
        EXPECT_FALSE(ParseHolidayRules(bytes, table, &damaged)) << region;
        EXPECT_FALSE(damaged) << region;
        for (int i = 1; i <= table.count; ++i) {
            EXPECT_LE(table.rules[static_cast<std::size_t>(i)].name.size(), 18u) << region;
            EXPECT_EQ(HolidayRuleProblem(table.rules[static_cast<std::size_t>(i)]), "") << region << " " << i;
        }
        // The bytes match only if the file already holds padded names and rules in the writer's
        // order, so a hand-edited file has to keep both.
        PadRulesForEditing(table);
        SortRulesByLetter(table);
        EXPECT_EQ(HolidayFileBytes(table), bytes) << region;
    }
}

// Weekdays off (Monday to Saturday, "YYYY-MM-DD") of one year under the rules. Sundays are
// left out: a holiday on a Sunday changes no count.
std::set<std::string> WeekdaysOff(int year, const HolidayRules& rules) {
    const YearHolidays built = BuildYear(year, rules);
    std::set<std::string> days;
    for (int day = 1; day <= DaysInYear(year); ++day) {
        const int code = built.days[static_cast<std::size_t>(day)];
        if (code >= 0 || code == -7) continue;
        const std::string date = DateFromDayNumber(DayNumber(day, 1, year));
        days.insert(date.substr(6, 4) + "-" + date.substr(3, 2) + "-" + date.substr(0, 2));
    }
    return days;
}

// Where the files and the outside source part, each for its reason (data/holidays/DECISIONS.md):
// days it counts that the cantonal law does not (customary days, the Escalade, 1 May from
// noon in Solothurn, Good Friday in Ticino, 2 January and 26 December in Neuchâtel unless
// the day before is a Sunday), and the Näfelser Fahrt of 2039, which it leaves on Maundy
// Thursday. Region, the source's name, the year (0: every year), and whether the files count
// the day after all when the day before is a Sunday.
struct SourceOnly {
    std::string region, name;
    int year;
    bool unlessAfterSunday = false;
};
const std::vector<SourceOnly> OnlyInTheSource = {
    {"CH-ZH", "Berchtoldstag", 0},       {"CH-LU", "Berchtoldstag", 0},      {"CH-OW", "Berchtoldstag", 0},
    {"CH-GL", "Berchtoldstag", 0},       {"CH-ZG", "Berchtoldstag", 0},      {"CH-SO", "Berchtoldstag", 0},
    {"CH-SH", "Berchtoldstag", 0},       {"CH-GR", "Berchtoldstag", 0},      {"CH-GE", "Berchtoldstag", 0},
    {"CH-NE", "Berchtoldstag", 0, true}, {"CH-NE", "Stephanstag", 0, true},  {"CH-SO", "Tag der Arbeit", 0},
    {"CH-TI", "Karfreitag", 0},          {"CH-GE", "Escalade de Genève", 0}, {"CH-GL", "Näfelser Fahrt", 2039},
};
// Days the files count that the source lacks: the Jeûne genevois, and the Näfelser Fahrt of
// 2039, a week after Maundy Thursday.
const std::map<std::string, std::set<std::string>> OnlyInTheFiles = {
    {"CH-GE", {"2025-09-11", "2026-09-10", "2027-09-09", "2028-09-07", "2029-09-06", "2030-09-05", "2031-09-11",
               "2032-09-09", "2033-09-08", "2034-09-07", "2035-09-06", "2036-09-11", "2037-09-10", "2038-09-09",
               "2039-09-08", "2040-09-06", "2041-09-05", "2042-09-11", "2043-09-10", "2044-09-08", "2045-09-07"}},
    {"CH-GL", {"2039-04-14"}},
};

bool OnlySource(const std::string& region, const std::string& name, int day, int month, int year) {
    for (const SourceOnly& s : OnlyInTheSource)
        if (s.region == region && s.name == name && (s.year == 0 || s.year == year) &&
            !(s.unlessAfterSunday && WeekdayIndex(day - 1, month, year) == 6))
            return true;
    return false;
}

TEST(ShippedHolidayFiles, AustriaAndTheSwissCantonsAgreeWithPythonHolidays2025To2045) {
    constexpr int FirstYear = 2025;
    constexpr int LastYear = 2045;
    std::vector<std::string> regions;
    std::string command = "/usr/bin/python3 " ZELO_TEST_SOURCE_DIR "/calendar/holiday_reference.py " +
                          std::to_string(FirstYear) + " " + std::to_string(LastYear);
    for (const std::string& region : ShippedRegions())
        if (region == "AT" || region.rfind("CH-", 0) == 0) {
            regions.push_back(region);
            command += " " + region;
        }
    ASSERT_EQ(regions.size(), 27u);

    // region -> year -> weekdays off of the outside source.
    std::map<std::string, std::map<int, std::set<std::string>>> expected;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream in(line);
        std::string region, date, name, word;
        in >> region >> date;
        while (in >> word) name += (name.empty() ? "" : " ") + word;
        const int year = std::stoi(date.substr(0, 4));
        const int day = std::stoi(date.substr(8, 2)), month = std::stoi(date.substr(5, 2));
        if (WeekdayIndex(day, month, year) == 6 || OnlySource(region, name, day, month, year)) continue;
        expected[region][year].insert(date);
    }
    ASSERT_EQ(::pclose(pipe), 0) << "needs Debian's python3-holidays: " << command;

    for (const std::string& region : regions) {
        HolidayRules rules;
        ParseHolidayRules(ReadData("holidays/FEIERTAG." + region), rules);
        const auto own = OnlyInTheFiles.find(region);
        for (int year = FirstYear; year <= LastYear; ++year) {
            std::set<std::string> days = WeekdaysOff(year, rules);
            if (own != OnlyInTheFiles.end())
                for (const std::string& date : own->second) days.erase(date);
            EXPECT_EQ(days, expected[region][year]) << region << " " << year;
        }
    }
    settings = Settings{};
    runState = RunState{};
}

// Whether a shipped file makes the day a day off.
bool DayOff(const std::string& region, int day, int month, int year) {
    HolidayRules rules;
    ParseHolidayRules(ReadData("holidays/FEIERTAG." + region), rules);
    const YearHolidays built = BuildYear(year, rules);
    return built.days[static_cast<std::size_t>(DayOfYear(day, month, year))] < 0;
}

TEST(ShippedHolidayFiles, FollowTheLawOfEachYear) {
    struct Case {
        const char* region;
        int day, month, year;
        bool off;
    };
    const Case cases[] = {
        // Berlin: Frauentag since 2019, 8 May in 2020 and 2025 only.
        {"BE", 8, 3, 2018, false},
        {"BE", 8, 3, 2019, true},
        {"BE", 8, 5, 2020, true},
        {"BE", 8, 5, 2024, false},
        {"BE", 8, 5, 2025, true},
        // Reformationstag: once in 2017 everywhere, since then in the north.
        {"NI", 31, 10, 2016, false},
        {"NI", 31, 10, 2017, true},
        {"NI", 31, 10, 2018, true},
        {"BY", 31, 10, 2017, true},
        {"BY", 31, 10, 2018, false},
        {"HB", 31, 10, 2018, true},
        {"MV", 8, 3, 2022, false},
        {"MV", 8, 3, 2023, true},
        {"TH", 20, 9, 2018, false},
        {"TH", 20, 9, 2019, true},
        // Buß- und Bettag until 1994 but in Sachsen; the day of unity on 17 June, then 3 October.
        {"NW", 16, 11, 1994, true},
        {"NW", 22, 11, 1995, false},
        {"SN", 22, 11, 1995, true},
        {"HE", 3, 10, 1989, false},
        {"HE", 3, 10, 1990, true},
        {"BW", 17, 6, 1986, true},
        {"BW", 17, 6, 1991, false},
        {"AT", 26, 10, 1966, false},
        {"AT", 26, 10, 1967, true},
        // Switzerland: the Bundesfeier since 1994, the cantonal law of each day.
        {"CH-ZH", 1, 8, 1991, false},
        {"CH-ZH", 1, 8, 1994, true},
        {"CH-ZH", 2, 1, 2026, false},
        {"CH-BE", 2, 1, 2026, true},
        {"CH-ZH", 3, 4, 2026, true},
        {"CH-TI", 3, 4, 2026, false},
        {"CH-SO", 1, 5, 2026, false},
        {"CH-GE", 10, 9, 2026, true},
        {"CH-GE", 12, 12, 2025, false},
        {"CH-GE", 31, 12, 2025, true},
        {"CH-VD", 21, 9, 2026, true},
        {"CH-NE", 2, 1, 2023, true},
        {"CH-NE", 2, 1, 2024, false},
        {"CH-NE", 26, 12, 2022, true},
        {"CH-NE", 26, 12, 2024, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DayOff(c.region, c.day, c.month, c.year), c.off)
            << c.region << " " << c.day << "." << c.month << "." << c.year;
}

// The first Thursday of April, a week later when that is Maundy Thursday: checked by hand in
// the years that outside sources get wrong.
TEST(ShippedHolidayFiles, NaefelserFahrtByItsRule) {
    const std::pair<int, int> years[] = {{2004, 1},  {2026, 9}, {2027, 1},  {2032, 1}, {2038, 1},
                                         {2039, 14}, {2049, 1}, {2050, 14}, {2055, 1}, {2060, 1}};
    HolidayRules rules;
    ParseHolidayRules(ReadData("holidays/FEIERTAG.CH-GL"), rules);
    for (const auto& [year, day] : years) {
        const YearHolidays built = BuildYear(year, rules);
        std::vector<int> found;
        for (int i = 1; i <= built.holidays.count; ++i) {
            const Holiday& h = built.holidays.entries[static_cast<std::size_t>(i)];
            if (h.holidayName.rfind("Näfelser Fahrt"_cp, 0) == 0 && h.dayOff) found.push_back(h.dayNumber);
        }
        EXPECT_EQ(found, std::vector<int>{DayNumber(day, 4, year)}) << year;
    }
}

// The comparison is byte for byte, so an edit to the NW file has to be repeated in the sample.
TEST(ShippedHolidayFiles, SampleIsNordrheinWestfalen) {
    EXPECT_EQ(ReadData("sample/FEIERTAG.DAT"), ReadData("holidays/FEIERTAG.NW"));
}

}  // namespace
}  // namespace zelo
