/*
 * Offers a menu of date calculations and runs the chosen one until ESC, then shows the menu again.
 * RunDateCalculations owns a CalculationState and passes it by reference; it carries the typed
 * texts, the year tables and the colour role that the writers return to. A calculation first draws
 * its table, then asks its fields on screen row 15, and a field confirmed with ENTER leads on to
 * the next field or to the results beside it. The two working-day calculations also need the
 * holiday rules, so they load them before drawing and pass the last counted year back through
 * ShownYear.
 */
#include "screens/date_calculations.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "base/cp437.h"
#include "base/numbers.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "base/translation.h"
#include "calendar/holiday_file.h"
#include "print/hardcopy.h"
#include "screens/calculations.h"
#include "screens/date_input.h"
#include "ui/holiday_file_messages.h"
#include "ui/mouse.h"
#include "ui/shown_year.h"
#include "ui/toolkit.h"

namespace zelo {

namespace {

// The position of a key in this list is the exit key the fields report, so the three constants
// below must follow its order. ENTER has to stay first because EditDateField checks dates for exit
// key 1, and ESC last because the loops run while exitKey < Esc.
const std::string ExitKeys = KeyList({KeyEnter, KeyF7, KeyEsc});
constexpr int Enter = 1;
constexpr int F7 = 2;
constexpr int Esc = 3;

std::string InputKeyBar() {
    return std::string(Tr("Eingabe mit { ENTER } bestätigen      Druck { F7 }      Vormenü { ESC }"_cp));
}

// The heads serve as a ruler and are not drawn themselves; the drawn text is headRow. A translated
// headRow therefore has to keep the column widths of the German heads, or its joints no longer
// meet those of the other rows.
struct TableLayout {
    int left;
    std::vector<std::string_view> heads;  // their widths make the columns
    std::string_view headRow;             // the heads between the table's lines, in the run's language
};

// Entry columns elsewhere in the file are fixed numbers that follow from these layouts. Kind 2 has
// its edge at 20 and three columns of 12, so the cells begin at 21, 34 and 47, and the
// ten-character fields stand one further in at 22, 35 and 48. Changing left or a width means
// moving them too.
TableLayout LayoutOf(int kind) {
    switch (kind) {
        case 1: return {26, {"   Datum    ", " Wochentag  "}, Tr("║   Datum    │ Wochentag  ║"_cp)};
        case 2:
            return {20,
                    {"  Datum 1   ", "  Datum 2   ", " Anzahl Tage"},
                    Tr("║  Datum 1   │  Datum 2   │ Anzahl Tage║"_cp)};
        case 3:
            return {20,
                    {"   Datum    ", " +/- Tage   ", " Neues Datum"},
                    Tr("║   Datum    │ +/- Tage   │ Neues Datum║"_cp)};
        default:
            return {3,
                    {"Anfangsdatum", "  Enddatum  ", "   Sa/So   ", " Feiertage ", "Arbeitstage", " Kal.-Tage "},
                    Tr("║Anfangsdatum│  Enddatum  │   Sa/So   │ Feiertage │Arbeitstage│ Kal.-Tage ║"_cp)};
    }
}

// One line of the table: outer corners or edges, a fill per column and the inner joints.
std::string TableRow(const std::vector<std::string_view>& heads, std::string_view left, std::string_view join,
                     std::string_view right, std::string_view fill) {
    // The width is counted in bytes, which fits heads of one byte per character. For kind 1 the
    // row is 1 + 12 + 1 + 12 + 1 = 27 characters, columns 26 to 52.
    std::string row(left);
    for (std::size_t i = 0; i < heads.size(); ++i) {
        if (i > 0) row += join;
        row += Repeated(fill, static_cast<int>(heads[i].size()));
    }
    row += right;
    return row;
}

// Centred over the table: an English title may be shorter than the German.
constexpr std::string_view Titles[6] = {"",
                                        // TRANSLATORS: width free (centred)
                                        TrNoop(" Wochentag zu einem bestimmten Datum "),
                                        // TRANSLATORS: width free (centred)
                                        TrNoop(" Anzahl Tage zwischen Daten "),
                                        // TRANSLATORS: width free (centred)
                                        TrNoop(" Neues Datum aus Datum +/- Anzahl Tage "),
                                        // TRANSLATORS: width free (centred)
                                        TrNoop(" Arbeitstage zu einem vorgegebenen Zeitraum "),
                                        // TRANSLATORS: width free (centred)
                                        TrNoop(" Anfangs- bzw. Enddatum aus Anzahl von Arbeitstagen ")};

// Results and normalised dates stand out in the result colour.
void WriteResult(const CalculationState& state, int column, std::string_view text) {
    // The role goes back to savedColorRole, not to the one active before the call, so
    // savedColorRole must be set before the first result is written.
    SetColorRole(ColorRole::Field);
    WriteAt(15, column, text);
    SetColorRole(state.savedColorRole);
}

std::string ThreeDigits(int value) { return PadLeft(std::to_string(value), 3); }

// A date field of the table: a date confirmed with ENTER is normalised and shown in its place.
int AskDate(const CalculationState& state, int column, std::string& text) {
    const int exitKey = EditDateField(15, column, text, ExitKeys, InputKeyBar());
    if (exitKey == Enter) {
        text = NormalizeDateInput(text);
        WriteResult(state, column, text);
    }
    return exitKey;
}

// A number field of the table; stores the text without trailing blanks and returns the exit key.
int EditNumber(int column, int width, int type, std::string& text) {
    const FieldResult field = EditField(15, column, width, text, type, "", ExitKeys);
    text = TrimRight(field.text);
    return field.exitKey;
}

// The row under the table of calculation 5, inside its printed area, for a short note.
constexpr int NoteRow = 17;

void ClearNoteRow() {
    if (settings.colorDisplay) WriteAt(NoteRow, 2, std::string(77, ' '));
    else ShadeRows(NoteRow, NoteRow);
}

void PrintTable(int kind) {
    switch (kind) {
        case 1: ScreenHardcopy(8, 22, 10, 35); break;
        case 2:
        case 3: ScreenHardcopy(8, 20, 10, 40); break;
        default: ScreenHardcopy(8, 3, 10, 75); break;
    }
}

// The holiday file is checked with the retry dialog, then read quietly.
void LoadHolidayFile(ShownYear& shown, YearTablePair& tables) {
    OfferMissingHolidayFile();  // before the file check, whose dialog it makes needless
    TryOpenFile(HolidayFileName, FileCheck::Read);
    ReadShownRules(shown);
    // The tables outlive a calculation in the state, so they are emptied once the rules are read;
    // otherwise days counted under earlier rules could be reused.
    EmptyYearTables(tables);
}

// The calculations leave the year they counted in last as the shown year.
void TakeLastFilledYear(ShownYear& shown, const YearTablePair& tables) {
    // A lastFilled of 0 means no year was counted, and the shown year then stays as it was.
    if (tables.lastFilled != 0) shown.year = tables.lastFilled;
}

}  // namespace

// Keys answer by their position in the list, digits giving 1 to 5 and ESC 6, and a click answers
// with the number stored in its area, so both end in the same result range.
int ChooseCalculation() {
    static constexpr std::array<std::string_view, 5> Texts = {
        TrNoop("Wochentag zu einem bestimmten Datum"), TrNoop("Anzahl Tage zwischen Daten"),
        TrNoop("Neues Datum aus Datum +/- Anzahl Tagen"), TrNoop("Anzahl Arbeitstage in einem Zeitraum"),
        TrNoop("Enddatum bzw. Anfangsdatum aus Anzahl von Arbeitstagen")};
    const ColorRole role = CurrentColorRole();
    ClearWorkArea();
    const bool colour = settings.colorDisplay;
    std::vector<ClickArea> areas;
    for (int i = 0; i < 5; ++i) {
        const int row = 8 + 2 * i;
        const std::string_view text = Tr(Texts[static_cast<std::size_t>(i)]);
        areas.push_back({row, 17, 23 + static_cast<int>(text.size()) - 1, i + 1});
        if (colour) SetColors(15, 4);
        else SetColors(0, 7);
        // The array has no terminating zero, so the view below needs its explicit length of 3.
        const char label[] = {' ', static_cast<char>('1' + i), ' '};
        WriteAt(row, 17, std::string_view(label, 3));
        if (colour) SetColors(14, 1);
        else SetColors(7, 0);
        WriteAt(row, 23, text);
    }
    SetColorRole(role);
    int clicked = 0;
    const int key = ChooseKeyOrClick(KeyList({'1', '2', '3', '4', '5', KeyEsc}), areas, clicked);
    return key == 0 ? clicked : key;
}

void DrawCalculationTable(int kind) {
    if (settings.colorDisplay) ClearWorkArea();
    else DrawBox(5, 2, 22, 78, FrameShade);
    // The clamp keeps the index inside Titles, whose entry 0 is an empty filler; LayoutOf takes
    // care of other kinds by its default.
    CenterText(9, Tr(Titles[std::clamp(kind, 1, 5)]));
    const KeepColorRole keepRole;
    SetColorRole(ColorRole::Table);
    const TableLayout layout = LayoutOf(kind);
    const auto& h = layout.heads;
    WriteAt(12, layout.left, TableRow(h, "╔"_cp, "╤"_cp, "╗"_cp, "═"_cp));
    WriteAt(13, layout.left, layout.headRow);
    WriteAt(14, layout.left, TableRow(h, "╠"_cp, "╪"_cp, "╣"_cp, "═"_cp));
    WriteAt(15, layout.left, TableRow(h, "║"_cp, "│"_cp, "║"_cp, " "));
    WriteAt(16, layout.left, TableRow(h, "╚"_cp, "╧"_cp, "╝"_cp, "═"_cp));
}

void CalculateWeekday(CalculationState& state) {
    DrawCalculationTable(1);
    // The exchange empties pickedDate while handing it over, so a later calculation of the same
    // visit starts with an empty first field.
    state.dateText1 = std::exchange(state.pickedDate, std::string());
    int exitKey = 0;
    while (exitKey < Esc) {
        exitKey = AskDate(state, 28, state.dateText1);
        if (exitKey == Enter) {
            // Padding to ten characters wipes a longer name left from before: Montag after
            // Donnerstag would otherwise leave four letters standing.
            WriteResult(state, 41, PadRight(Tr(WeekdayName(state.dateText1)), 10));
        } else if (exitKey == F7) {
            PrintTable(1);
        }
    }
}

void CalculateDaysBetween(CalculationState& state) {
    DrawCalculationTable(2);
    state.dateText1 = std::exchange(state.pickedDate, std::string());
    state.dateText2.clear();
    int exitKey = 0;
    while (exitKey < Esc) {
        exitKey = AskDate(state, 22, state.dateText1);
        if (exitKey == Enter) {
            // The second field overwrites exitKey, so the one F7 test below and the loop condition
            // cover both fields. After a result or a printout the entry resumes at the first date
            // with both texts kept.
            exitKey = AskDate(state, 35, state.dateText2);
            if (exitKey == Enter) {
                const int days = DaysBetween(state.dateText1, state.dateText2);
                WriteResult(state, 48, FormatDecimal(static_cast<float>(days), 10, 0, 3));
            }
        }
        if (exitKey == F7) PrintTable(2);
    }
}

void CalculateNewDate(CalculationState& state) {
    // Results are dates with a four-digit year; a count beyond them is refused, not cut.
    DrawCalculationTable(3);
    state.dateText1 = std::exchange(state.pickedDate, std::string());
    state.daysText.clear();
    int exitKey = 0;
    while (exitKey < Esc) {
        exitKey = AskDate(state, 22, state.dateText1);
        if (exitKey == Enter) {
            exitKey = EditNumber(35, 10, InputType::SignedDecimal, state.daysText);
            if (exitKey == Enter) {
                // Ten typed characters stay far inside the range of a double and a long long.
                const long long days = RoundHalfEven(NumericValue(state.daysText));
                // The sum is formed in long long because a typed count such as 9999999999 exceeds
                // an int, whose largest value is 2147483647.
                const long long target = static_cast<long long>(DayNumber(state.dateText1)) + days;
                if (target < FirstFourDigitDayNumber || target > LastFourDigitDayNumber) {
                    // An old result must not stay beside the refused count. The typed count itself
                    // is kept for correction, as daysText is rewritten further down.
                    WriteResult(state, 48, std::string(10, ' '));
                    RefuseInput(Tr("{ Eingabefehler }  Neues Datum nur von 01.01.0001 bis 31.12.9999"), InputKeyBar());
                    continue;
                }
                // Within the range a count has at most seven digits, which a float holds exactly.
                state.daysText = FormatDecimal(static_cast<float>(days), 10, 0, 4);
                // The range test above has bounded target, so it fits an int.
                const int number = static_cast<int>(target);
                WriteResult(state, 35, state.daysText);
                // Day number 0 is the one DateFromDayNumber leaves as no real date; the day
                // before 01.01.1901 is 31.12.1900 like every other day outside the range.
                const DateParts result = CivilFromDayNumber(number);
                WriteResult(state, 48, MakeDateText(result.day, result.month, result.year));
            }
        }
        if (exitKey == F7) PrintTable(3);
    }
}

// Pressing F7 in the first field prints the last results; once the start date is confirmed they
// are blanked, so F7 in the second field prints a table without them. Either way the entry begins
// again at the first date with the texts kept.
void CalculateWorkingDays(CalculationState& state, ShownYear& shown) {
    LoadHolidayFile(shown, state.tables);
    DrawCalculationTable(4);
    ShowHolidayFileNotice(shown.file);
    state.dateText1 = std::exchange(state.pickedDate, std::string());
    state.dateText2.clear();
    for (;;) {
        int exitKey = AskDate(state, 5, state.dateText1);
        if (exitKey == F7) {
            PrintTable(4);
            continue;
        }
        if (exitKey == Esc) break;
        // Counts of the previous period no longer belong to the start date just confirmed.
        for (int column : {34, 46, 58, 69}) WriteResult(state, column, "   ");
        exitKey = AskDate(state, 18, state.dateText2);
        if (exitKey == F7) {
            PrintTable(4);
            continue;
        }
        if (exitKey == Esc) break;

        const PeriodCount count = CountPeriod(state.dateText1, state.dateText2, state.tables, shown.Rules());
        // Placed before the rejection test, so shown.year follows the tables even for a refused
        // period.
        TakeLastFilledYear(shown, state.tables);
        if (count.rejected) {
            RefuseInput(Tr("{ Eingabefehler }"), InputKeyBar());
            continue;
        }
        WriteResult(state, 34, ThreeDigits(count.weekendDays));
        WriteResult(state, 46, ThreeDigits(count.holidays));
        WriteResult(state, 58, ThreeDigits(count.workingDays));
        WriteResult(state, 69, ThreeDigits(count.calendarDays));
    }
}

// Either end of the period can be given: choice 1 takes the start date and works out the end,
// choice 2 the reverse. Both texts live in the state, and the one worked out is stored there too,
// so a switch of choice passes the date found last to the field.
void CalculateFromWorkingDays(CalculationState& state, ShownYear& shown) {
    LoadHolidayFile(shown, state.tables);
    DrawCalculationTable(5);
    ShowHolidayFileNotice(shown.file);
    state.dateText1 = std::exchange(state.pickedDate, std::string());
    state.dateText2.clear();
    state.workDaysText.clear();
    const std::string choiceKeyBar(Tr("{ Berechnungsart wählen }      Druck { F7 }      Vormenü { ESC }"_cp));
    const auto showOption = [](int row, std::string_view label, std::string_view text) {
        SetColorRole(ColorRole::Accent);
        WriteAt(row, 26, label);
        SetColorRole(ColorRole::Normal);
        WriteAt(row, 30, text);
    };
    for (;;) {
        // Drawn again on each pass, which also ends the blinking of the label chosen before.
        showOption(18, " 1 ", Tr("Anfangsdatum vorgeben"));
        showOption(20, " 2 ", Tr("Enddatum vorgeben"));
        SetColorRole(state.savedColorRole);
        ShowKeyBar(choiceKeyBar);
        const int key = ChooseKeyCode(KeyList({'1', '2', KeyEsc, KeyF7}));
        if (key == KeyF7) {
            PrintTable(5);
            continue;
        }
        if (key == KeyEsc) break;
        const int choice = key == '1' ? 1 : 2;

        ShowKeyBar(InputKeyBar());
        WriteResult(state, 5, std::string(10, ' '));
        WriteResult(state, 18, std::string(10, ' '));
        for (int column : {34, 46, 58, 69}) WriteResult(state, column, "   ");
        // Takes away the note that a walk falling short of its count leaves on this row.
        ClearNoteRow();

        // The chosen option blinks while its date is asked.
        const int labelRow = choice == 1 ? 18 : 20;
        SetColors(0 + 16, 7);
        WriteAt(labelRow, 26, choice == 1 ? " 1 " : " 2 ");
        SetColorRole(state.savedColorRole);

        const int dateColumn = choice == 1 ? 5 : 18;
        std::string& dateText = choice == 1 ? state.dateText1 : state.dateText2;
        int exitKey = AskDate(state, dateColumn, dateText);
        if (exitKey == F7) {
            PrintTable(5);
            continue;
        }
        if (exitKey == Esc) break;

        state.workDaysText.clear();
        exitKey = EditNumber(58, 3, InputType::Decimal, state.workDaysText);
        if (exitKey == F7) {
            PrintTable(5);
            continue;
        }
        if (exitKey == Esc) break;
        // Input of 0 counts as 1, and three characters cannot exceed 999.
        const int requested = std::clamp(NumericInt(state.workDaysText), 1, 999);
        ShowKeyBar(Tr("{ Bitte warten }"));
        Backend().Refresh();
        WriteResult(state, 58, ThreeDigits(requested));

        const WorkingDayWalk walk = WalkWorkingDays(dateText, choice, requested, state.tables, shown.Rules());
        TakeLastFilledYear(shown, state.tables);
        std::string& other = choice == 1 ? state.dateText2 : state.dateText1;
        // Must come before the calendar days are worked out, which need both texts.
        other = walk.date;
        WriteResult(state, 58, ThreeDigits(walk.workingDays));
        WriteResult(state, choice == 1 ? 18 : 5, walk.date);
        WriteResult(state, 34, ThreeDigits(walk.weekendDays));
        WriteResult(state, 46, ThreeDigits(walk.holidays));
        // Both end days belong to the period, while the difference leaves one out: 01.03. to
        // 05.03. is a difference of 4 and 5 calendar days.
        WriteResult(state, 69, ThreeDigits(1 + DaysBetween(state.dateText1, state.dateText2)));
        if (walk.workingDays < requested) {
            // The window of two years (or the last year of the calendar) held fewer.
            SetColorRole(ColorRole::Field);
            // TRANSLATORS: width free (centred)
            const std::string_view upTo = Tr(" Nur %1 Arbeitstage bis %2 ");
            // TRANSLATORS: width free (centred)
            const std::string_view from = Tr(" Nur %1 Arbeitstage ab %2 ");
            const std::string_view note = choice == 1 ? upTo : from;
            CenterText(NoteRow, Fill(note, {std::to_string(walk.workingDays), walk.date}));
            SetColorRole(state.savedColorRole);
            Beep();
        }
    }
}

void RunDateCalculations(ShownYear& shown) {
    runState.helpContext = HelpPages::DateCalculations;
    ClearWorkArea();
    DrawHeader(Tr(" B E R E C H N E N "));
    CalculationState state;
    // Taken once, after the header is drawn; WriteResult and the option lines return to this role
    // for the whole visit.
    state.savedColorRole = CurrentColorRole();
    // A day clicked in the monthly calendar fills the first date field once.
    state.pickedDate = std::exchange(runState.pickedDate, std::string());
    for (;;) {
        ShowKeyBar(Tr("Hauptmenü { ESC }"_cp));
        state.calcChoice = ChooseCalculation();
        if (state.calcChoice == 6) break;
        // Calculation 5 begins with a choice instead of a field and brings its own key bar.
        ShowKeyBar(state.calcChoice == 5 ? std::string() : InputKeyBar());
        switch (state.calcChoice) {
            case 1: CalculateWeekday(state); break;
            case 2: CalculateDaysBetween(state); break;
            case 3: CalculateNewDate(state); break;
            case 4: CalculateWorkingDays(state, shown); break;
            case 5: CalculateFromWorkingDays(state, shown); break;
        }
        SetColorRole(state.savedColorRole);
    }
    SetColorRole(state.savedColorRole);
}

}  // namespace zelo
