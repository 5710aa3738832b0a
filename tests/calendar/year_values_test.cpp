// Holiday rules read as a value with what was wrong in the file, and the month grid in
// the style its caller gives.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/cp437.h"

#include "calendar/holiday_file.h"
#include "calendar/month_grid.h"
#include "support/workdir.h"

namespace zelo {
namespace {

TEST(HolidayRulesValue, TellsWhatWasWrongInTheFile) {
    const HolidayRulesFile good = HolidayRulesOf("\"Neujahr\",\"F\",\"1\",\"1\"\r\n\"ENDE\"\r\n");
    EXPECT_EQ(good.rules.count, 1);
    EXPECT_FALSE(good.damaged || good.tooMany || good.invalid > 0);
    EXPECT_EQ(HolidayFileNotice(good), "");

    const HolidayRulesFile cut = HolidayRulesOf("\"Neujahr\",\"F\",\"1\",\"1\"\r\n\"Ostern\",\"O\"");
    EXPECT_TRUE(cut.damaged);
    EXPECT_EQ(cut.rules.count, 1);
    EXPECT_EQ(HolidayFileNotice(cut), std::string("{ FEIERTAG.DAT ist beschädigt }  1 Regel gelesen"_cp));

    const HolidayRulesFile invalid =
        HolidayRulesOf("\"Kein Tag\",\"F\",\"31\",\"2\"\r\n\"X\",\"Q\",\"1\",\"1\"\r\n\"ENDE\"\r\n");
    EXPECT_EQ(invalid.invalid, 2);

    test::WorkDir dir;
    EXPECT_EQ(ReadHolidayRulesFile("FEIERTAG.DAT").error, 53);
    dir.Write("FEIERTAG.DAT", "\"Neujahr\",\"F\",\"1\",\"1\"\r\n\"ENDE\"\r\n");
    const HolidayRulesFile read = ReadHolidayRulesFile("FEIERTAG.DAT");
    EXPECT_EQ(read.error, 0);
    EXPECT_EQ(read.rules.rules[1].name, "Neujahr");
}

TEST(HolidayRulesValue, CopiesStandApartAndAnEmptyTableReadsAsNoRules) {
    HolidayRules none;
    const HolidayRules& read = none;
    EXPECT_EQ(read.rules[MaxHolidayRules].name, "");
    EXPECT_EQ(BuildYear(2024, none).holidays.count, 0);

    HolidayRules rules = HolidayRulesOf("\"Neujahr\",\"F\",\"1\",\"1\"\r\n\"ENDE\"\r\n").rules;
    HolidayRules copy = rules;
    copy.rules[1].name = "Anders";
    EXPECT_EQ(rules.rules[1].name, "Neujahr");
    none = copy;
    EXPECT_EQ(none.rules[1].name, "Anders");
    const HolidayRules moved = std::move(copy);
    EXPECT_EQ(moved.rules[1].name, "Anders");
    EXPECT_EQ(BuildYear(2024, moved).holidays.entries[1].holidayDateText, "01.01. (Mo)");
}

TEST(MonthGridStyle, TheCallerChoosesHowDaysStandOut) {
    HolidayRules rules;
    ParseHolidayRules("\"Neujahr\",\"F\",\"1\",\"1\"\r\n\"ENDE\"\r\n", rules);
    const YearHolidays year = BuildYear(1993, rules);  // 1 January a Friday, 3 January a Sunday
    GridRows rows;
    GridCellStyle style;
    BuildMonthGrid(year.days, 1993, 1, style, rows);
    EXPECT_EQ(rows[1], std::string(12, ' ') + " { 1}  2 { 3}");
    style.markSundays = false;
    BuildMonthGrid(year.days, 1993, 1, style, rows);
    EXPECT_EQ(rows[1], std::string(12, ' ') + " { 1}  2  3");

    GridCellStyle paper;
    paper.print = true;
    paper.holidayMarker = "##";
    paper.sundayMarker = "__";
    paper.boldOn = "<";
    paper.boldOff = ">";
    BuildMonthGrid(year.days, 1993, 1, paper, rows);
    EXPECT_EQ(rows[1], std::string(12, ' ') + " ##\b\b< 1>  2 __\b\b< 3>");

    paper.separator = "|";
    BuildQuarterBlock(year.days, 1993, 1, 0, paper, rows);
    EXPECT_EQ(std::count(rows[2].begin(), rows[2].end(), '|'), 2);
}

}  // namespace
}  // namespace zelo
