// The date-calculation screen: its menu, the result tables and the five calculations.
#pragma once

#include <string>

#include "calc/day_counting.h"
#include "ui/colors.h"
#include "ui/shown_year.h"

namespace zelo {

// State of one visit of the screen.
struct CalculationState {
    int calcChoice = 0;
    std::string dateText1;
    std::string dateText2;
    std::string daysText;
    std::string workDaysText;
    YearTablePair tables;
    ColorRole savedColorRole = ColorRole::Normal;
    std::string pickedDate;  // for the first date field of the next calculation
};

// The menu of the five calculations; 1..5, or 6 for ESC.
int ChooseCalculation();

// Work area, title and empty result table of calculation kind 1..5.
void DrawCalculationTable(int kind);

// One calculation until ESC; the fields start empty.
void CalculateWeekday(CalculationState& state);
void CalculateDaysBetween(CalculationState& state);
void CalculateNewDate(CalculationState& state);
// These two read the holiday rules into shown and leave shown.year at the year they counted
// in last.
void CalculateWorkingDays(CalculationState& state, ShownYear& shown);
void CalculateFromWorkingDays(CalculationState& state, ShownYear& shown);

}  // namespace zelo
