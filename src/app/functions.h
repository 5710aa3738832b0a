// The screens the main loop and the start switches open. One table, so a test can put a
// function of its own in place of a screen (for example one that raises an error).
#pragma once

namespace zelo {

struct ProgramFunctions {
    void (*yearlyCalendar)();
    void (*monthlyCalendar)();
    void (*dateCalculations)();
    void (*vacationPlanner)();
    void (*paymentSchedule)();
    void (*fileEditorMenu)(int row, int column);
    void (*helpViewer)(int page);
    void (*infoScreen)();
};

ProgramFunctions& Functions();
// The table as the program ships it.
ProgramFunctions DefaultFunctions();

}  // namespace zelo
