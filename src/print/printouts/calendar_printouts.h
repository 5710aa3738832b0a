// The calendar printouts: one month as two columns of days with large day numbers and the
// user's notes, and one year as four quarter bands inside a frame with the holiday list.
// Both adapt to the selected printer: large lettering from the font files, frames as
// bit-image graphics or characters or ASCII substitutes.
#pragma once

#include <string_view>

#include "calendar/holidays.h"

namespace zelo {

// A month of the shown year (its holiday list names the days) on one page; the screen is
// the caller's to redraw afterwards.
void PrintMonthCalendar(const YearHolidays& shown, std::string_view monthName, int month);

// The shown year (its day table and holiday list) on one page; withWeeks 1 adds the
// calendar-week column. Rows 23-25 of the screen are restored.
void PrintYearCalendar(const YearHolidays& shown, int withWeeks);

}  // namespace zelo
