// A small holiday file for the calculation tests, and a working directory that holds it.
#pragma once

#include <string>
#include <string_view>

#include "calendar/holiday_file.h"
#include "support/workdir.h"

namespace zelo::test {

// 1992: 01.01 Wed, Karfreitag 17.04, Ostermontag 20.04, 01.05 Fri, Pfingstmontag 08.06,
//       25.12 Fri (26.12 Sat). 1993: 01.01 Fri, 09.04, 12.04, 31.05 (01.05, 25.12, 26.12 on
//       the weekend). Easter Sunday is a holiday on a Sunday; Rosenmontag is only listed.
inline constexpr std::string_view FixtureHolidays =
    "\"Neujahr           \",\"F\",\"1\",\" 1\"\r\n"
    "\"Karfreitag        \",\"O\",\"0\",\"FR\"\r\n"
    "\"Ostersonntag      \",\"O\",\"0\",\"SO\"\r\n"
    "\"Ostermontag       \",\"O\",\"1\",\"MO\"\r\n"
    "\"Tag der Arbeit    \",\"F\",\"1\",\" 5\"\r\n"
    "\"Pfingstmontag     \",\"O\",\"8\",\"MO\"\r\n"
    "\"Rosenmontag       \",\"o\",\"-7\",\"MO\"\r\n"
    "\"1. Weihnachtstag  \",\"F\",\"25\",\"12\"\r\n"
    "\"2. Weihnachtstag  \",\"F\",\"26\",\"12\"\r\n"
    "\"ENDE\"\r\n";

inline HolidayRules FixtureRules() {
    HolidayRules rules;
    ParseHolidayRules(FixtureHolidays, rules);
    return rules;
}

// A fresh working directory holding FEIERTAG.DAT with the fixture rules.
class HolidayDirectory : public WorkDir {
public:
    HolidayDirectory() { Write("FEIERTAG.DAT", std::string(FixtureHolidays)); }
};

}  // namespace zelo::test
