// The screens the main loop and the start switches open. One table, so a test can put a
// function of its own in place of a screen (for example one that raises an error).
#pragma once

#include "ui/shown_year.h"

namespace zelo {

struct ProgramFunctions {
    void (*yearlyCalendar)(ShownYear& shown);
    void (*monthlyCalendar)(ShownYear& shown);
    void (*dateCalculations)(ShownYear& shown);
    void (*vacationPlanner)(ShownYear& shown);
    void (*paymentSchedule)(ShownYear& shown);
    void (*fileEditorMenu)(int row, int column);
    void (*helpViewer)(int page);
    void (*infoScreen)();
};

ProgramFunctions& Functions();
// The table as the program ships it.
ProgramFunctions DefaultFunctions();

// The screen of main menu entry 1 to 5, which are also the start views, under its help page,
// showing the year of shown. Nothing for another entry.
void OpenEntryScreen(int entry, ShownYear& shown);

}  // namespace zelo
