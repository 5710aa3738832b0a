// The calendar printouts: one month as two columns of days with large day numbers and the
// user's notes, and one year as four quarter bands inside a frame with the holiday list.
// Both adapt to the selected printer: large lettering from the font files, frames as
// bit-image graphics or characters or ASCII substitutes.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zelo {

// The month of year on one page. The holiday state (SelectedYear = year, day table, holiday
// list) is the caller's; the screen is the caller's to redraw afterwards.
void PrintMonthCalendar(std::string_view monthName, int month, int year);

// The selected year (SelectedYear, its day table and holiday list built by the caller) on
// one page; withWeeks 1 adds the calendar-week column. Rows 23-25 of the screen are restored.
void PrintYearCalendar(int withWeeks);

// Month notes file: the month right-aligned in two characters (a blank before 1-9), the
// year, ".DAT". Where the blank is not wanted the name with a zero is looked up as well.
std::string MonthNotesFileName(int month, int year);
std::string MonthNotesFileNameWithZero(int month, int year);

// The notes of a month: the title of the question, the heading and three note lines per day.
struct MonthNotes {
    std::string title;
    std::string heading;
    std::array<std::array<std::string, 3>, 32> days{};  // days[1..31]
};
// Line 1 the title, line 2 the heading (trailing blanks removed), then at most 31 day lines:
// two characters day number, then the text of that day.
MonthNotes ParseMonthNotes(std::string_view fileBytes);
// A day's text as three note lines: split at backslashes, or in pieces of 39 characters.
std::array<std::string, 3> SplitNoteText(std::string_view text);

}  // namespace zelo
