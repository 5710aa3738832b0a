#include "calendar/month_grid.h"

#include "base/cp437.h"
#include "calendar/date_values.h"
#include "calendar/holidays.h"

namespace zelo {

namespace {

constexpr std::string_view EmptyCell = "   ";

void AppendDayNumber(std::string& out, int day) {
    out += day < 10 ? ' ' : static_cast<char>('0' + day / 10);
    out += static_cast<char>('0' + day % 10);
}

int FirstDayOfMonth(int month, int year) {
    int day = 1;
    for (int m = 1; m < month; ++m) day += MonthLength(m, year);
    return day;
}

}  // namespace

GridCellStyle ScreenCellStyle(bool markHolidays, bool markSundays) {
    GridCellStyle style;
    style.markHolidays = markHolidays;
    style.markSundays = markSundays;
    style.separator = " │"_cp;
    return style;
}

void BuildMonthGrid(const YearDays& days, int year, int month, const GridCellStyle& style, GridRows& rows) {
    const int start = FirstDayOfMonth(month, year);
    const int length = MonthLength(month, year);
    const bool printing = style.print;

    for (std::size_t r = 1; r <= 6; ++r) rows[r].clear();
    if (length == 0) {  // no such month
        for (std::size_t r = 1; r <= 6; ++r) rows[r].assign(21, ' ');
        return;
    }
    std::size_t row = 1;
    int cells = 0;
    const int first = days[static_cast<std::size_t>(start)];
    for (int c = 1; c < (first < 0 ? -first : first); ++c, ++cells) rows[row] += EmptyCell;
    for (int day = 1; day <= length; ++day) {
        if (cells == 7) {
            ++row;
            cells = 0;
        }
        const int code = days[static_cast<std::size_t>(start + day - 1)];
        std::string& text = rows[row];
        text += ' ';
        if (printing && (code < 0 || code == 7)) {
            text += code < 0 ? style.holidayMarker : style.sundayMarker;
            text += "\b\b";
            text += style.boldOn;
            AppendDayNumber(text, day);
            text += style.boldOff;
        } else if (!printing && ((code < 0 && style.markHolidays) || (code == 7 && style.markSundays))) {
            text += '{';
            AppendDayNumber(text, day);
            text += '}';
        } else {
            AppendDayNumber(text, day);
        }
        ++cells;
    }
    for (; cells < 7; ++cells) rows[row] += EmptyCell;
    for (++row; row <= 6; ++row) rows[row].assign(21, ' ');
}

int GridRowWeek(int year, int month, int row) {
    const int offset = WeekdayIndex(1, month, year);  // empty cells before the 1st
    const int firstCellDay = 7 * (row - 1) - offset + 1;
    if (row > 1 && firstCellDay > MonthLength(month, year)) return 0;
    const int week = CalendarWeek(1, month, year);
    if (month == 12 && row >= 5) return CalendarWeek(firstCellDay, 12, year);
    if (month == 1 && week > 50) return row == 1 ? week : row - 1;
    return week - 1 + row;
}

void BuildQuarterBlock(const YearDays& days, int year, int quarter, int withWeeks, const GridCellStyle& style,
                       GridRows& rows) {
    for (std::size_t r = 1; r <= 6; ++r) rows[r].clear();
    GridRows month;
    for (int m = 3 * quarter - 2; m <= 3 * quarter; ++m) {
        BuildMonthGrid(days, year, m, style, month);
        const std::string_view separator =
            m == 3 * quarter - 2 ? std::string_view() : std::string_view(style.separator);
        for (int r = 1; r <= 6; ++r) {
            std::string& text = rows[static_cast<std::size_t>(r)];
            text += separator;
            if (withWeeks == 1) {
                const int week = GridRowWeek(year, m, r);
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
