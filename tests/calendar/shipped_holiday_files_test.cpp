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

#include "base/files.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "calendar/holiday_file.h"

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

// Works through the shared tables, so the order matters: parse the rules, set the year, build the
// day table, then the holiday list. Comparing whole sets catches a missing day off as well as a
// surplus one.
TEST(ShippedHolidayFiles, GiveTheDaysOffOfEachState) {
    for (const auto& [state, own] : Own2026) {
        const std::string bytes = ReadData("holidays/FEIERTAG." + state);
        ASSERT_FALSE(bytes.empty()) << state;
        ParseHolidayRules(bytes, holidayRuleTable);
        runState.selectedYear = 2026;
        BuildYearDayTable();
        BuildHolidayList();

        std::set<std::string> daysOff;
        // The day of the year is passed as a day of January and counts on into later months: day
        // 32 becomes 01.02. A negative table entry is a day off; an ordinary Sunday is not
        // negative, or it would turn up in the set.
        for (int day = 1; day <= 365; ++day)
            if (yearDayTable[static_cast<std::size_t>(day)] < 0)
                daysOff.insert(DateFromDayNumber(DayNumber(day, 1, 2026)).substr(0, 6));
        std::set<std::string> expected = Nationwide2026;
        expected.insert(own.begin(), own.end());
        EXPECT_EQ(daysOff, expected) << state;

        int listedOnly = 0;
        bool christmasEve = false;
        for (int i = 1; i <= holidayList.count; ++i) {
            const Holiday& h = holidayList.entries[static_cast<std::size_t>(i)];
            EXPECT_LE(holidayRuleTable.rules[static_cast<std::size_t>(i)].name.size(), 18u) << state;
            EXPECT_NE(h.holidayDateText.substr(0, 2), "--") << state << " " << h.holidayName;
            // A name in parentheses is listed without being a day off.
            listedOnly += h.holidayName.front() == '(';
            // The date text includes the weekday, so this also pins 24 December 2026 to a
            // Thursday.
            christmasEve |= h.holidayDateText + " " + h.holidayName == "24.12. (Do) (Heiligabend)";
        }
        EXPECT_GE(listedOnly, 5) << state;
        EXPECT_TRUE(christmasEve) << state;
    }
    // There is no fixture here, so the test itself puts the globals back for those that follow.
    holidayRuleTable = {};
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

// Weekdays off (Monday to Saturday, "YYYY-MM-DD") of one year under the rules in
// holidayRuleTable. Sundays are left out: a holiday on a Sunday changes no count.
std::set<std::string> WeekdaysOff(int year) {
    // The year goes in first because both builds read it. The rules stay as the caller parsed
    // them, so one parse serves many years.
    runState.selectedYear = year;
    BuildYearDayTable();
    BuildHolidayList();
    std::set<std::string> days;
    for (int day = 1; day <= DaysInYear(year); ++day) {
        const int code = yearDayTable[static_cast<std::size_t>(day)];
        // An entry of -7 is a day off that falls on a Sunday; zero and above are not days off.
        if (code >= 0 || code == -7) continue;
        const std::string date = DateFromDayNumber(DayNumber(day, 1, year));
        // Turns 25.12.2027 into 2027-12-25, the form the reference script prints, so the sets
        // compare as text.
        days.insert(date.substr(6, 4) + "-" + date.substr(3, 2) + "-" + date.substr(0, 2));
    }
    return days;
}

// Days the outside source has that no rule of the file format can express: the Näfelser
// Fahrt (first Thursday in April, a week later in Holy Week) and the Lundi du Jeûne (the
// Monday after the third Sunday in September). The README names them.
const std::map<std::string, std::string> NotExpressible = {{"CH-GL", "Näfelser Fahrt"}, {"CH-VD", "Lundi du Jeûne"}};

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
    std::map<std::string, int> gapsSeen;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream in(line);
        // A line holds region, date and name. The name may have several words; they are joined
        // with single blanks, which also drops the newline.
        std::string region, date, name, word;
        in >> region >> date;
        while (in >> word) name += (name.empty() ? "" : " ") + word;
        const int year = std::stoi(date.substr(0, 4));
        const int day = std::stoi(date.substr(8, 2)), month = std::stoi(date.substr(5, 2));
        // WeekdayIndex counts from Monday as 0, so 6 is Sunday. Skipping it here mirrors
        // WeekdaysOff.
        if (WeekdayIndex(day, month, year) == 6) continue;
        const auto gap = NotExpressible.find(region);
        // Only this name in this region is excused; another difference in the same canton still
        // fails.
        if (gap != NotExpressible.end() && gap->second == name) {
            ++gapsSeen[region];
            continue;
        }
        expected[region][year].insert(date);
    }
    // The exit status is known only after the output has been read to its end. It also shows a
    // missing interpreter or module, which would otherwise look like empty reference sets.
    ASSERT_EQ(::pclose(pipe), 0) << "needs Debian's python3-holidays: " << command;

    for (const std::string& region : regions) {
        ParseHolidayRules(ReadData("holidays/FEIERTAG." + region), holidayRuleTable);
        for (int year = FirstYear; year <= LastYear; ++year)
            EXPECT_EQ(WeekdaysOff(year), expected[region][year]) << region << " " << year;
    }
    // Each excused day must have come up once a year, 2045 - 2025 + 1 = 21 times, so a misspelt or
    // outdated entry is noticed.
    for (const auto& [region, name] : NotExpressible)
        EXPECT_EQ(gapsSeen[region], LastYear - FirstYear + 1) << region << " " << name;
    holidayRuleTable = {};
    settings = Settings{};
    runState = RunState{};
}

// The comparison is byte for byte, so an edit to the NW file has to be repeated in the sample.
TEST(ShippedHolidayFiles, SampleIsNordrheinWestfalen) {
    EXPECT_EQ(ReadData("sample/FEIERTAG.DAT"), ReadData("holidays/FEIERTAG.NW"));
}

}  // namespace
}  // namespace zelo
