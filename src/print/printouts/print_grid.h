// The month grid and quarter block of a built year in the style of the moment: printer
// marks while a printout runs (printJobActive), the screen's braces otherwise.
#pragma once

#include "calendar/month_grid.h"

namespace zelo {

// narrowGlyphs selects the narrow bit-image marker of elite printouts.
GridCellStyle CurrentCellStyle(int narrowGlyphs = 0);

void BuildMonthGrid(const YearHolidays& shown, int month, GridRows& rows, int narrowGlyphs = 0);
void BuildQuarterBlock(const YearHolidays& shown, int quarter, int withWeeks, GridRows& rows);

}  // namespace zelo
