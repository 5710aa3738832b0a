// Due dates on the days they are really paid: the last day of a shorter month, moved on to
// the next working day by the holiday file.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "calc/due_dates.h"
#include "calendar/holiday_file.h"
#include "calendar/holidays.h"

namespace zelo {
namespace {

HolidayRules Bavaria() {
    HolidayRules rules;
    const auto bytes = ReadWholeFile(std::string(ZELO_TEST_DATA) + "/holidays/FEIERTAG.BY");
    EXPECT_TRUE(bytes);
    if (bytes) ParseHolidayRules(*bytes, rules);
    ForgetDaysOff();
    return rules;
}

TEST(PayDays, LastDayOfTheMonthThenTheNextWorkingDay) {
    const HolidayRules rules = Bavaria();
    struct Case {
        int day, month, year;
        const char* paid;
        bool moved;
    } cases[] = {
        {31, 2, 2028, "29.02.2028", false},  // leap year: Tuesday the 29th
        {31, 2, 2025, "28.02.2025", false},  // common year: Friday the 28th
        {31, 2, 2026, "02.03.2026", true},   // 28th a Saturday: on to Monday
        {4, 4, 2026, "07.04.2026", true},    // a Saturday before Ostermontag: Tuesday
        {1, 5, 2026, "04.05.2026", true},    // a holiday on a Friday
        {31, 4, 2026, "30.04.2026", false},
        {24, 12, 2026, "24.12.2026", false},  // Heiligabend is only listed: a working day
        {31, 12, 2026, "31.12.2026", false},  // a Thursday
        {31, 12, 2028, "02.01.2029", true},   // a Sunday before Neujahr: into the next year
        {26, 12, 2099, "28.12.2099", true},
        {31, 12, 2099, "31.12.2099", false},
    };
    for (const Case& c : cases) {
        const PayDay pay = PayDayOf(c.day, c.month, c.year, rules);
        EXPECT_EQ(DateFromDayNumber(DayNumber(pay.day, pay.month, pay.year)), c.paid) << c.day << "." << c.month;
        EXPECT_EQ(pay.moved, c.moved) << c.paid;
    }
    ForgetDaysOff();
    settings = Settings{};
    runState = RunState{};
}

TEST(PayDays, LinesChangeMonthAndYearAndAreSortedAgain) {
    const HolidayRules rules = Bavaria();
    std::vector<std::string> list = {"01.06.   10,00  AA", "31.05.   20,00  BB", "31.12.   30,00  CC"};
    std::array<int, 13> bounds{};
    bounds[5] = 2;
    for (int m = 6; m <= 12; ++m) bounds[static_cast<std::size_t>(m)] = m == 12 ? 3 : 2;
    const std::vector<std::string> previous = {"15.12.    1,00  XX", "31.12.    2,00  YY"};
    std::vector<bool> moved;
    ToPayDays(list, bounds, moved, 2029, previous, rules);
    // 31.12.2028 is a Sunday before Neujahr; 31.05.2029 is Christi Himmelfahrt (Thursday).
    const std::vector<std::string> expected = {"02.01.    2,00  YY", "01.06.   10,00  AA", "01.06.   20,00  BB",
                                               "31.12.   30,00  CC"};
    EXPECT_EQ(list, expected);
    EXPECT_EQ(moved, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(bounds[1], 1);
    EXPECT_EQ(bounds[5], 1);
    EXPECT_EQ(bounds[6], 3);
    EXPECT_EQ(bounds[12], 4);
    ForgetDaysOff();
    settings = Settings{};
    runState = RunState{};
}

}  // namespace
}  // namespace zelo
