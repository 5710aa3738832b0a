// Rebuilding the holiday state of a year from a full rule table, as a change of year does.
#include <benchmark/benchmark.h>

#include <string>

#include "calendar/holiday_file.h"
#include "calendar/holidays.h"
#include "thirty_rules.h"
#include "ui/shown_year.h"

namespace {

using namespace zelo;

void BM_RebuildYear(benchmark::State& state) {
    ShownYear shown;
    shown.file.rules = bench::ThirtyRules(state);
    int year = 1901;
    for (auto _ : state) {
        BuildShownYear(shown, year);
        benchmark::DoNotOptimize(shown.built.statistics.yearWorkingDays);
        year = year == 2099 ? 1901 : year + 1;
    }
}
BENCHMARK(BM_RebuildYear);

// The same as a value, as the commands build their years.
void BM_BuildYearValue(benchmark::State& state) {
    const HolidayRules rules = bench::ThirtyRules(state);
    YearHolidays built;
    int year = 1901;
    for (auto _ : state) {
        BuildYearInto(year, rules, built);
        benchmark::DoNotOptimize(built.statistics.yearWorkingDays);
        year = year == 2099 ? 1901 : year + 1;
    }
}
BENCHMARK(BM_BuildYearValue);

// A file of 100 rules in the grown language, as a generated country file looks: the thirty
// above, years and moves, weekday rules, Orthodox Easter and days of other calendars.
std::string HundredRules() {
    std::string file(bench::Rules);
    file.resize(file.size() - 8);  // without "ENDE"
    const char* grown[] = {
        "\"Frauentag\",\"F 2019-\",\"8\",\"3\"",        "\"Befreiung\",\"F 2020\",\"8\",\"5\"",
        "\"Reformation\",\"F 2018-\",\"31\",\"10\"",   "\"Buss und Bettag\",\"K -1994\",\"-1\",\"MI\"",
        "\"Independence\",\"F +SA<FR SO>MO\",\"4\",\"7\"", "\"Christmas\",\"F SA<FR SO>MO\",\"25\",\"12\"",
        "\"New Year\",\"F +SA<FR SO>MO\",\"1\",\"1\"",   "\"Thanksgiving\",\"W\",\"22.11\",\"DO\"",
        "\"Memorial Day\",\"W\",\"25.5\",\"MO\"",          "\"Labor Day\",\"W\",\"1.9\",\"MO\"",
        "\"Naefelser Fahrt\",\"W FT>DO\",\"1.4\",\"DO\"",  "\"Orth. Ostern\",\"J\",\"0\",\"SO\"",
        "\"Orth. Karfreitag\",\"J\",\"0\",\"FR\"",        "\"Orth. Ostermontag\",\"J\",\"1\",\"MO\"",
        "\"Eid al-Fitr\",\"T\",\"1\",\"I10\"",            "\"Eid al-Adha\",\"T\",\"10\",\"I12\"",
        "\"Neujahr islam.\",\"T\",\"1\",\"I1\"",          "\"Rosh Hashana\",\"T\",\"1\",\"H7\"",
        "\"Yom Kippur\",\"T\",\"10\",\"H7\"",             "\"Pessach\",\"T\",\"15\",\"H1\"",
        "\"Nowruz\",\"T\",\"1\",\"P1\"",                  "\"Fruehlingsfest\",\"T\",\"1\",\"C1\"",
        "\"Qingming\",\"T\",\"1\",\"S5\"",                "\"Boishakh\",\"T\",\"1\",\"B1\"",
    };
    int added = 30;
    for (const char* rule : grown) (file += rule) += "\r\n", ++added;
    for (int day = 1; added < 100; ++added, day = day % 28 + 1)
        file += "\"Gedenktag " + std::to_string(added) + "\",\"f 1950-\",\"" + std::to_string(day) + "\",\"" +
                std::to_string(added % 12 + 1) + "\"\r\n";
    return file + "\"ENDE\"\r\n";
}

void BM_BuildYearOfAHundredRules(benchmark::State& state) {
    HolidayRules rules;
    ParseHolidayRules(HundredRules(), rules);
    if (rules.count != 100) state.SkipWithError("not 100 rules");
    YearHolidays built;
    int year = 1901;
    for (auto _ : state) {
        BuildYearInto(year, rules, built);
        benchmark::DoNotOptimize(built.statistics.yearWorkingDays);
        year = year == 2099 ? 1901 : year + 1;
    }
}
BENCHMARK(BM_BuildYearOfAHundredRules);

}  // namespace
