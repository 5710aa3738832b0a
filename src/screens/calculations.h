// The screens behind main menu entries 3 and 4 (and the start switches /B and /U).
#pragma once

namespace zelo {

// The five date calculations; returns when the user leaves their menu with ESC.
void RunDateCalculations();

// The vacation planner; returns to the main menu.
void RunVacationPlanner();

}  // namespace zelo
