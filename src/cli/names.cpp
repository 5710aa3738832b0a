#include "cli/names.h"

#include <array>

#include "base/cp437.h"
#include "base/translation.h"
#include "calendar/date_values.h"

namespace zelo::cli {

namespace {
// The calendar's names, marked for the catalog (MonthNames and the weekday tables hold the same).
constexpr std::array<std::string_view, 13> Months = {
    "",
    TrNoop("Januar"_cp),
    TrNoop("Februar"_cp),
    TrNoop("März"_cp),
    TrNoop("April"_cp),
    TrNoop("Mai"_cp),
    TrNoop("Juni"_cp),
    TrNoop("Juli"_cp),
    TrNoop("August"_cp),
    TrNoop("September"_cp),
    TrNoop("Oktober"_cp),
    TrNoop("November"_cp),
    TrNoop("Dezember"_cp),
};
constexpr std::array<std::string_view, 7> Weekdays = {
    TrNoop("Montag"),  TrNoop("Dienstag"), TrNoop("Mittwoch"), TrNoop("Donnerstag"),
    TrNoop("Freitag"), TrNoop("Samstag"),  TrNoop("Sonntag"),
};
constexpr std::array<std::string_view, 7> WeekdaysShort = {
    TrNoop("Mo"), TrNoop("Di"), TrNoop("Mi"), TrNoop("Do"), TrNoop("Fr"), TrNoop("Sa"), TrNoop("So"),
};
static_assert(Months[3] == MonthNames[3] && Weekdays[6] == WeekdayNames[6] && WeekdaysShort[1] == WeekdayShortNames[1]);
}  // namespace

std::string_view MonthText(int month) {
    return month >= 1 && month <= 12 ? Tr(Months[static_cast<std::size_t>(month)]) : std::string_view();
}
std::string_view WeekdayText(int weekday) { return Tr(Weekdays[static_cast<std::size_t>(weekday % 7)]); }
std::string_view WeekdayShortText(int weekday) { return Tr(WeekdaysShort[static_cast<std::size_t>(weekday % 7)]); }
std::string_view WeekHeading() { return Tr("KW Mo Di Mi Do Fr Sa So "); }

}  // namespace zelo::cli
