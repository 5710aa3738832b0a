// Colours of the calendar screens, which name text-mode colours rather than roles: one pair
// for colour displays and one for monochrome displays.
#pragma once

#include <string_view>

#include "calendar/holidays.h"

namespace zelo {

struct ColorPair {
    int fg;
    int bg;
};

struct ViewColor {
    ColorPair color;
    ColorPair mono;
};

// Sets the pair that fits settings.colorDisplay.
void UseColor(const ViewColor& c);

// Writes text from (row, column): "{" switches to the highlight colours, "}" back; the braces
// take no column.
void WriteBracedAt(int row, int column, std::string_view text, const ViewColor& normal, const ViewColor& highlight);

// Marks today's day in a month grid written from (firstRow, firstColumn) by the month-grid
// routine, when the grid shows today: its two digits white on blue, or white on red where the
// day is highlighted (a Sunday, a holiday); bright and underlined on a monochrome display,
// inverse too where highlighted. shown is the grid's year, built.
void MarkToday(const YearHolidays& shown, int month, int year, int firstRow, int firstColumn);

}  // namespace zelo
