/*
 * Picks the marks for holidays and Sundays and passes them to the grid builders that take a
 * finished style. The choice is made anew on each call from printJobActive, so a grid built before
 * the job begins carries the screen's marks.
 */
#include "print/printouts/print_grid.h"

#include "base/cp437.h"
#include "base/settings.h"
#include "print/large_text.h"
#include "print/print_state.h"
#include "print/printer_codes.h"

namespace zelo {

namespace {

// The shading pair a marked day is struck over on paper.
std::string PrintMarker(bool marking, int narrowGlyphs) {
    // Two blanks stand in for a marker that is switched off.
    if (!marking) return "  ";
    if (printCharMode == 2) return std::string(settings.printerModel == 4 ? "░░"_cp : "▓▓"_cp);
    if (printCharMode == 1) {
        if (settings.printerGraphicFrames == 1) return RenderFrameLine("▓▓"_cp, narrowGlyphs);
        // Without bit-image frames the mark is a pair of bold underscores.
        return PrinterCode(PrintFunction::BoldOn) + "__" + PrinterCode(PrintFunction::BoldOff);
    }
    return "  ";
}

}  // namespace

GridCellStyle CurrentCellStyle(int narrowGlyphs) {
    if (!printJobActive) return ScreenCellStyle(settings.markHolidays, settings.markSundays);
    GridCellStyle style;
    style.print = true;
    style.holidayMarker = PrintMarker(settings.markHolidays, narrowGlyphs);
    style.sundayMarker = PrintMarker(settings.markSundays, narrowGlyphs);
    style.boldOn = PrinterCode(PrintFunction::BoldOn);
    style.boldOff = PrinterCode(PrintFunction::BoldOff);
    style.separator = "  ";
    return style;
}

void BuildMonthGrid(const YearHolidays& shown, int month, GridRows& rows, int narrowGlyphs) {
    BuildMonthGrid(shown.days, shown.year, month, CurrentCellStyle(narrowGlyphs), rows);
}

void BuildQuarterBlock(const YearHolidays& shown, int quarter, int withWeeks, GridRows& rows) {
    // withWeeks also serves as narrowGlyphs, because the year printout switches to elite when it
    // shows the week column.
    BuildQuarterBlock(shown.days, shown.year, quarter, withWeeks, CurrentCellStyle(withWeeks), rows);
}

}  // namespace zelo
