#include "app/functions.h"

#include "base/help_pages.h"
#include "base/run_state.h"
#include "editors/editors.h"
#include "help/help_viewer.h"
#include "help/info_screen.h"
#include "screens/calculations.h"
#include "screens/payment_schedule.h"
#include "ui/toolkit.h"
#include "views/calendar_views.h"

namespace zelo {

ProgramFunctions DefaultFunctions() {
    return ProgramFunctions{
        YearlyCalendar,     MonthlyCalendar, RunDateCalculations, RunVacationPlanner,
        RunPaymentSchedule, FileEditorMenu,  ShowHelpPage,        InfoScreen,
    };
}

ProgramFunctions& Functions() {
    static ProgramFunctions functions = DefaultFunctions();
    return functions;
}

void OpenEntryScreen(int entry, ShownYear& shown) {
    const ProgramFunctions& f = Functions();
    switch (entry) {
        case 1:
            runState.helpContext = HelpPages::YearlyCalendar;
            f.yearlyCalendar(shown);
            break;
        case 2:
            runState.helpContext = HelpPages::MonthlyCalendar;
            f.monthlyCalendar(shown);
            break;
        case 3:
            runState.helpContext = HelpPages::DateCalculations;
            f.dateCalculations(shown);
            break;
        case 4:
            runState.helpContext = HelpPages::VacationPlanner;
            f.vacationPlanner(shown);
            break;
        case 5:
            runState.helpContext = HelpPages::PaymentSchedule;
            f.paymentSchedule(shown);
            break;
        default: break;
    }
}

}  // namespace zelo
