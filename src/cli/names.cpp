#include "cli/names.h"

#include "base/cp437.h"
#include "base/translation.h"
#include "calendar/date_values.h"

namespace zelo::cli {

std::string_view MonthText(int month) {
    return month >= 1 && month <= 12 ? Tr(MonthNames[static_cast<std::size_t>(month)]) : std::string_view();
}
std::string_view WeekdayText(int weekday) { return Tr(WeekdayNames[static_cast<std::size_t>(weekday % 7)]); }
std::string_view WeekdayShortText(int weekday) { return Tr(WeekdayShortNames[static_cast<std::size_t>(weekday % 7)]); }
std::string_view WeekHeading() { return Tr("KW Mo Di Mi Do Fr Sa So "); }

}  // namespace zelo::cli
