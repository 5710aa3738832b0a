// Yearly calendar: a year one quarter at a time, three month grids side by side, the year's
// totals underneath, and the list of the year's holidays on F2.
#include "base/clock.h"
#include "base/cp437.h"
#include "base/numbers.h"
#include "base/settings.h"
#include "base/translation.h"
#include "calendar/date_values.h"
#include "calendar/holidays.h"
#include "calendar/month_grid.h"
#include "print/print_output.h"
#include "print/printouts/calendar_printouts.h"
#include "ui/holiday_file_messages.h"
#include "ui/shown_year.h"
#include "ui/toolkit.h"
#include "views/calendar_views.h"
#include "views/view_colors.h"

namespace zelo {

namespace {

constexpr ViewColor Box{{0, 7}, {7, 0}};  // box, frame lines, shading, year digits, grid
constexpr ViewColor Headings{{14, 7}, {15, 0}};
constexpr ViewColor MonthNameColor{{1, 7}, {15, 0}};
// On a colour display the background stays that of Box and only the text turns red; on a
// monochrome one the highlight is Box inverted.
constexpr ViewColor Highlight{{4, 7}, {0, 7}};
constexpr ViewColor KeyBar{{15, 1}, {7, 0}};
constexpr ViewColor KeyBarHighlight{{7, 4}, {0, 7}};

// The middle column of each month's name, 23 apart like the three grids.
constexpr int MonthCentres[3] = {17, 40, 63};

// A frame line across the box with the two month separators.
std::string BandLine(std::string_view left, std::string_view line, std::string_view joint, std::string_view right) {
    // 71 columns in all: drawn from column 5, the joints fall on 29 and 52 and the right end on
    // 75, in line with the separators and the frame.
    return std::string(left) + Repeated(line, 23) + std::string(joint) + Repeated(line, 22) + std::string(joint) +
           Repeated(line, 22) + std::string(right);
}

// ShowKeyBarAt takes plain colour numbers, so the pair for the display is picked here and not
// through UseColor.
void ShowKeyBars() {
    const ColorPair& normal = settings.colorDisplay ? KeyBar.color : KeyBar.mono;
    const ColorPair& high = settings.colorDisplay ? KeyBarHighlight.color : KeyBarHighlight.mono;
    ShowKeyBarAt(22, 3, normal.fg, normal.bg, high.fg, high.bg,
                 Fill(Tr("Quartal  { %1 }      Jahr { PgDn PgUp }     10 Jahre { %2 }      Heute { HOME }"),
                      {"\x18 \x19", "\x1b \x1a"}));
    ShowKeyBarAt(24, 3, normal.fg, normal.bg, high.fg, high.bg,
                 Tr("Feiertage { F2 }   Wahl { F4 }   Druck { F7 }  Druck (KaWo) { F8 }   zurück { ESC }"_cp));
}

void DrawYearBox() {
    UseColor(Box);
    DrawBox(5, 5, 17, 75, FrameDouble);
    WriteAt(7, 5, BandLine("╠"_cp, "═"_cp, "╤"_cp, "╣"_cp));
    WriteAt(9, 5, BandLine("╟"_cp, "─"_cp, "┼"_cp, "╢"_cp));
    UseColor(Headings);
    WriteAt(10, 7, Tr(" Mo Di Mi Do Fr Sa So   Mo Di Mi Do Fr Sa So   Mo Di Mi Do Fr Sa So"));
    UseColor(Box);
    // Rows 7, 9 and 17 are left out, as their joints are drawn separately.
    for (int row : {8, 10, 11, 12, 13, 14, 15, 16}) {
        WriteAt(row, 29, "│"_cp);
        WriteAt(row, 52, "│"_cp);
    }
    WriteAt(17, 29, "╧"_cp);
    WriteAt(17, 52, "╧"_cp);
}

// Fills the box for one quarter and writes the year's totals below it. built must already hold
// year: grids and totals come from built, the digits and the leap year label from year. drawBox is
// needed only when the frame is not on the screen.
void ShowQuarter(const YearHolidays& built, int quarter, int year, bool drawBox, ColorRole totalsRole) {
    if (drawBox) DrawYearBox();
    UseColor(Box);
    // The blanks stop short of columns 29 and 52, so the separators survive without a new frame.
    for (int row = 11; row <= 16; ++row) {
        WriteAt(row, 8, std::string(21, ' '));
        WriteAt(row, 30, std::string(21, ' '));
        WriteAt(row, 54, std::string(21, ' '));
    }

    // The shading goes first and wipes the old digits and label. Each digit takes three columns,
    // so a four-digit year covers columns 35 to 46.
    WriteAt(6, 6, Repeated("▒"_cp, 69));
    std::string digits;
    for (char c : std::to_string(year)) digits += std::string(" ") + c + " ";
    WriteAt(6, 35, digits);
    WriteAt(6, 58, IsLeapYear(year) ? std::string(Tr(" Schaltjahr ")) : Repeated("▒"_cp, 12));

    // Three pieces that spare the separators; they also remove the names of the quarter shown
    // before, which may have been longer.
    WriteAt(8, 6, Repeated("▒"_cp, 23));
    WriteAt(8, 30, Repeated("▒"_cp, 22));
    WriteAt(8, 53, Repeated("▒"_cp, 22));
    UseColor(MonthNameColor);
    for (int i = 0; i < 3; ++i) {
        const std::string_view name = ShownMonthName(3 * quarter - 2 + i);
        // A four-letter name in the third month starts at 63 - 2 = 61 with its leading blank, so
        // its letters stand in columns 62 to 65.
        const int column = RoundToInt(MonthCentres[i] - static_cast<double>(name.size()) / 2.0);
        WriteAt(8, column, " " + std::string(name) + " ");
    }

    GridRows rows;
    BuildQuarterBlock(built.days, built.year, quarter, 0, ScreenCellStyle(settings.markHolidays, settings.markSundays),
                      rows);
    for (int r = 1; r <= 6; ++r) WriteBracedAt(10 + r, 7, rows[static_cast<std::size_t>(r)], Box, Highlight);
    // After the grid rows, since MarkToday keeps the characters it finds there. Quarter 2 gives
    // the months 4, 5 and 6; at most one of them holds today.
    for (int i = 0; i < 3; ++i) MarkToday(built, 3 * quarter - 2 + i, year, 11, 7 + 23 * i);

    SetColorRole(totalsRole);
    auto total = [](int value) { return PadLeft(std::to_string(value), 3) + " "; };
    WriteAt(18, 22, std::string(Tr(" Wochenendtage (Samstag/Sonntag): ")) + total(built.statistics.yearWeekendDays));
    WriteAt(19, 22,
            std::string(Tr(" Feiertage  (Montag bis Freitag): ")) + total(built.statistics.yearWeekdayHolidays));
    WriteAt(20, 22, std::string(Tr(" Arbeitstage ...................: ")) + total(built.statistics.yearWorkingDays));
}

// The quarter shown while the view waits for a key, for marking a new day after midnight.
int waitingQuarter = 1;
int waitingYear = 2000;
ColorRole waitingTotalsRole = ColorRole::Normal;
const YearHolidays* waitingBuilt = nullptr;

void RedrawToday() {
    // ShowQuarter switches colours and the role, which the interrupted wait must find unchanged.
    const KeepColorRole keepRole;
    ShowQuarter(*waitingBuilt, waitingQuarter, waitingYear, false, waitingTotalsRole);
}

// F2: the year's holidays in two columns over the work area.
void ShowHolidayListScreen(const HolidayListTable& holidays, int year, ColorRole entryRole) {
    // This screen draws over the key bars in rows 21 to 24, so they are kept for the way back.
    CellBuffer saved;
    StoreScreenArea(21, 1, 24, 79, saved, 0);
    const bool color = settings.colorDisplay;
    SetColorRole(entryRole);
    if (color) {
        ClearWorkArea();
    } else {
        ShadeRows(5, 22);
    }
    const std::string fill = color ? std::string(77, ' ') : Repeated("░"_cp, 77);
    WriteAt(21, 1, std::string("║"_cp) + fill + std::string("║"_cp));
    WriteAt(23, 1, std::string("╠"_cp) + Repeated("═"_cp, 77) + std::string("╣"_cp));

    const int n = holidays.count;
    // With an odd count the left column takes the extra entry: 13 holidays give 7 on the left and
    // 6 on the right. From ten rows on the box starts higher, at row 7 instead of 10, to make
    // room.
    const int h = (n + 1) / 2;
    const int first = h < 10 ? 10 : 7;
    SetColors(0, 7);
    DrawBox(first - 1, 4, first + h, 76, FrameDouble);
    DrawHeader(Fill(Tr("F E I E R T A G E %1"), {NumberText(year)}));
    SetColors(0, 7);
    // Entries count from 1. With h = 7 the eighth goes to the top of the right column.
    for (int i = 1; i <= n; ++i) {
        const Holiday& entry = holidays.entries[static_cast<std::size_t>(i)];
        const std::string text = ShownHolidayDateText(entry.holidayDateText) + " " + entry.holidayName;
        if (i <= h) {
            WriteAt(first + i - 1, 6, text.substr(0, 38));
        } else {
            // Cut before the frame: a listed-only name of 18 characters would touch it.
            WriteAt(first + i - h - 1, 45, text.substr(0, 31));
        }
    }
    SetColorRole(entryRole);
    WaitAnyKey();

    SetColorRole(entryRole);
    ClearWorkArea();
    // Brings the key bars back without drawing them anew. The year box is not restored here; the
    // caller has to draw it again.
    StoreScreenArea(21, 1, 24, 79, saved, 1);
    DrawHeader(Tr("J A H R E S K A L E N D E R"));
}

// F4: a year typed on the key panel. Returns whether it was taken.
bool ChooseYear(int& year) {
    const std::string saved = SaveScreenRect(22, 2, 24, 78);
    for (int row = 22; row <= 24; ++row) WriteAt(row, 2, std::string(77, ' '));
    WriteAt(23, 30, Tr("Jahr wählen"_cp));
    const std::string typed =
        EditField(23, 43, 4, std::to_string(year), InputType::Digits, "", KeyList({KeyEnter, KeyEsc})).text;
    RestoreScreenRect(22, 2, 24, 78, saved);
    const int value = NumericInt(typed);
    // A year out of range is dropped here, so typing one never sets off the wrap-around in the key
    // loop.
    if (value == year || value < MinYear || value > MaxYear) return false;
    year = value;
    return true;
}

// Months 1 to 3 give 1, and 12 gives 14 / 3 = 4.
int QuarterOf(int month) { return (month + 2) / 3; }

// Held within MinYear and MaxYear, in case the clock stands outside the years the calendar covers.
int TodayYear() {
    const int year = Today().year;
    return year < MinYear ? MinYear : year > MaxYear ? MaxYear : year;
}

}  // namespace

// Each pass draws the quarter if needed, waits for a key, changes year or quarter, brings both
// back into range and builds the year for the next pass. The holiday rules are read once on entry
// and dropped on ESC.
void YearlyCalendar(ShownYear& shown) {
    const ColorRole entryRole = CurrentColorRole();
    int year = TodayYear();
    int quarter = QuarterOf(Today().month);

    DrawHeader(Tr("J A H R E S K A L E N D E R"));
    DrawKeyPanel();
    ClearUpperWorkArea();
    // The rules come first, since the year is built from them.
    ReadShownRules(shown);
    BuildShownYear(shown, year);
    ShowKeyBars();

    // Each key listed here has its case in the switch below; a new key needs both.
    const std::string keys = KeyList({KeyUp, KeyDown, KeyPgDn, KeyPgUp, KeyHome, KeyF7, KeyF2, KeyEnter, KeyEsc, KeyEnd,
                                      KeyLeft, KeyRight, KeyCtrlLeft, KeyCtrlRight, KeyF8, KeyF4});
    bool drawBox = true;
    bool show = true;
    bool tellFileProblems = true;  // once, over the first quarter shown
    for (;;) {
        // The frame is drawn on the first pass and again after the holiday list has covered it.
        if (show) {
            ShowQuarter(shown.built, quarter, year, drawBox, entryRole);
            drawBox = false;
        }
        SetColorRole(entryRole);
        if (tellFileProblems) ShowHolidayFileProblems(shown.file);
        tellFileProblems = false;
        show = true;
        // RedrawToday gets no arguments and uses waitingBuilt unchecked, so these are set before
        // the wait begins.
        waitingQuarter = quarter;
        waitingYear = year;
        waitingTotalsRole = entryRole;
        waitingBuilt = &shown.built;
        int key = 0;
        {
            // Lives only for this block, so the quarter is not redrawn over the holiday list, a
            // message or the year entry.
            const TodayRedrawWhileWaiting redraw(RedrawToday);
            key = ChooseKeyCode(keys);
        }
        switch (key) {
            case KeyUp: --quarter; break;
            case KeyDown: ++quarter; break;
            case KeyPgDn: ++year; break;
            case KeyPgUp: --year; break;
            case KeyHome:  // the date of now, which may be past midnight of the opening day
                year = TodayYear();
                quarter = QuarterOf(Today().month);
                break;
            case KeyF7:  // F7 and F8: the year printout; the screen stays as it is
            case KeyF8:
                // The same messages as the other printouts when no printer or no port is there.
                if (settings.printerModel <= 0) {
                    ShowMessage(NoPrinterMessage(), "0");
                } else if (!PrinterPortPresent(settings.printerPort)) {
                    ShowMessage(MissingPortMessage(settings.printerPort), "0");
                } else if (!PrinterReady()) {
                    // Asked last, once a printer model is set and its port is present.
                    ShowMessage(Tr("{ Drucker nicht bereit }"), "0");
                } else {
                    PrintYearCalendar(shown.built, key == KeyF8 ? 1 : 0);
                }
                // Year and quarter are unchanged, so the next pass skips the drawing and the built
                // year stays valid.
                show = false;
                break;
            case KeyF2:
                ShowHolidayListScreen(shown.built.holidays, year, entryRole);
                drawBox = true;
                break;
            case KeyEnter: ++quarter; break;
            case KeyEsc:
                ForgetShownRules(shown);
                SetColorRole(entryRole);
                return;
            case KeyEnd:
                year = MaxYear;
                quarter = QuarterOf(Today().month);
                break;
            case KeyLeft: year -= 10; break;
            case KeyRight: year += 10; break;
            case KeyCtrlLeft: year -= 100; break;
            case KeyCtrlRight: year += 100; break;
            case KeyF4: ChooseYear(year); break;
        }
        // A step past either end lands on the other end itself, however large the step was; the
        // excess is not carried over.
        if (year > MaxYear) year = MinYear;
        if (year < MinYear) year = MaxYear;
        // The quarter wraps within the same year: Down from quarter 4 shows quarter 1 of the year
        // already shown.
        if (quarter < 1) quarter = 4;
        if (quarter > 4) quarter = 1;
        // Only after the wrapping above, so that the year built is the one shown next and lies in
        // range.
        if (show) BuildShownYear(shown, year);
    }
}

}  // namespace zelo
