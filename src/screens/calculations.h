// The screens behind main menu entries 3 and 4 (and the start switches /B and /U).
#pragma once

#include "ui/shown_year.h"

namespace zelo {

// The five date calculations; returns when the user leaves their menu with ESC.
void RunDateCalculations(ShownYear& shown);

// The vacation planner; returns to the main menu.
void RunVacationPlanner(ShownYear& shown);

}  // namespace zelo
