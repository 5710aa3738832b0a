// The vacation planner screen (RunVacationPlanner in screens/calculations.h): input panel,
// checks, mode choice, result table and closing prompt. The search is in calc/vacation_plan.h.
#pragma once

#include <string>

namespace zelo {

// Inputs kept while the screen is open, so that a new calculation starts from them.
struct PlannerInputs {
    std::string dayText;  // as shown: the number right-aligned in two columns
    std::string periodStart;
    std::string periodEnd;
    int planMode = 0;
};

}  // namespace zelo
