// The calendar printouts: one month as two columns of days with large day numbers and the
// user's notes, and one year as four quarter bands inside a frame with the holiday list.
// Both adapt to the selected printer: large lettering from the font files, frames as
// bit-image graphics or characters or ASCII substitutes.
#pragma once

#include <string_view>

namespace zelo {

// The month of year on one page. The holiday state (SelectedYear = year, day table, holiday
// list) is the caller's; the screen is the caller's to redraw afterwards.
void PrintMonthCalendar(std::string_view monthName, int month, int year);

// The selected year (SelectedYear, its day table and holiday list built by the caller) on
// one page; withWeeks 1 adds the calendar-week column. Rows 23-25 of the screen are restored.
void PrintYearCalendar(int withWeeks);

}  // namespace zelo
