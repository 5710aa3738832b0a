/*
 * Chooses colours for the calendar screens by the kind of display, prints text with highlighted
 * parts, and sets off today's date in a month grid. UseColor reads settings.colorDisplay at each
 * call. MarkToday recolours characters that already stand on the screen, so the grid has to be
 * written before it runs.
 */
#include "views/view_colors.h"

#include "base/clock.h"
#include "base/settings.h"
#include "calendar/date_values.h"
#include "calendar/holidays.h"
#include "ui/colors.h"
#include "ui/video.h"

#include <cstdint>
#include <cstdlib>

namespace zelo {

void UseColor(const ViewColor& c) {
    const ColorPair& pair = settings.colorDisplay ? c.color : c.mono;
    SetColors(pair.fg, pair.bg);
}

void WriteBracedAt(int row, int column, std::string_view text, const ViewColor& normal, const ViewColor& highlight) {
    UseColor(normal);
    Video().Locate(row, column);
    std::size_t start = 0;
    // Runs one step past the end, so that the text after the last brace is printed too.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '{' || text[i] == '}') {
            Video().Print(text.substr(start, i - start));
            if (i < text.size()) UseColor(text[i] == '{' ? highlight : normal);
            start = i + 1;
        }
    }
    UseColor(normal);
}

void MarkToday(const YearHolidays& shown, int month, int year, int firstRow, int firstColumn) {
    const CivilDate today = Today();
    if (today.month != month || today.year != year || shown.year != year) return;
    const int first = DayOfYear(1, month, year);
    // The code is the weekday, 1 for Monday to 7 for Sunday, negative on a holiday.
    const int code = shown.days[static_cast<std::size_t>(first + today.day - 1)];
    const bool highlighted = (code < 0 && settings.markHolidays) || (code == 7 && settings.markSundays);
    ColorPair mark{15, highlighted ? 4 : 1};
    if (!settings.colorDisplay) {
        // Foreground 1 underlines only on a monochrome adapter; on a colour one it is blue.
        mark = settings.videoAdapter == 2 ? ColorPair{9, highlighted ? 7 : 0} : ColorPair{15, 0};
    }
    // Counts the empty cells before the 1st: with the 1st on a Wednesday (3), the 15th is cell 16,
    // two rows down and seven columns right.
    const int cell = std::abs(shown.days[static_cast<std::size_t>(first)]) - 1 + today.day - 1;
    const int row = firstRow + cell / 7;
    const int column = firstColumn + cell % 7 * 3 + 1;
    const auto attribute = static_cast<std::uint8_t>(mark.fg | mark.bg << 4);
    for (int c = column; c <= column + 1; ++c) Video().PutCell(row, c, Video().CharAt(row, c), attribute);
}

}  // namespace zelo
