#include "app/functions.h"

#include "help/help_viewer.h"
#include "help/info_screen.h"
#include "ui/toolkit.h"
#include "views/calendar_views.h"

namespace zelo {

namespace {
// Screens that arrive with later work: the main loop has drawn their function frame.
void NotYetThere() {}
void NotYetThereAt(int, int) {}
}  // namespace

ProgramFunctions DefaultFunctions() {
    return ProgramFunctions{
        YearlyCalendar, MonthlyCalendar, NotYetThere, NotYetThere,
        NotYetThere, NotYetThereAt,   ShowHelpPage, InfoScreen,
    };
}

ProgramFunctions& Functions() {
    static ProgramFunctions functions = DefaultFunctions();
    return functions;
}

}  // namespace zelo
