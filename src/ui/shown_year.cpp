#include "ui/shown_year.h"

namespace zelo {

void ReadShownRules(ShownYear& shown) { shown.file = ReadShownHolidayFile(); }

void BuildShownYear(ShownYear& shown, int year) {
    shown.year = year;
    BuildYearInto(year, shown.file.rules, shown.built);
}

void ForgetShownRules(ShownYear& shown) {
    shown.file.rules.count = 0;
    shown.file.invalid = 0;  // what a notice tells follows the rules as they stand
}

}  // namespace zelo
