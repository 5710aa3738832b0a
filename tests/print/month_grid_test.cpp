#include "calendar/month_grid.h"
#include "print/printouts/print_grid.h"

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "calendar/holidays.h"
#include "print/print_state.h"

namespace zelo {
namespace {

class MonthGrid : public ::testing::Test {
protected:
    void SetUp() override { Year(1993, {{"Neujahr", "F", "1", " 1"}, {"Tag der Arbeit", "F", "1", " 5"}}); }
    void TearDown() override {
        printJobActive = false;
        printCharMode = 0;
        settings = Settings{};
        runState = RunState{};
    }
    void Year(int year, std::initializer_list<HolidayRule> rules) {
        HolidayRules table;
        for (const HolidayRule& r : rules) table.rules[static_cast<std::size_t>(++table.count)] = r;
        BuildYearInto(year, table, year_);
    }
    GridRows Month(int month) const {
        GridRows rows;
        BuildMonthGrid(year_, month, rows);
        return rows;
    }
    YearHolidays year_;
};

TEST_F(MonthGrid, ScreenFormMarksSundaysAndDaysOff) {
    const GridRows jan = Month(1);
    EXPECT_EQ(jan[1], std::string(12, ' ') + " { 1}  2 { 3}");
    EXPECT_EQ(jan[2], "  4  5  6  7  8  9 {10}");
    EXPECT_EQ(jan[5], " 25 26 27 28 29 30 {31}");
    EXPECT_EQ(jan[6], std::string(21, ' '));

    const GridRows feb = Month(2);
    EXPECT_EQ(feb[4], " 22 23 24 25 26 27 {28}");
    EXPECT_EQ(feb[5], std::string(21, ' '));
    EXPECT_EQ(feb[6], std::string(21, ' '));

    const GridRows may = Month(5);  // 1 May 1993 is a Saturday, the month runs into row 6
    EXPECT_EQ(may[1], std::string(15, ' ') + " { 1} { 2}");
    EXPECT_EQ(may[6], " 31" + std::string(18, ' '));

    settings.markSundays = false;
    EXPECT_EQ(Month(1)[1], std::string(12, ' ') + " { 1}  2  3");
    settings.markHolidays = false;
    settings.markSundays = true;
    EXPECT_EQ(Month(1)[1], std::string(12, ' ') + "  1  2 { 3}");
}

TEST_F(MonthGrid, RowWeeks) {
    struct Case {
        int year, month;
        int weeks[6];
    } cases[] = {
        {1993, 1, {53, 1, 2, 3, 4, 0}}, {1992, 12, {49, 50, 51, 52, 53, 0}}, {2003, 12, {49, 50, 51, 52, 1, 0}},
        {1993, 2, {5, 6, 7, 8, 0, 0}},  {1993, 5, {17, 18, 19, 20, 21, 22}}, {2010, 1, {53, 1, 2, 3, 4, 0}},
        {2021, 1, {53, 1, 2, 3, 4, 0}}, {2026, 1, {1, 2, 3, 4, 5, 0}},       {2007, 12, {48, 49, 50, 51, 52, 1}},
    };
    for (const Case& c : cases) {
        Year(c.year, {});
        for (int r = 1; r <= 6; ++r)
            EXPECT_EQ(GridRowWeek(year_.year, c.month, r), c.weeks[r - 1]) << c.year << "/" << c.month << " row " << r;
    }
}

// A row is numbered by the calendar week of its Monday, in every month of the range.
TEST(MonthGridWeeks, RowWeekIsTheWeekOfItsMonday) {
    for (int year = MinYear; year <= MaxYear; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int row = 1; row <= 6; ++row) {
                const int monday = 7 * (row - 1) - WeekdayIndex(1, month, year) + 1;  // day 0 or less: before the 1st
                const int expected = monday > MonthLength(month, year) ? 0 : CalendarWeek(monday, month, year);
                ASSERT_EQ(GridRowWeek(year, month, row), expected) << year << "/" << month << " row " << row;
            }
}

TEST_F(MonthGrid, QuarterBlockOnScreenAndWithWeeks) {
    const std::string bar(" │"_cp);
    GridRows rows;
    BuildQuarterBlock(year_, 1, 0, rows);
    EXPECT_EQ(rows[1], std::string(12, ' ') + " { 1}  2 { 3}" + bar + "  1  2  3  4  5  6 { 7}" + bar +
                           "  1  2  3  4  5  6 { 7}");
    BuildQuarterBlock(year_, 1, 1, rows);
    EXPECT_EQ(rows[1].substr(0, 5), " 53  ");
    EXPECT_EQ(rows[6], std::string(5, ' ') + std::string(21, ' ') + bar + std::string(5 + 21, ' ') + bar +
                           std::string(5 + 21, ' '));
    EXPECT_NE(rows[5].find(bar + " 13  "), std::string::npos);  // March row 5
    BuildQuarterBlock(year_, 4, 1, rows);
    EXPECT_NE(rows[5].find(bar + " 52  "), std::string::npos);  // December 27th
}

TEST_F(MonthGrid, PrintFormStrikesMarkedDaysOverAMarker) {
    settings.printerModel = 1;  // EPSON FX-80: bold is ESC E / ESC F
    printJobActive = true;
    printCharMode = 2;
    const std::string shade = std::string("▓▓"_cp);
    const std::string bold = "\033E", plain = "\033F";
    GridRows jan = Month(1);
    EXPECT_EQ(jan[1], std::string(12, ' ') + " " + shade + "\b\b" + bold + " 1" + plain + "  2 " + shade + "\b\b" +
                          bold + " 3" + plain);

    settings.printerModel = 4;  // STAR LC 24-10 shades lighter
    EXPECT_NE(Month(1)[1].find(std::string("░░"_cp) + "\b\b"), std::string::npos);

    settings.printerModel = 1;
    printCharMode = 1;
    settings.printerGraphicFrames = 0;
    EXPECT_NE(Month(1)[2].find(bold + "__" + plain + "\b\b" + bold + "10" + plain), std::string::npos);

    settings.printerGraphicFrames = 1;
    const std::string graphic = std::string("\x1b*\x04\x10\x00", 5) +
                                std::string("\xAA\x55\xAA\x55\xAA\x55\xAA\x55", 8) +
                                std::string("\xAA\x55\xAA\x55\xAA\x55\xAA\x55", 8);
    EXPECT_NE(Month(1)[2].find(" " + graphic + "\b\b" + bold + "10" + plain), std::string::npos);

    // Marking off: two blanks as the marker, the day still bold.
    settings.markSundays = false;
    EXPECT_NE(Month(1)[2].find("   \b\b" + bold + "10" + plain), std::string::npos);

    GridRows rows;
    BuildQuarterBlock(year_, 1, 0, rows);
    EXPECT_EQ(rows[6], std::string(21, ' ') + "  " + std::string(21, ' ') + "  " + std::string(21, ' '));
}

}  // namespace
}  // namespace zelo
