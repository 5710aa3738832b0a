// Week rows of a month and of a quarter, built from a year's day table in the cell style
// the caller gives, shared by the calendar views (braces around a highlighted day: they
// switch to the highlight colour and take no column) and the calendar printouts (printer
// marks struck over by the bold day number).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calendar/holidays.h"

namespace zelo {

// rows[1..6]; entry 0 is unused.
using GridRows = std::array<std::string, 7>;

struct GridCellStyle {
    bool markHolidays = true;  // days off stand out
    bool markSundays = true;   // Sundays that are no day off stand out
    // On paper: the marker of a day off or a Sunday (two columns, or the bytes that print
    // them), then two backspaces and the number between boldOn and boldOff.
    bool print = false;
    std::string holidayMarker;
    std::string sundayMarker;
    std::string boldOn;
    std::string boldOff;
    std::string separator;  // between the months of a quarter
};

// The screen's style: braces as the settings MarkHolidays and MarkSundays ask, " │" between
// months.
GridCellStyle ScreenCellStyle(bool markHolidays, bool markSundays);

// Six rows of seven three-column cells, Monday first; a month ending in row 5 gets a row 6
// of 21 blanks. days is the day table of year.
void BuildMonthGrid(const YearDays& days, int year, int month, const GridCellStyle& style, GridRows& rows);

// Calendar week shown before grid row 1..6 of a month, 0 where the row gets none (rows whose
// first cell holds no day). January rows after a week 52/53 count on from 1; December rows
// 5 and 6 take the week of their Monday.
int GridRowWeek(int year, int month, int row);

// The three months of quarter 1..4 side by side, style.separator between them; withWeeks
// puts a five-column week number before each month's row.
void BuildQuarterBlock(const YearDays& days, int year, int quarter, int withWeeks, const GridCellStyle& style,
                       GridRows& rows);

}  // namespace zelo
