#include "app/functions.h"

#include "calc/calculations.h"
#include "calc/payment_schedule.h"
#include "editors/editors.h"
#include "help/help_viewer.h"
#include "help/info_screen.h"
#include "ui/toolkit.h"
#include "views/calendar_views.h"

namespace zelo {

ProgramFunctions DefaultFunctions() {
    return ProgramFunctions{
        YearlyCalendar, MonthlyCalendar, runDateCalculations, runVacationPlanner,
        runPaymentSchedule, FileEditorMenu, ShowHelpPage, InfoScreen,
    };
}

ProgramFunctions& Functions() {
    static ProgramFunctions functions = DefaultFunctions();
    return functions;
}

}  // namespace zelo
