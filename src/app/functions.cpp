#include "app/functions.h"

#include "base/help_pages.h"
#include "base/run_state.h"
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

void OpenEntryScreen(int entry) {
    const ProgramFunctions& f = Functions();
    switch (entry) {
        case 1: runState.HelpContext = HelpPages::YearlyCalendar; f.yearlyCalendar(); break;
        case 2: runState.HelpContext = HelpPages::MonthlyCalendar; f.monthlyCalendar(); break;
        case 3: runState.HelpContext = HelpPages::DateCalculations; f.dateCalculations(); break;
        case 4: runState.HelpContext = HelpPages::VacationPlanner; f.vacationPlanner(); break;
        case 5: runState.HelpContext = HelpPages::PaymentSchedule; f.paymentSchedule(); break;
        default: break;
    }
}

}  // namespace zelo
