// Monthly calendar: one month as week rows with calendar weeks, the month's holidays beside
// it (or the user's notes of the month) and its working days underneath.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/clock.h"
#include "base/cp437.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "base/translation.h"
#include "calendar/date_values.h"
#include "calendar/holidays.h"
#include "calendar/month_grid.h"
#include "formats/month_notes.h"
#include "print/printouts/calendar_printouts.h"
#include "ui/file_dialogs.h"
#include "ui/holiday_file_messages.h"
#include "ui/mouse.h"
#include "ui/shown_year.h"
#include "ui/toolkit.h"
#include "views/calendar_views.h"
#include "views/view_colors.h"

namespace zelo {

namespace {

constexpr ViewColor Frame{{0, 7}, {7, 0}};  // frame, grid, week numbers, holidays, statistics
constexpr ViewColor Title{{7, 4}, {0, 7}};
constexpr ViewColor Headings{{14, 7}, {15, 0}};
constexpr ViewColor Highlight{{4, 7}, {0, 7}};

// The sign after a day with notes: a character, so that it reads on a monochrome display and
// beside the red of Sundays and holidays as well.
constexpr ViewColor NoteMark{{1, 7}, {15, 0}};
constexpr std::string_view NoteMarkSign = "\x04";  // ♦

constexpr int BoxLeft = 12;
constexpr int PanelRows = 7;
constexpr std::size_t PanelWidth = 28;

void DrawCalendarBox() {
    UseColor(Frame);
    const std::string inner = std::string("║  │                       ║                             ║"_cp);
    const std::string blank = std::string("║"_cp) + std::string(56, ' ') + std::string("║"_cp);
    const std::string top = std::string("╔"_cp) + Repeated("═"_cp, 56) + std::string("╗"_cp);
    const std::string bottom = std::string("╚"_cp) + Repeated("═"_cp, 56) + std::string("╝"_cp);
    WriteAt(6, BoxLeft, top);
    WriteAt(7, BoxLeft, blank);
    WriteAt(8, BoxLeft, "╠══╤═══════════════════════╦═════════════════════════════╣"_cp);
    WriteAt(9, BoxLeft, inner);
    WriteAt(10, BoxLeft, "╠══╪═══════════════════════╬═════════════════════════════╣"_cp);
    for (int row = 11; row <= 17; ++row) WriteAt(row, BoxLeft, inner);
    WriteAt(18, BoxLeft, "╠══╧═══════════════════════╩═════════════════════════════╣"_cp);
    WriteAt(19, BoxLeft, blank);
    WriteAt(20, BoxLeft, bottom);
    UseColor(Headings);
    WriteAt(9, 13, Tr("KW"));
    WriteAt(9, 16, Tr(" Mo Di Mi Do Fr Sa So "));
    WriteAt(9, 41, Tr("     F E I E R T A G E      "));
}

// The year's holidays; the rules are read only when the view opens.
void RebuildYear(ShownYear& shownYear, int year, bool readRules) {
    if (readRules) ReadShownRules(shownYear);
    BuildShownYear(shownYear, year);
}

// The notes of the month shown, and whether they stand in the holiday panel.
struct ShownNotes {
    int month = 0, year = 0;
    std::string file;  // the file they came from
    bool any = false;
    bool inPanel = false;
    int page = 0;
};
ShownNotes shown;
// The notes themselves, read into the same strings month after month and opening after
// opening: the view then allocates next to nothing for them.
MonthNotesRead shownRead;
const MonthNotes& shownNotes = shownRead.notes;
// The files whose faults were told since the calendar opened.
std::vector<std::string> toldFiles;

void TellOnce(const std::string& name, const std::string& text) {
    if (std::find(toldFiles.begin(), toldFiles.end(), name) != toldFiles.end()) return;
    toldFiles.push_back(name);
    ShowMessage(text, "0");
}

// Reads the month's file as the printout reads it; a fault is told once, after the month is drawn.
std::string LoadMonthNotes(int month, int year) {
    shown.month = month;
    shown.year = year;
    shown.file.clear();
    shown.any = false;
    // Each name read at once: the lookup's own check would open the file a second time.
    std::string fault;
    for (const std::string& name : {MonthNotesFileName(month, year), MonthNotesFileNameWithZero(month, year)}) {
        int error = 0;
        const auto bytes = ReadFilePrefix(name, MaxMonthNotesFileBytes, &error);
        if (!bytes) {
            // As the printout does, the other name is looked up then; what failed is told.
            if (error != ErrFileNotFound && fault.empty()) {
                fault = FileErrorMessage(error, name);
                shown.file = name;
            }
            continue;
        }
        ReadMonthNotes(*bytes, shownRead);
        shown.file = name;
        for (int day = 1; day <= MonthLength(month, year); ++day) shown.any = shown.any || shownNotes.HasNotes(day);
        return shownRead.Damaged() ? MonthNotesDamageText(name, shownRead) : std::string();
    }
    ReadMonthNotes({}, shownRead);  // no notes
    return fault;
}

// The panel's rows: per day with notes its date and first line, then its other lines, indented.
// Pages break between days.
std::vector<std::vector<std::string>> NotePanelPages(int month, int year) {
    std::vector<std::vector<std::string>> pages(1);
    const std::string monthText = (month < 10 ? "0" : "") + std::to_string(month);
    for (int day = 1; day <= MonthLength(month, year); ++day) {
        if (!shownNotes.HasNotes(day)) continue;
        std::vector<std::string> rows;
        const DayNotes& lines = shownNotes.days[static_cast<std::size_t>(day)];
        const std::string date = std::string(day < 10 ? " 0" : " ") + std::to_string(day) + "." + monthText + ". ";
        for (const std::string& line : lines) {
            const std::string text = TrimRight(line);
            if (text.empty()) continue;
            rows.push_back((rows.empty() ? date : std::string(date.size(), ' ')) + text);
        }
        for (std::string& row : rows) row = row.substr(0, PanelWidth);
        if (pages.back().size() + rows.size() > PanelRows && !pages.back().empty()) pages.emplace_back();
        pages.back().insert(pages.back().end(), rows.begin(), rows.end());
    }
    return pages;
}

void MarkNoteDays(const YearDays& days, int month, int year) {
    const int first = DayOfYear(1, month, year);
    const int offset = std::abs(days[static_cast<std::size_t>(first)]) - 1;
    UseColor(NoteMark);
    for (int day = 1; day <= MonthLength(month, year); ++day) {
        if (!shownNotes.HasNotes(day)) continue;
        const int cell = offset + day - 1;
        // The column after the day's digits, the blank before the next day.
        WriteAt(11 + cell / 7, 16 + cell % 7 * 3 + 3, NoteMarkSign);
    }
}

void ShowMonth(const YearHolidays& built, int month, int year) {
    GridRows grid;
    BuildMonthGrid(built.days, built.year, month, ScreenCellStyle(settings.markHolidays, settings.markSundays), grid);

    UseColor(Frame);
    for (int row = 11; row <= 17; ++row) {
        WriteAt(row, 16, std::string(22, ' '));
        WriteAt(row, 41, std::string(28, ' '));
    }
    UseColor(Title);
    WriteAt(7, 13, std::string(56, ' '));
    CenterText(7, std::string(ShownMonthName(month)) + " " + std::to_string(year));

    UseColor(Frame);
    for (int r = 1; r <= 6; ++r) {
        const int week = GridRowWeek(built.year, month, r);
        WriteAt(10 + r, 13, week == 0 ? std::string("  ") : PadLeft(std::to_string(week), 2));
        WriteBracedAt(10 + r, 16, grid[static_cast<std::size_t>(r)], Frame, Highlight);
    }
    MarkToday(built, month, year, 11, 16);
    const bool notesHere = shown.any && shown.month == month && shown.year == year;
    if (notesHere) MarkNoteDays(built.days, month, year);

    UseColor(Headings);
    if (notesHere && shown.inPanel) {
        const auto pages = NotePanelPages(month, year);
        const int page = std::clamp(shown.page, 0, static_cast<int>(pages.size()) - 1);
        std::string heading(Tr("       N O T I Z E N        "));
        if (pages.size() > 1)
            heading.replace(22, 5, PadLeft(std::to_string(page + 1) + "/" + std::to_string(pages.size()), 5));
        WriteAt(9, 41, heading);
        UseColor(Frame);
        int row = 11;
        for (const std::string& text : pages[static_cast<std::size_t>(page)]) WriteAt(row++, 41, text);
    } else {
        WriteAt(9, 41, Tr("     F E I E R T A G E      "));
    }

    UseColor(Frame);
    const std::string monthText = (month < 10 ? "0" : "") + std::to_string(month);
    int line = 0;
    for (int i = 1; i <= built.holidays.count && line < 7 && !(notesHere && shown.inPanel); ++i) {
        const Holiday& h = built.holidays.entries[static_cast<std::size_t>(i)];
        if (h.holidayDateText.substr(3, 2) != monthText) continue;
        // Cut at the frame: a hand-edited name may be longer than the 18 characters.
        const std::string text = " " + h.holidayDateText.substr(0, 6) + " " + h.holidayName;
        WriteAt(11 + line++, 41, text.substr(0, 28));
    }

    const int holidays = built.statistics.weekdayHolidays[static_cast<std::size_t>(month)];
    const int working = built.statistics.WorkingDays(month);
    WriteAt(19, 13, std::string(54, ' '));
    // TRANSLATORS: width free (the row is free up to the holidays' count)
    WriteAt(19, 18, Fill(Tr("Arbeitstage: %1"), {PadLeft(std::to_string(working), 2)}));
    WriteAt(19, 45, Fill(Tr("Feiertage (Mo-Fr): %1"), {PadLeft(std::to_string(holidays), 2)}));
}

// The month shown while the view waits for a key, for marking a new day after midnight.
int waitingMonth = 1;
int waitingYear = 2000;
const YearHolidays* waitingBuilt = nullptr;

void RedrawToday() {
    const KeepColorRole keepRole;
    ShowMonth(*waitingBuilt, waitingMonth, waitingYear);
}

// The day cells of the shown month, for a click that picks a date for the calculations.
std::vector<ClickArea> DayCells(const YearDays& days, int month, int year) {
    std::vector<ClickArea> cells;
    const int first = DayOfYear(1, month, year);
    const int offset = std::abs(days[static_cast<std::size_t>(first)]) - 1;
    for (int day = 1; day <= MonthLength(month, year); ++day) {
        const int cell = offset + day - 1;
        const int column = 16 + cell % 7 * 3;
        cells.push_back({11 + cell / 7, column, column + 2, day});
    }
    return cells;
}

// F4: month and year typed on the key bar row. Returns whether the year changed.
bool ChooseMonth(int& month, int& year) {
    const std::string saved = SaveScreenRect(24, 2, 24, 78);
    SetColorRole(ColorRole::KeyBar);
    WriteAt(24, 2, std::string(77, ' '));
    WriteAt(24, 29, Tr("Monat"));
    WriteAt(24, 40, Tr("Jahr"));
    WriteAt(24, 45, std::to_string(year));
    const std::string exits = KeyList({KeyEnter, KeyEsc});
    const std::string monthText = EditField(24, 35, 2, std::to_string(month), InputType::Digits, "", exits).text;
    const std::string yearText = EditField(24, 45, 4, std::to_string(year), InputType::Digits, "", exits).text;
    RestoreScreenRect(24, 2, 24, 78, saved);

    const int typedMonth = NumericInt(monthText);
    if (typedMonth >= 1 && typedMonth <= 12) month = typedMonth;
    const int typedYear = NumericInt(yearText);
    if (typedYear != year && typedYear >= MinYear && typedYear <= MaxYear) {
        year = typedYear;
        return true;
    }
    return false;
}

}  // namespace

void MonthlyCalendar(ShownYear& shownYear) {
    const ColorRole entryRole = CurrentColorRole();
    const CivilDate today = Today();
    int month = today.month;
    int year = today.year < MinYear ? MinYear : today.year > MaxYear ? MaxYear : today.year;

    const std::string keyBar = Fill(
        Tr(" Monat { %1 }   Jahr { PgUp PgDn Home }   Wahl { F4 }   Druck { F7 }   zurück { ESC }"_cp), {"\x18\x19"});
    // With notes in the month one more key must fit: the keys without their inner blanks.
    const std::string notesKeyBar = Fill(
        Tr(" Monat {%1}  Jahr {PgUp PgDn Home}  Wahl {F4}  Notizen {F5}  Druck {F7}  zurück {ESC}"_cp), {"\x18\x19"});
    shown = ShownNotes{};
    toldFiles.clear();
    std::string notesFault;
    const std::string* shownKeyBar = nullptr;  // drawn again only when it changes: a note may stand there
    // Also after a printout: the holiday file is read again for the shown year.
    auto setUp = [&] {
        DrawHeader(Tr("M O N A T S K A L E N D E R"));
        if (settings.colorDisplay) {
            ClearWorkArea();
        } else {
            ShadeRows(5, 22);
        }
        DrawKeyStrip();
        DrawCalendarBox();
        SetColorRole(entryRole);
        RebuildYear(shownYear, year, true);
        // The notes may have been printed from another file meanwhile: read again.
        shown.month = 0;
        shownKeyBar = nullptr;
    };
    setUp();

    const std::string plainKeys = KeyList({KeyDown, KeyUp, KeyPgUp, KeyPgDn, KeyHome, KeyF7, KeyF4, KeyEsc, KeyLeft,
                                           KeyRight, KeyCtrlLeft, KeyCtrlRight});
    const std::string notesKeys = plainKeys + KeyList({KeyF5});
    bool tellFileProblems = true;  // once, over the first month shown
    for (;;) {
        if (shown.month != month || shown.year != year) {
            const bool inPanel = shown.inPanel;
            notesFault = LoadMonthNotes(month, year);
            shown.inPanel = inPanel && shown.any;
            shown.page = 0;
        }
        const std::string& keys = shown.any ? notesKeys : plainKeys;
        const std::string* bar = shown.any ? &notesKeyBar : &keyBar;
        if (bar != shownKeyBar) ShowKeyBar(*bar);
        shownKeyBar = bar;
        ShowMonth(shownYear.built, month, year);
        SetColorRole(entryRole);
        if (tellFileProblems) ShowHolidayFileProblems(shownYear.file);
        tellFileProblems = false;
        if (!notesFault.empty()) TellOnce(shown.file, notesFault);
        notesFault.clear();
        const int yearBefore = year;
        bool yearChanged = false;
        waitingMonth = month;
        waitingYear = year;
        waitingBuilt = &shownYear.built;
        int key = 0;
        int clickedDay = 0;
        {
            const TodayRedrawWhileWaiting redraw(RedrawToday);
            key = ChooseKeyOrClick(keys, DayCells(shownYear.built.days, month, year), clickedDay);
        }
        if (key == 0) {
            runState.pickedDate = DateFromDayNumber(DayNumber(clickedDay, month, year));
            // TRANSLATORS: width free (a note sized from its text)
            ShowNoteUntilNextKey(Fill(Tr(" %1 für \"Berechnen\" übernommen "_cp), {runState.pickedDate}));
            continue;
        }
        switch (KeyAt(keys, key)) {
            case KeyDown: ++month; break;
            case KeyUp: --month; break;
            case KeyPgUp: --year; break;
            case KeyPgDn: ++year; break;
            case KeyHome: {
                const DateText start = runState.startDate.size() == 10 ? runState.startDate : TodayText();
                month = SplitDate(start).month;
                year = SplitDate(start).year;
                break;
            }
            case KeyF7:
                PrintMonthCalendar(shownYear.built, ShownMonthName(month), month);
                setUp();
                break;
            case KeyF4: yearChanged = ChooseMonth(month, year); break;
            case KeyF5:
                // Page by page through the notes, then back to the holidays.
                if (!shown.inPanel) {
                    shown.inPanel = true;
                    shown.page = 0;
                } else if (++shown.page >= static_cast<int>(NotePanelPages(month, year).size())) {
                    shown.inPanel = false;
                }
                break;
            case KeyEsc:
                ForgetShownRules(shownYear);
                SetColorRole(entryRole);
                return;
            case KeyLeft: year -= 10; break;
            case KeyRight: year += 10; break;
            case KeyCtrlLeft: year -= 100; break;
            case KeyCtrlRight: year += 100; break;
        }
        if (month > 12) {
            month = 1;
            ++year;
        } else if (month < 1) {
            month = 12;
            --year;
        }
        if (year < MinYear) year = MaxYear;
        if (year > MaxYear) year = MinYear;
        if (year != yearBefore || yearChanged) RebuildYear(shownYear, year, false);
    }
}

}  // namespace zelo
