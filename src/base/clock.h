// The system date, through one function so tests can fix it.
#pragma once

namespace zelo {

struct CivilDate {
    int day;
    int month;
    int year;
};

CivilDate Today();
// Tests fix today's date; {0,0,0} returns to the system clock.
void SetTodayForTesting(CivilDate date);

}  // namespace zelo
