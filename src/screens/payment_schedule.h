// The payment schedule: the due dates of one year from the due-date file, shown by month,
// quarter, year or as the next payments from today, filtered by payment kind, paged by ten
// lines, and printed with a total.
#pragma once

#include <string>

#include "calc/due_dates.h"
#include "ui/shown_year.h"

namespace zelo {

// The screen until ESC (or a file error); shown.year keeps the last shown year, and in pay-day
// mode shown holds the holiday rules while the screen is open.
void RunPaymentSchedule(ShownYear& shown);

// Clears the work area and draws the header and the table frame.
void DrawScheduleFrame();

// What the screen shows, in the shown year (ShownYear::year).
struct ScheduleView {
    int viewMode = 0;  // 0 next payments, 1 month, 2 quarter, 3 year
    int shownMonth = 1;
    int shownQuarter = 1;
    int thisYear = 0;
    std::string kindFilter;  // "" all kinds, else a code right-aligned in 3
    bool payDays = false;    // F8: the lines on the days they are really paid
};

// The title of the view on screen (without the filter).
std::string ScheduleTitle(const ScheduleView& view, int year);
// Shows the view from the schedule's lists, pausing after every ten lines unless printing;
// with print the shown lines also go to the printer with page heads and the total. A year out
// of the schedule's range becomes this year.
void ShowScheduleView(ScheduleView& view, int& year, const DueDateSchedule& schedule, bool print);

}  // namespace zelo
