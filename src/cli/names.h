// The names of months and weekdays in the text output of the current language (CP437).
// CSV and JSON keep the German ones: scripts read them.
#pragma once

#include <string_view>

namespace zelo::cli {

std::string_view MonthText(int month);      // 1..12
std::string_view WeekdayText(int weekday);  // 0 = Monday
std::string_view WeekdayShortText(int weekday);
// The heading of a month's columns, "KW Mo Di Mi Do Fr Sa So ".
std::string_view WeekHeading();

}  // namespace zelo::cli
