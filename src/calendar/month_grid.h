// Week rows of a month and of a quarter, built from YearDayTable of settings.SelectedYear,
// shared by the calendar views and the calendar printouts. On screen a highlighted day
// stands in braces ("{" and "}" switch to the highlight colour and take no column); while a
// printout runs (printJobActive) Sundays and days off carry printer marks instead.
#pragma once

#include <array>
#include <string>

namespace zelo {

// rows[1..6]; entry 0 is unused.
using GridRows = std::array<std::string, 7>;

// Six rows of seven three-column cells, Monday first; a month ending in row 5 gets a row 6
// of 21 blanks. narrowGlyphs selects the narrow bit-image marker of elite printouts.
void BuildMonthGrid(int month, GridRows& rows, int narrowGlyphs = 0);

// Calendar week shown before grid row 1..6 of a month, 0 where the row gets none (rows whose
// first cell holds no day). January rows after a week 52/53 count on from 1; December rows
// 5 and 6 take the week of their Monday.
int GridRowWeek(int month, int row);

// The three months of quarter 1..4 side by side, separated by " │" on screen and two blanks
// in a printout; withWeeks puts a five-column week number before each month's row.
void BuildQuarterBlock(int quarter, int withWeeks, GridRows& rows);

}  // namespace zelo
