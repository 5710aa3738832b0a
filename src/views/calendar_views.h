// The monthly and the yearly calendar screens, opened from the main menu and by the start
// switches /M and /J. Each runs its own key loop and returns on ESC.
#pragma once

#include "ui/shown_year.h"

namespace zelo {

// shown: the year the program's screens share; a view leaves it at the year it showed last.
void MonthlyCalendar(ShownYear& shown);
void YearlyCalendar(ShownYear& shown);

}  // namespace zelo
