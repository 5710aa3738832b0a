/*
 * Passes the selected year and its day table to the grid builders, together with a cell style. The
 * style is made anew on each call, so the same call follows the current settings and
 * printJobActive.
 */
#include "print/printouts/print_grid.h"

#include "base/cp437.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "print/large_text.h"
#include "print/print_state.h"
#include "print/printer_codes.h"

namespace zelo {

namespace {

// The shading pair a marked day is struck over on paper.
std::string PrintMarker(bool marking, int narrowGlyphs) {
    // An unmarked day gets two blanks, as wide as the two-character markers, so the columns stay
    // aligned.
    if (!marking) return "  ";
    if (printCharMode == 2) return std::string(settings.printerModel == 4 ? "░░"_cp : "▓▓"_cp);
    if (printCharMode == 1) {
        if (settings.printerGraphicFrames == 1) return RenderFrameLine("▓▓"_cp, narrowGlyphs);
        return PrinterCode(PrintFunction::BoldOn) + "__" + PrinterCode(PrintFunction::BoldOff);
    }
    return "  ";
}

}  // namespace

GridCellStyle CurrentCellStyle(int narrowGlyphs) {
    // Without a running print job narrowGlyphs has no effect.
    if (!printJobActive) return ScreenCellStyle();
    GridCellStyle style;
    style.print = true;
    style.holidayMarker = PrintMarker(settings.markHolidays, narrowGlyphs);
    style.sundayMarker = PrintMarker(settings.markSundays, narrowGlyphs);
    style.boldOn = PrinterCode(PrintFunction::BoldOn);
    style.boldOff = PrinterCode(PrintFunction::BoldOff);
    style.separator = "  ";
    return style;
}

void BuildMonthGrid(int month, GridRows& rows, int narrowGlyphs) {
    BuildMonthGrid(yearDayTable, runState.selectedYear, month, CurrentCellStyle(narrowGlyphs), rows);
}

void BuildQuarterBlock(int quarter, int withWeeks, GridRows& rows) {
    // withWeeks also serves as narrowGlyphs, so a block with the week column uses the narrow
    // markers.
    BuildQuarterBlock(yearDayTable, runState.selectedYear, quarter, withWeeks, CurrentCellStyle(withWeeks), rows);
}

}  // namespace zelo
