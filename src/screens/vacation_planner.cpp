#include "screens/vacation_planner.h"

#include <memory>
#include <vector>

#include "base/cp437.h"
#include "base/numbers.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "base/translation.h"
#include "calc/vacation_plan.h"
#include "calendar/holiday_file.h"
#include "print/hardcopy.h"
#include "screens/calculations.h"
#include "screens/date_input.h"
#include "ui/holiday_file_messages.h"
#include "ui/shown_year.h"
#include "ui/toolkit.h"

namespace zelo {

namespace {

const std::string ExitKeys = KeyList({KeyEnter, KeyEsc});
constexpr int Esc = 2;

enum class InputResult { Calculate, ClosingPrompt, Leave };

void WriteInRole(ColorRole role, int row, int column, std::string_view text) {
    const KeepColorRole keepRole;
    SetColorRole(role);
    WriteAt(row, column, text);
}

void DrawPlannerScreen() {
    if (settings.colorDisplay) ClearWorkArea();
    else ShadeRows(5, 22);
    WriteAt(6, 21, Tr(" Tage "));
    WriteAt(6, 34, Tr(" Berechnungszeitraum "));
    const ColorRole role = CurrentColorRole();
    SetColorRole(ColorRole::Table);
    DrawBox(7, 21, 9, 26, " ");
    DrawBox(7, 29, 9, 59, " ");
    WriteAt(8, 43, Tr("bis"));
    SetColorRole(ColorRole::Field);
    WriteAt(8, 23, "  ");
    WriteAt(8, 31, std::string(10, ' '));
    WriteAt(8, 48, std::string(10, ' '));
    SetColorRole(role);
    for (int row = 11; row <= 21; ++row) WriteAt(row, 11, std::string(58, ' '));
    WriteAt(13, 12, Tr(" 1.   Berechnung eines Urlaubs in der angegebenen Länge"_cp));
    WriteAt(14, 12, Tr("      mit möglichst wenig Urlaubstagen"_cp));
    WriteAt(16, 12, Tr(" 2.   Berechnung eines möglichst langen Urlaubs mit der"_cp));
    WriteAt(17, 12, Tr("      angegebenen Anzahl von Urlaubstagen"));
}

// A typed date as a real date of the calendar.
std::string PlannerDate(const std::string& typed) {
    return DateFromDayNumber(DayNumber(NormalizeDateInput(TrimRight(typed))));
}

std::string InputKeyBar() {
    return std::string(Tr("Eingabe mit { ENTER } bestätigen                  Abbruch { ESC }"_cp));
}

void ShowInputKeyBar() { ShowKeyBar(InputKeyBar()); }

int EditPlannerDate(int column, std::string& text) { return EditDateField(8, column, text, ExitKeys, InputKeyBar()); }

InputResult RunInputSteps(PlannerInputs& inputs) {
    for (;;) {
        ShowInputKeyBar();
        const FieldResult days = EditField(8, 23, 2, inputs.dayText, InputType::Digits, "", ExitKeys);
        inputs.dayText = days.text;
        if (days.exitKey == Esc) return InputResult::Leave;
        const int dayCount = NumericInt(inputs.dayText);
        inputs.dayText = PadLeft(std::to_string(dayCount), 2);
        WriteInRole(ColorRole::Field, 8, 23, inputs.dayText);

        if (EditPlannerDate(31, inputs.periodStart) == Esc) return InputResult::ClosingPrompt;
        inputs.periodStart = PlannerDate(inputs.periodStart);
        WriteInRole(ColorRole::Field, 8, 31, inputs.periodStart);

        if (EditPlannerDate(48, inputs.periodEnd) == Esc) return InputResult::ClosingPrompt;
        inputs.periodEnd = PlannerDate(inputs.periodEnd);
        WriteInRole(ColorRole::Field, 8, 48, inputs.periodEnd);

        const std::string_view message = CheckPlannerInputs(dayCount, inputs.periodStart, inputs.periodEnd);
        if (!message.empty()) {
            RefuseInput("{ " + std::string(Tr(message)) + " }", InputKeyBar());
            continue;
        }
        WriteInRole(ColorRole::KeyHighlight, 13, 12, " 1 ");
        WriteInRole(ColorRole::KeyHighlight, 16, 12, " 2 ");
        ShowKeyBar(Tr("{ Bitte Berechnungsart wählen }"_cp));
        const int key = ChooseKeyCode(KeyList({'1', '2', KeyEsc}));
        if (key == KeyEsc) return InputResult::Leave;
        inputs.planMode = key == '1' ? 1 : 2;
        return InputResult::Calculate;
    }
}

void ShowResults(const PeriodTable& table, const std::vector<VacationCandidate>& candidates, int planMode) {
    const std::string fill(68, settings.colorDisplay ? ' ' : "░"_cp[0]);
    for (int row = 10; row <= 21; ++row) WriteAt(row, 10, fill);
    const std::string_view title = planMode == 1 ? Tr(" Wenig Urlaubstage ") : Tr(" Langer Urlaub ");
    WriteAt(11, 16 + RoundToInt((47 - static_cast<int>(title.size())) / 2.0), title);

    const KeepColorRole keepRole;
    SetColorRole(ColorRole::Table);
    WriteAt(12, 16, "╔═════════════════╦═════════════════╦═════╤═════╗"_cp);
    WriteAt(13, 16, Tr("║       VON       ║       BIS       ║ FREI│ URL ║"_cp));
    WriteAt(14, 16, "╠════╤════════════╬════╤════════════╬═════╪═════╣"_cp);
    for (int row = 15; row <= 20; ++row) WriteAt(row, 16, "║    │            ║    │            ║     │     ║"_cp);
    WriteAt(21, 16, "╚════╧════════════╩════╧════════════╩═════╧═════╝"_cp);

    SetColorRole(ColorRole::TableEntry);
    const int shown = ShownVacationCount(candidates);
    for (int i = 0; i < shown; ++i) {
        const VacationCandidate& candidate = candidates[static_cast<std::size_t>(i)];
        const DateText start = VacationStartDate(table, candidate);
        const DateText end = VacationEndDate(table, candidate);
        const int row = 15 + i;
        WriteAt(row, 17, Tr(WeekdayShortNames[static_cast<std::size_t>(WeekdayIndex(start))]));
        WriteAt(row, 22, start);
        WriteAt(row, 35, Tr(WeekdayShortNames[static_cast<std::size_t>(WeekdayIndex(end))]));
        WriteAt(row, 40, end);
        WriteAt(row, 53, PadLeft(std::to_string(candidate.daysOff), 3));
        WriteAt(row, 59, PadLeft(std::to_string(candidate.vacationDays), 3));
    }
}

// tellFileProblems: the first calculation of a visit says what is wrong with the holiday file.
void Calculate(ShownYear& shown, const PlannerInputs& inputs, PeriodTable& table,
               std::vector<VacationCandidate>& candidates, bool tellFileProblems) {
    ShowKeyBar(Tr("{ Bitte warten  -  Daten werden aufbereitet }"));
    Backend().Refresh();
    ReadShownRules(shown);
    if (tellFileProblems) ShowHolidayFileNotice(shown.file);
    BuildPeriodTable(table, SplitDate(inputs.periodStart).year, shown.Rules());
    const PlanPeriod period = PeriodPositions(table, inputs.periodStart, inputs.periodEnd);
    CollectCandidates(table, period, inputs.planMode, NumericInt(inputs.dayText), candidates);
    OrderCandidates(candidates, inputs.planMode);
    ShowResults(table, candidates, inputs.planMode);
}

}  // namespace

void RunVacationPlanner(ShownYear& shown) {
    runState.helpContext = HelpPages::VacationPlanner;
    const KeepColorRole keepRole;
    // TRANSLATORS: width free (centred)
    DrawHeader(Tr(" U R L A U B S B E R E C H N U N G "));
    PlannerInputs inputs;
    const auto table = std::make_unique<PeriodTable>();
    std::vector<VacationCandidate> candidates;
    candidates.reserve(PeriodTable::Capacity);

    bool leave = false;
    bool firstCalculation = true;
    while (!leave) {
        DrawPlannerScreen();
        const InputResult result = RunInputSteps(inputs);
        if (result == InputResult::Leave) break;
        if (result == InputResult::Calculate) {
            Calculate(shown, inputs, *table, candidates, firstCalculation);
            firstCalculation = false;
        }
        ShowKeyBar(Tr("Neue Berechnung { F2 }     Druck { F7 }     Hauptmenü { ESC }"_cp));
        for (;;) {
            const int key = ChooseKeyCode(KeyList({KeyF2, KeyF7, KeyEsc}));
            if (key == KeyF2) break;
            if (key == KeyF7) {
                ScreenHardcopy(5, 16, 18, 49);
                continue;
            }
            leave = true;
            break;
        }
    }
}

}  // namespace zelo
