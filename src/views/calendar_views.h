// The monthly and the yearly calendar screens, opened from the main menu and by the start
// switches /M and /J. Each runs its own key loop and returns on ESC.
#pragma once

namespace zelo {

void MonthlyCalendar();
void YearlyCalendar();

}  // namespace zelo
