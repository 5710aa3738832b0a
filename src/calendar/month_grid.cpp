#include "calendar/month_grid.h"

#include "base/cp437.h"
#include "base/settings.h"
#include "calendar/date_values.h"
#include "calendar/holidays.h"
#include "print/large_text.h"
#include "print/print_state.h"
#include "print/printer_codes.h"

namespace zelo {

namespace {

constexpr std::string_view kEmptyCell = "   ";

void AppendDayNumber(std::string& out, int day) {
    out += day < 10 ? ' ' : static_cast<char>('0' + day / 10);
    out += static_cast<char>('0' + day % 10);
}

// The shading pair a marked day is struck over on paper.
std::string PrintMarker(bool marking, int narrowGlyphs) {
    if (!marking) return "  ";
    if (printCharMode == 2) return std::string(settings.PrinterModel == 4 ? "░░"_cp : "▓▓"_cp);
    if (printCharMode == 1) {
        if (settings.PrinterGraphicFrames == 1) return RenderFrameLine("▓▓"_cp, narrowGlyphs);
        return PrinterCode(PrintFunction::BoldOn) + "__" + PrinterCode(PrintFunction::BoldOff);
    }
    return "  ";
}

int FirstDayOfMonth(int month, int year) {
    int day = 1;
    for (int m = 1; m < month; ++m) day += MonthLength(m, year);
    return day;
}

}  // namespace

void BuildMonthGrid(int month, GridRows& rows, int narrowGlyphs) {
    const int year = settings.SelectedYear;
    const int start = FirstDayOfMonth(month, year);
    const int length = MonthLength(month, year);
    const bool printing = printJobActive != 0;
    std::string holidayMarker, sundayMarker, boldOn, boldOff;
    if (printing) {
        holidayMarker = PrintMarker(settings.MarkHolidays == 1, narrowGlyphs);
        sundayMarker = PrintMarker(settings.MarkSundays == 1, narrowGlyphs);
        boldOn = PrinterCode(PrintFunction::BoldOn);
        boldOff = PrinterCode(PrintFunction::BoldOff);
    }

    for (std::size_t r = 1; r <= 6; ++r) rows[r].clear();
    if (length == 0) {  // no such month
        for (std::size_t r = 1; r <= 6; ++r) rows[r].assign(21, ' ');
        return;
    }
    std::size_t row = 1;
    int cells = 0;
    const int first = YearDayTable[static_cast<std::size_t>(start)];
    for (int c = 1; c < (first < 0 ? -first : first); ++c, ++cells) rows[row] += kEmptyCell;
    for (int day = 1; day <= length; ++day) {
        if (cells == 7) {
            ++row;
            cells = 0;
        }
        const int code = YearDayTable[static_cast<std::size_t>(start + day - 1)];
        std::string& text = rows[row];
        text += ' ';
        if (printing && (code < 0 || code == 7)) {
            text += code < 0 ? holidayMarker : sundayMarker;
            text += "\b\b";
            text += boldOn;
            AppendDayNumber(text, day);
            text += boldOff;
        } else if (!printing && ((code < 0 && settings.MarkHolidays == 1) || (code == 7 && settings.MarkSundays == 1))) {
            text += '{';
            AppendDayNumber(text, day);
            text += '}';
        } else {
            AppendDayNumber(text, day);
        }
        ++cells;
    }
    for (; cells < 7; ++cells) rows[row] += kEmptyCell;
    for (++row; row <= 6; ++row) rows[row].assign(21, ' ');
}

int GridRowWeek(int month, int row) {
    const int year = settings.SelectedYear;
    const int offset = WeekdayIndex(1, month, year);  // empty cells before the 1st
    const int firstCellDay = 7 * (row - 1) - offset + 1;
    if (row > 1 && firstCellDay > MonthLength(month, year)) return 0;
    const int week = CalendarWeek(1, month, year);
    if (month == 12 && row >= 5) return CalendarWeek(firstCellDay, 12, year);
    if (month == 1 && week > 50) return row == 1 ? week : row - 1;
    return week - 1 + row;
}

void BuildQuarterBlock(int quarter, int withWeeks, GridRows& rows) {
    for (std::size_t r = 1; r <= 6; ++r) rows[r].clear();
    GridRows month;
    for (int m = 3 * quarter - 2; m <= 3 * quarter; ++m) {
        BuildMonthGrid(m, month, withWeeks);
        const std::string_view separator = m == 3 * quarter - 2 ? "" : printJobActive != 0 ? "  " : " │"_cp;
        for (int r = 1; r <= 6; ++r) {
            std::string& text = rows[static_cast<std::size_t>(r)];
            text += separator;
            if (withWeeks == 1) {
                const int week = GridRowWeek(m, r);
                if (week == 0) {
                    text += "     ";
                } else {
                    text += ' ';
                    AppendDayNumber(text, week);
                    text += "  ";
                }
            }
            text += month[static_cast<std::size_t>(r)];
        }
    }
}

}  // namespace zelo
