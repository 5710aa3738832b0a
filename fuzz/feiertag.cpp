// The holiday file FEIERTAG.DAT and a year built from its rules: the day table, the
// holiday list, the month statistics and the month grids; then the editor's form of the
// rules, sorted and written, and the written file read again.
#include "calendar/holiday_file.h"
#include "calendar/holidays.h"
#include "calendar/month_grid.h"
#include "fuzz_input.h"
#include "print/printouts/print_grid.h"

using namespace zelo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    fuzz::FreshSettings();
    HolidayRules rules;
    ParseHolidayRules(bytes, rules);
    fuzz::Require(rules.count >= 0 && rules.count <= MaxHolidayRules);
    const YearHolidays year = BuildYear(fuzz::YearOf(bytes), rules);
    for (int month = 1; month <= 12; ++month) {
        fuzz::Require(year.statistics.WorkingDays(month) >= 0);
        GridRows rows;
        BuildMonthGrid(year, month, rows);
    }
    for (int quarter = 1; quarter <= 4; ++quarter) {
        GridRows rows;
        BuildQuarterBlock(year, quarter, quarter % 2, rows);
    }

    HolidayRules edited = rules;
    PadRulesForEditing(edited);
    SortRulesByLetter(edited);
    HolidayRules again;
    ParseHolidayRules(HolidayFileBytes(edited), again);
    return 0;
}
