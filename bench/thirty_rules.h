// Thirty holiday rules of every kind, shared by the benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include "calendar/holiday_file.h"
#include "calendar/holidays.h"

namespace zelo::bench {

// Thirty rules of every kind, as a holiday file of a German state looks.
constexpr const char* Rules =
    "\"Rosenmontag       \",\"o\",\"-6\",\"MO\"\r\n"
    "\"Aschermittwoch    \",\"o\",\"-6\",\"MI\"\r\n"
    "\"Gr\x81ndonnerstag    \",\"o\",\"0\",\"DO\"\r\n"
    "\"Ostersonntag      \",\"o\",\"0\",\"SO\"\r\n"
    "\"Pfingstsonntag    \",\"o\",\"7\",\"SO\"\r\n"
    "\"Volkstrauertag    \",\"k\",\"-2\",\"SO\"\r\n"
    "\"Totensonntag      \",\"k\",\"-1\",\"SO\"\r\n"
    "\"1. Advent         \",\"k\",\"0\",\"SO\"\r\n"
    "\"2. Advent         \",\"k\",\"1\",\"SO\"\r\n"
    "\"Valentinstag      \",\"f\",\"14\",\" 2\"\r\n"
    "\"Walpurgisnacht    \",\"f\",\"30\",\" 4\"\r\n"
    "\"Nikolaus          \",\"f\",\"6\",\"12\"\r\n"
    "\"Heiligabend       \",\"f\",\"24\",\"12\"\r\n"
    "\"Silvester         \",\"f\",\"31\",\"12\"\r\n"
    "\"Karfreitag        \",\"O\",\"0\",\"FR\"\r\n"
    "\"Ostermontag       \",\"O\",\"1\",\"MO\"\r\n"
    "\"Chr. Himmelfahrt  \",\"O\",\"6\",\"DO\"\r\n"
    "\"Pfingstmontag     \",\"O\",\"8\",\"MO\"\r\n"
    "\"Fronleichnam      \",\"O\",\"9\",\"DO\"\r\n"
    "\"Bu\xe1- und Bettag   \",\"K\",\"-1\",\"MI\"\r\n"
    "\"Neujahr           \",\"F\",\"1\",\" 1\"\r\n"
    "\"Hl. Drei K\x94nige   \",\"F\",\"6\",\" 1\"\r\n"
    "\"Frauentag         \",\"F\",\"8\",\" 3\"\r\n"
    "\"Tag der Arbeit    \",\"F\",\"1\",\" 5\"\r\n"
    "\"Mari\x84 Himmelfahrt \",\"F\",\"15\",\" 8\"\r\n"
    "\"Weltkindertag     \",\"F\",\"20\",\" 9\"\r\n"
    "\"Tag der Einheit   \",\"F\",\"3\",\"10\"\r\n"
    "\"Reformationstag   \",\"F\",\"31\",\"10\"\r\n"
    "\"1. Weihnachtstag  \",\"F\",\"25\",\"12\"\r\n"
    "\"2. Weihnachtstag  \",\"F\",\"26\",\"12\"\r\n"
    "\"ENDE\"\r\n";

// The thirty rules as a table.
inline HolidayRules ThirtyRules(benchmark::State& state) {
    HolidayRules rules;
    ParseHolidayRules(Rules, rules);
    if (rules.count != 30) state.SkipWithError("rule table not full");
    return rules;
}

}  // namespace zelo::bench
