/*
 * Shows the payments of the due-date file in a ten-row table, by next payments, month, quarter or
 * year, and can print the same lines. RunPaymentSchedule loops: a key changes the ScheduleView or
 * the shown year, a new year or a switch of F8 reloads the DueDateSchedule, and ShowScheduleView
 * then picks, filters, draws and, on request, prints the lines. ViewLines hands out pointers into
 * the schedule, which Moved turns back into positions, so the schedule must stay unchanged while a
 * view is drawn. Printing runs inside the drawing loop, with its progress kept in
 * SchedulePrintout.
 */
#include "screens/payment_schedule.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "base/errors.h"
#include "base/file_errors.h"
#include "base/translation.h"
#include "calc/due_dates.h"
#include "calc/schedule_total.h"
#include "calendar/date_values.h"
#include "formats/payment_kinds.h"
#include "print/print_output.h"
#include "print/printer_codes.h"
#include "screens/due_date_loading.h"
#include "ui/payment_kind_menu.h"
#include "ui/shown_year.h"
#include "ui/toolkit.h"

namespace zelo {

namespace {

// Must match the frame, whose body rows 10 to 19 DrawScheduleFrame writes with literal numbers.
constexpr int BodyTop = 10;
constexpr int BodyRows = 10;

DateParts StartParts() { return SplitDate(runState.startDate.size() == 10 ? runState.startDate : TodayText()); }

int StartMonth() {
    // A start date can carry a month outside 1 to 12, and the result is used as an index into
    // monthEnd, so such a month gives way to today's.
    const int month = StartParts().month;
    return month >= 1 && month <= 12 ? month : Today().month;
}

// MMDD, the order of the list.
std::string MonthDayKey(std::string_view date) {
    // A line or date beginning 24.12 gives 1224, so comparing these keys as text follows the
    // calendar within a year. Text shorter than five characters comes back unchanged.
    if (date.size() < 5) return std::string(date);
    return std::string(date.substr(3, 2)) + std::string(date.substr(0, 2));
}

// A key bar in the schedule's colours.
void ScheduleBar(int row, int column, std::string_view text) {
    const bool colour = settings.colorDisplay;
    ShowKeyBarAt(row, column, 15, colour ? 1 : 0, colour ? 7 : 0, colour ? 4 : 7, text);
}

// Whether a line of the lists was moved to a working day (never while the view shows the
// file's days).
bool Moved(const DueDateSchedule& schedule, const std::string* line, bool nextYear) {
    // The index is recovered from the address, so line must point into the list itself; a copy of
    // the text would count as not moved. A list without flags, or with fewer flags than lines,
    // also answers false.
    const DueDateList& list = nextYear ? schedule.nextYear : schedule.thisYear;
    const std::vector<std::string>& lines = list.lines;
    if (lines.empty() || line < lines.data() || line >= lines.data() + lines.size()) return false;
    const auto index = static_cast<std::size_t>(line - lines.data());
    return index < list.moved.size() && list.moved[index];
}

// payDays: F8 names the file's days to switch back to.
void ScheduleKeyBar(int row, bool payDays) {
    if (row == 22) {
        ScheduleBar(22, 3,
                    Tr("Ab Heute { F2 }      Monat { F3 }      Quartal { F4 }     Jahr { F5 }"
                       "     Art { F6 }"));
    } else {
        // F8 names what it switches to; ESC keeps its column.
        constexpr int EscColumn = 65;
        const std::string keys = Fill(Tr("Blättern { %1 }      Druck { F7 }"_cp), {"\x19\x18"}) +
                                 std::string(payDays ? Tr("      Stichtage { F8 }") : Tr("      Zahltage { F8 }"));
        // The padding takes up the difference between the two labels. The German keys are 55
        // characters long with Stichtage and 54 with Zahltage, giving gaps of 10 and 11. A longer
        // translation still gets one blank.
        const int gap = std::max(EscColumn - static_cast<int>(keys.size()), 1);
        ScheduleBar(24, 3,
                    keys + std::string(static_cast<std::size_t>(gap), ' ') + std::string(Tr("Hauptmenü { ESC }"_cp)));
    }
}

void ScheduleKeyBars(bool payDays) {
    ScheduleKeyBar(22, payDays);
    ScheduleKeyBar(24, payDays);
}

// Blanks the cells and spares the column lines at 18, 29 and 35, so the frame need not be drawn
// again for a new page.
void ClearBody() {
    SetColorRole(ColorRole::TableEntry);
    for (int row = BodyTop; row < BodyTop + BodyRows; ++row) {
        WriteAt(row, 10, std::string(8, ' '));
        WriteAt(row, 19, std::string(10, ' '));
        WriteAt(row, 30, std::string(5, ' '));
        WriteAt(row, 36, std::string(36, ' '));
    }
}

void WriteLine(int row, const std::string& line, bool moved) {
    SetColorRole(ColorRole::TableEntry);
    WriteAt(row, 11, LineDate(line) + (moved ? "*" : ""));
    WriteAt(row, 20, LineAmount(line));
    WriteAt(row, 31, LineKind(line));
    WriteAt(row, 37, PadRight(LineDescription(line), 35));
}

// Bounds the shown year to thisYear .. 2099; above wraps back to thisYear.
void BoundYear(const ScheduleView& view, int& year) {
    if (year < view.thisYear || year > settings.maxYear) year = view.thisYear;
}

// Months of the next-payments window that lie in the next year (0 when none can be shown).
int MonthsIntoNextYear(const ScheduleView& view, int year) {
    // The view spans three months from shownMonth: 10 gives 0, 11 gives 1 and 12 gives 2 months
    // beyond December. From MaxYear on there is no following year to show.
    if (view.viewMode != 0 || year >= MaxYear) return 0;
    return std::max(view.shownMonth + 2 - 12, 0);
}

// The lines of the view in order; the flag marks lines of the next year, which the
// next-payments view shows after December.
std::vector<std::pair<const std::string*, bool>> ViewLines(const ScheduleView& view, int year,
                                                           const DueDateSchedule& schedule) {
    // The pointers lead into the schedule's own lists, which must not change or be replaced while
    // the result is in use; Moved relies on them as well.
    std::vector<std::pair<const std::string*, bool>> lines;
    auto range = [&](const std::vector<std::string>& list, int first, int last, bool nextYear) {
        for (int p = std::max(first, 1); p <= last && p <= static_cast<int>(list.size()); ++p)
            lines.emplace_back(&list[static_cast<std::size_t>(p - 1)], nextYear);
    };
    const std::vector<std::string>& list = schedule.thisYear.lines;
    const std::array<int, 13>& monthEnd = schedule.thisYear.monthEnd;
    switch (view.viewMode) {
        case 0:
            // The end index is held at 12, and what lies beyond comes from nextYear. With
            // shownMonth 11 this takes November and December, then January through monthEnd[1].
            range(list, monthEnd[view.shownMonth - 1] + 1, monthEnd[std::min(view.shownMonth + 2, 12)], false);
            if (const int months = MonthsIntoNextYear(view, year); months > 0)
                range(schedule.nextYear.lines, 1, schedule.nextYear.monthEnd[months], true);
            break;
        case 1: range(list, monthEnd[view.shownMonth - 1] + 1, monthEnd[view.shownMonth], false); break;
        case 2: range(list, monthEnd[3 * view.shownQuarter - 3] + 1, monthEnd[3 * view.shownQuarter], false); break;
        default: range(list, 1, monthEnd[12], false); break;
    }
    return lines;
}

// A running printout of the view; stops for good at the first status above 0.
struct SchedulePrintout {
    // Both flags are needed: started says that the printout has to be ended, running that lines
    // may still be sent. An error clears running alone.
    bool running = false;
    bool started = false;
    int linesPerPage = 45;
    int linesOnPage = 0;
    // True at the start, so the first line brings the first page head, and a view without lines
    // prints none.
    bool headDue = true;
    long long total = 0;
    std::string headRight;
    bool anyMoved = false;
    bool cut = false;  // the year's list was cut: said under the total
    bool payDays = false;
};

bool Sent(SchedulePrintout& p, int status) {
    if (status > 0) p.running = false;
    return p.running;
}

void PrintPageHead(SchedulePrintout& p) {
    const std::string rule = std::string(7, ' ') + std::string(70, "═"_cp[0]);
    const std::string left = "ZELO " + settings.versionText;
    const int gap = std::max(70 - static_cast<int>(left.size() + p.headRight.size()), 1);
    const std::string heads[] = {
        std::string(10, ' ') + std::string("┌────────┬──────────┬─────┬─────────────────────────────────────┐"_cp),
        std::string(10, ' ') + std::string(Tr("│ Datum  │ Betrag   │ Art │ Bezeichnung                         │"_cp)),
        std::string(10, ' ') + std::string("├────────┼──────────┼─────┼─────────────────────────────────────┤"_cp),
    };
    if (!Sent(p, PrintRaw(PrinterCode(PrintFunction::BoldOn)))) return;
    if (!Sent(p, PrintLine(rule))) return;
    if (!Sent(p, PrintLine(std::string(7, ' ') + left + std::string(static_cast<std::size_t>(gap), ' ') + p.headRight)))
        return;
    if (!Sent(p, PrintLine(rule))) return;
    if (!Sent(p, PrintRaw(PrinterCode(PrintFunction::BoldOff)))) return;
    if (!Sent(p, PrintLine("\n\n"))) return;
    for (const std::string& line : heads)
        if (!Sent(p, PrintLine(line))) return;
}

void PrintScheduleLine(SchedulePrintout& p, const std::string& line, bool moved) {
    if (!p.running) return;
    // The head waits for a line that needs it, so a list ending exactly at the foot of a page is
    // not followed by a head alone.
    if (p.headDue) {
        PrintPageHead(p);
        p.headDue = false;
        if (!p.running) return;
    }
    const std::string bar(" │ "_cp);
    // The star replaces the blank before the column line, so the row keeps its width.
    const std::string dateBar = moved ? std::string("*│ "_cp) : bar;
    const std::string text = std::string(10, ' ') + std::string("│ "_cp) + LineDate(line) + dateBar + LineAmount(line) +
                             bar + LineKind(line) + bar + PadRight(LineDescription(line), 35) + std::string(" │"_cp);
    if (!Sent(p, PrintLine(text))) return;
    // Reached after the line went out, so the total and the footnote cover printed lines and not
    // the one at which printing stopped.
    p.anyMoved |= moved;
    p.total += AmountHundredths(LineAmount(line));
    // With an offset of 5 the limit is 45 - 5 = 40 lines; the fortieth is followed by a form feed
    // and sets headDue for the next.
    if (++p.linesOnPage >= p.linesPerPage) {
        p.linesOnPage = 0;
        p.headDue = true;
        Sent(p, PrintRaw("\x0c"));
    }
}

void StartPrintout(SchedulePrintout& p, const ScheduleView& view, const DueDateSchedule& schedule,
                   const std::string& title) {
    p.cut = schedule.cut;
    p.payDays = view.payDays;
    p.linesPerPage = std::max(45 - settings.firstLineOffset, 1);
    NamePrintJob(Tr("Zahlungstermine"));
    // On a failed start both flags stay false; the lines then go to the screen alone and
    // FinishPrintout returns at once.
    if (PrintStart() > 0) return;
    p.started = true;
    p.running = true;
    if (!Sent(p, PrintRaw(PrinterCode(PrintFunction::PageLength) + static_cast<char>(settings.pageLength) + "\r")))
        return;
    ShowKeyBar(Tr("{ Bitte warten  -  Druckausgabe läuft }"_cp));
    for (int i = 0; i < settings.firstLineOffset; ++i)
        if (!Sent(p, PrintLine(""))) return;
    const std::string filter = view.kindFilter.empty() ? std::string() : "  (" + view.kindFilter + ")";
    // TRANSLATORS: width free (the head's right part, before the view's title)
    const std::string_view what = Tr("Zahlungstermine ");
    // The title of the next-payments view already contains the word, so it is left out there.
    p.headRight = (view.viewMode == 0 ? std::string() : std::string(what)) + filter + title;
}

void FinishPrintout(SchedulePrintout& p) {
    // A printout broken off midway skips the total but is still ended, and the key bar replaced by
    // the waiting notice comes back.
    if (!p.started) return;
    if (p.running) {
        const std::string lines[] = {
            std::string(10, ' ') + std::string("└────────┴──────────┴─────┴─────────────────────────────────────┘"_cp),
            std::string(10, ' ') + std::string(Tr("  Summe   ")) + ScheduleTotalText(p.total),
            std::string(10, ' ') + "  =================",
        };
        for (const std::string& line : lines)
            if (!Sent(p, PrintLine(line))) break;
        if (p.cut)
            Sent(p, PrintLine(std::string(10, ' ') +
                              Fill(Tr("  (nur die ersten %1 Termine des Jahres)"), {std::to_string(MaxDueDateLines)})));
        if (p.anyMoved)
            Sent(p, PrintLine(std::string(10, ' ') + std::string(Tr("  * auf den nächsten Arbeitstag verschoben"_cp))));
    }
    EndPrintout();
    ScheduleKeyBar(24, p.payDays);
}

// Why the file cannot be shown, above the key bar. A missing one is entered in the file
// editor; any other fault is named with its cause.
void ExplainFileError(int error) {
    // The hint to create the file fits a file that is really absent, so both the error number and
    // the recorded cause must say so.
    const bool absent = error == ErrFileNotFound && LastFileFault().cause == FileCause::NotFound;
    const std::string text =
        absent
            ? Fill(Tr("Datei { %1 } fehlt: anlegen unter \"Dateieditor\", \"Zahlungstermine\""_cp), {DueDateFileName})
            : FileErrorMessage(error, DueDateFileName);
    ScheduleBar(22, CenteredColumn(static_cast<int>(text.size()) - 2), text);
}

// After ten lines on screen: SPACE shows the next page, ESC ends the view.
bool NextPage(bool payDays) {
    // The view keys on this row do not work during the wait, so they are blanked and both bars are
    // written again afterwards.
    SetColorRole(ColorRole::KeyBar);
    WriteAt(22, 2, std::string(76, ' '));
    ShowKeyBar(Tr("Weiter { SPACE }     Abbruch { ESC }"));
    Beep();
    const int key = ChooseKeyCode(KeyList({' ', KeyEsc}));
    ScheduleKeyBars(payDays);
    return key == ' ';
}

}  // namespace

// Month and quarter must already be wrapped into range, as the month indexes MonthNames and the
// quarter appears in the text; ShowScheduleView does this first.
std::string ScheduleTitle(const ScheduleView& view, int year) {
    switch (view.viewMode) {
        case 0: {
            if (const int months = MonthsIntoNextYear(view, year); months > 0)
                return Fill(Tr("Die nächsten Zahlungstermine bis %1%2"_cp),
                            {Tr(MonthNames[static_cast<std::size_t>(months)]), NumberText(year + 1)});
            return std::string(Tr("Die nächsten Zahlungstermine"_cp));
        }
        case 1: return std::string(Tr(MonthNames[static_cast<std::size_t>(view.shownMonth)])) + NumberText(year);
        case 2: return Fill(Tr("%1. Quartal%2"), {NumberText(view.shownQuarter), NumberText(year)});
        default: return NumberText(year);
    }
}

void DrawScheduleFrame() {
    const ColorRole role = CurrentColorRole();
    if (settings.colorDisplay) ClearWorkArea();
    else ShadeRows(5, 22);
    DrawHeader(Tr("Z A H L U N G S T E R M I N E"));
    SetColorRole(ColorRole::Table);
    const std::string body("║        │          │     │                                    ║"_cp);
    WriteAt(5, 9, "╔══════════════════════════════════════════════════════════════╗"_cp);
    WriteAt(6, 9, "║                                                              ║"_cp);
    WriteAt(7, 9, "╠════════╤══════════╤═════╤════════════════════════════════════╣"_cp);
    WriteAt(8, 9, Tr("║  Tag   │  Betrag  │ Art │ Bezeichnung                        ║"_cp));
    WriteAt(9, 9, "╠════════╪══════════╪═════╪════════════════════════════════════╣"_cp);
    for (int row = 10; row <= 19; ++row) WriteAt(row, 9, body);
    WriteAt(20, 9, "╚════════╧══════════╧═════╧════════════════════════════════════╝"_cp);
    DrawKeyPanel();
    SetColorRole(role);
}

void ShowScheduleView(ScheduleView& view, int& year, const DueDateSchedule& schedule, bool print) {
    // The arrow keys leave values one step outside: 13 becomes 1 and 0 becomes 12. The year stays
    // the same, so paging past December leads to January of that year.
    if (view.shownMonth > 12) view.shownMonth = 1;
    if (view.shownMonth < 1) view.shownMonth = 12;
    if (view.shownQuarter > 4) view.shownQuarter = 1;
    if (view.shownQuarter < 1) view.shownQuarter = 4;
    BoundYear(view, year);
    const std::string title = ScheduleTitle(view, year);
    SetColorRole(ColorRole::Table);
    WriteAt(8, 10, view.payDays ? Tr(" Zahltag") : Tr("  Tag   "));
    SetColorRole(ColorRole::Accent);
    WriteAt(6, 10, std::string(62, ' '));
    CenterText(6, title);
    if (!view.kindFilter.empty()) Video().Print("  (" + view.kindFilter + ")");

    SchedulePrintout printout;
    if (print) StartPrintout(printout, view, schedule, title);
    const std::string from = MonthDayKey(runState.startDate.size() == 10 ? runState.startDate : TodayText());
    ClearBody();
    int shown = 0;
    for (const auto& [linePointer, nextYear] : ViewLines(view, year, schedule)) {
        const std::string& line = *linePointer;
        // Lines of the next year skip the test, since a January key such as 0105 is smaller than a
        // November one such as 1120.
        if (view.viewMode == 0 && !nextYear && MonthDayKey(line) < from) continue;
        if (!view.kindFilter.empty() && LineKind(line) != view.kindFilter) continue;
        // Met with a full table when printing, where no key is awaited between pages; otherwise
        // the pause below has already reset shown.
        if (shown == BodyRows) {
            ClearBody();
            shown = 0;
        }
        const bool moved = Moved(schedule, linePointer, nextYear);
        WriteLine(BodyTop + shown, line, moved);
        PrintScheduleLine(printout, line, moved);
        if (++shown == BodyRows && !print) {
            if (!NextPage(view.payDays)) break;
            // SPACE turns the page even when no line follows.
            ClearBody();
            shown = 0;
        }
    }
    FinishPrintout(printout);
    if (view.viewMode == 0) view.shownMonth = StartMonth();
}

void RunPaymentSchedule(ShownYear& shown) {
    runState.helpContext = HelpPages::PaymentSchedule;
    ScheduleView view;
    view.thisYear = Today().year;
    view.shownMonth = StartMonth();
    shown.year = view.thisYear;
    DrawScheduleFrame();
    ScheduleKeyBars(false);
    bool load = true;
    bool firstPass = true;
    // The due dates of the shown year, loaded anew with each year and each switch of F8.
    DueDateLoad due;
    bool rulesRead = false;
    const std::string keys = KeyList({KeyEsc, KeyDown, KeyUp, KeyF3, KeyF4, KeyF5, KeyF2, KeyF6, KeyF7, KeyF8});
    for (;;) {
        bool print = false;
        if (!firstPass) {
            int step = 0;  // the arrow keys page through months, quarters or years
            bool leaving = false;
            switch (ChooseKeyCode(keys)) {
                case KeyEsc: leaving = true; break;
                case KeyDown: step = 1; break;
                case KeyUp: step = -1; break;
                case KeyF3:
                    view.viewMode = 1;
                    view.shownMonth = StartMonth();
                    break;
                case KeyF4:
                    view.viewMode = 2;
                    view.shownMonth = StartMonth();
                    // Months 1 to 3 give 1 and 4 to 6 give 2: (4 + 2) / 3 = 2 in whole numbers.
                    view.shownQuarter = (view.shownMonth + 2) / 3;
                    break;
                case KeyF5: view.viewMode = 3; break;
                case KeyF2:
                    view.viewMode = 0;
                    view.shownMonth = StartMonth();
                    if (shown.year != view.thisYear) {
                        shown.year = view.thisYear;
                        load = true;
                    }
                    break;
                case KeyF6: {
                    const int kind = ChoosePaymentKind(6, 5);
                    // The filter acts while the lines are shown, so a new kind needs no reload.
                    view.kindFilter = kind == 0 ? std::string() : PaymentKindCode(settings.paramList, kind);
                    break;
                }
                case KeyF7: print = true; break;
                default:
                    // F8 is the one key of the list without a case above. ToPayDays works on the
                    // loaded schedule in place, so switching back needs the file's days loaded
                    // afresh; the holiday rules are read once, at the first switch.
                    view.payDays = !view.payDays;
                    if (view.payDays && !rulesRead) {
                        rulesRead = true;
                        ReadShownRules(shown);
                        ForgetDaysOff();
                    }
                    ScheduleKeyBar(24, view.payDays);
                    load = true;
                    break;
            }
            // A break inside the switch would leave the switch alone, hence the flag.
            if (leaving) break;
            if (view.viewMode == 1) view.shownMonth += step;
            else if (view.viewMode == 2) view.shownQuarter += step;
            else if (view.viewMode == 3 && step != 0) {
                shown.year += step;
                load = true;
            }
        }
        firstPass = false;
        // A new year is loaded before its view is shown.
        if (load) {
            load = false;
            // Bounded before loading, so that the lists belong to the year that the view will
            // name.
            BoundYear(view, shown.year);
            // From November on the next payments run into the next year.
            const bool withNextYear = StartMonth() + 2 > 12;
            due = LoadDueDates(DueDateFileName, shown.year, withNextYear);
            if (view.payDays && !due.failed) ToPayDays(due.schedule, shown.Rules());
            if (due.failed) {
                if (due.fileError != 0) ExplainFileError(due.fileError);
                Beep();
                ShowKeyBar(Tr("{ Dateifehler  -  Taste drücken }"_cp));
                GetKey();
                break;
            }
            if (due.schedule.cut)
                ShowMessage(Fill(Tr("{ %1 }  nur die ersten %2 Termine eines Jahres werden gezeigt"),
                                 {DueDateFileName, std::to_string(MaxDueDateLines)}),
                            "0");
            TellAboutDueDateFile(due.schedule);
        }
        ShowScheduleView(view, shown.year, due.schedule, print);
    }
    if (rulesRead) ForgetShownRules(shown);
}

}  // namespace zelo
