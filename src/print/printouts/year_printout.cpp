/*
 * Prints a year as four quarter bands of three months, followed by the holiday list in three
 * columns. The frame strings are built once for the chosen width and then sent either as bit-image
 * rows or as plain characters. Text gets into the frame by overprinting: the empty frame row goes
 * out first, a CR returns the carriage, and the text is printed on the same paper line. Line
 * spacing and pitch are printer state that carries over from line to line, so the order of the
 * codes matters.
 */
#include <algorithm>

#include "base/numbers.h"
#include "base/settings.h"
#include "base/translation.h"
#include "calendar/date_values.h"
#include "calendar/holidays.h"
#include "print/large_text.h"
#include "print/print_output.h"
#include "print/printer_codes.h"
#include "print/printouts/calendar_printouts.h"
#include "print/printouts/print_grid.h"
#include "print/printouts/printout_lines.h"
#include "ui/toolkit.h"

namespace zelo {

using printout::CR;

namespace {

// Negative counts become 0, as for a month name wider than its column.
std::string Blanks(int count) { return std::string(static_cast<std::size_t>(std::max(0, count)), ' '); }

// The frame strings of the year; all empty but the month band in the text layout.
struct YearFrames {
    std::string top, quarterSeparator, headingSeparator, calendarBottom, emptyHolidayRow, pageBottom, monthBand,
        emptyDayRow;
};

// cellWidth is the width of one month between two frame lines, headingWidth that of the weekday
// heading, which is one less with the German text.
YearFrames MakeFrames(bool frameLayout, int withWeeks, int headingWidth, int cellWidth) {
    YearFrames f;
    if (!frameLayout) {
        // The gap between the dashes leaves room for the month name, which is printed over this
        // band.
        const std::string p = " ----            ---- ";
        f.monthBand = " " + p + " " + p + " " + p;
        return f;
    }
    const std::string d = Repeated("═"_cp, cellWidth);
    // Joins three month cells with two joints and two borders, 3 * cellWidth + 4 characters: 70
    // without the week column, 85 with it.
    auto across = [](std::string_view left, const std::string& piece, std::string_view joint, std::string_view right) {
        const std::string j(joint);
        return std::string(left) + piece + j + piece + j + piece + std::string(right);
    };
    f.top = across("╔"_cp, d, "╦"_cp, "╗"_cp);
    f.quarterSeparator = across("╠"_cp, d, "╬"_cp, "╣"_cp);
    // The week column takes four characters and its line, so 5 + 22 = 27 matches cellWidth.
    const std::string s = (withWeeks == 1 ? std::string("────┼"_cp) : std::string()) + Repeated("─"_cp, 22);
    f.headingSeparator = across("╟"_cp, s, "╫"_cp, "╢"_cp);
    f.calendarBottom = across("╠"_cp, d, "╩"_cp, "╣"_cp);
    // With the German heading of 21 characters this is 22 * 3 + 2 = 68 blanks, the inner width of
    // pageBottom. A translated heading of another length would move the right border.
    f.emptyHolidayRow = std::string("║"_cp) + Blanks((headingWidth + 1) * 3 + 2) + std::string("║"_cp);
    f.pageBottom = std::string("╚"_cp) + Repeated("═"_cp, 3 * cellWidth + 2) + std::string("╝"_cp);
    const std::string b = Repeated(settings.printerModel == 4 ? "░"_cp : "▒"_cp, cellWidth);
    f.monthBand = across("║"_cp, b, "║"_cp, "║"_cp);
    const std::string v = withWeeks == 1 ? std::string("    │"_cp) : std::string();
    f.emptyDayRow = across("║"_cp, v + Blanks(22), "║"_cp, "║"_cp);
    return f;
}

// One entry is a date of 6, a blank and a name of 18 characters. Positions past the end of the
// list give an empty text, which the last rows rely on. The last column is cut to 18 but not
// padded, since nothing follows it.
std::string HolidayColumn(const HolidayListTable& holidays, int index, bool last) {
    if (index > holidays.count || index > MaxHolidayRules) return "";
    const Holiday& h = holidays.entries[static_cast<std::size_t>(index)];
    const std::string name = last ? h.holidayName.substr(0, 18) : PadRight(h.holidayName, 18);
    return PadRight(ShownHolidayDateText(h.holidayDateText), 6) + " " + name;
}

}  // namespace

void PrintYearCalendar(const YearHolidays& shown, int withWeeks) {
    // Taken before the key strip and the wait message are drawn over these rows; both ways out of
    // the function put them back.
    const std::string savedRows = SaveScreenRect(23, 1, 25, 80);
    const PrintJobScope job;
    NamePrintJob(Fill(Tr("Jahreskalender %1"), {std::to_string(shown.year)}));
    if (PrintStart() > 0) {
        RestoreScreenRect(23, 1, 25, 80, savedRows);
        return;
    }
    DrawKeyStrip();
    ShowKeyBar(Tr("{ Bitte warten - Druckausgabe läuft }"_cp));
    printout::Lines lines;
    printout::PageStart(lines);

    const int year = shown.year;
    const bool graphic = settings.printerGraphicFrames == 1;
    const bool frameLayout = settings.printerCharset == 1 || graphic;
    // The week column needs the frame, so the plain text layout drops it. After the next line
    // withWeeks is exactly 0 or 1 and can also be passed on as the switch for narrow glyphs.
    if (!frameLayout) withWeeks = 0;
    withWeeks = withWeeks == 1 ? 1 : 0;
    std::string heading(Tr(" Mo Di Mi Do Fr Sa So"));
    if (withWeeks == 1) heading = std::string(Tr("KaWo ")) + heading;
    const int w = static_cast<int>(heading.size());
    const int cellWidth = withWeeks == 1 ? 27 : 22;
    const YearFrames f = MakeFrames(frameLayout, withWeeks, w, cellWidth);
    const std::string margin = Blanks(withWeeks == 1 ? 7 : 6);

    bool largeTitle = false;
    if (settings.largeLetteringPossible) {
        LargeTextStrips strips;
        const int status = RenderLargeText(printout::FontFileName(1), std::to_string(year), strips, {.stretch = 3});
        if (status > 0) {
            // A font fault here stops the whole printout: the status holds back all later lines
            // and the quarter loop is not entered.
            lines.status = status;
        } else {
            largeTitle = true;
            const int bytesPerColumn = printout::BytesPerColumn();
            for (const std::string& strip : strips) {
                const int columns = static_cast<int>(strip.size()) / bytesPerColumn;
                // The title goes out before the pitch is changed, so its width is counted in pica
                // characters. The frame is 70 wide in pica; with weeks it has 85 elite characters,
                // and 85 * 10 / 12 is about 71.
                lines.RawLine(margin + Blanks(RoundToInt(((withWeeks == 1 ? 71 : 70) - columns / 12.0) / 2)) +
                              GraphicHeader(columns) + strip);
            }
        }
    } else {
        lines.Line(Blanks(39) + std::to_string(year));
        lines.Line("");
    }
    const std::string pitch = PrinterCode(withWeeks == 1 ? PrintFunction::Elite : PrintFunction::Pica);
    const std::string elite = PrinterCode(PrintFunction::Elite);
    // The line spacing is set back only after a large title; the text title has not changed it.
    lines.Line((largeTitle ? PrinterCode(PrintFunction::LineSpacingSixthInch) : std::string()) + pitch);

    const std::string boldOn = PrinterCode(PrintFunction::BoldOn), boldOff = PrinterCode(PrintFunction::BoldOff);
    const std::string doubleOn = PrinterCode(PrintFunction::DoubleStrikeOn),
                      doubleOff = PrinterCode(PrintFunction::DoubleStrikeOff);
    // Each frame row starts with its own spacing code, so full rows and the thin connector rows
    // can follow one another in any order.
    auto full = [&](const std::string& s) {
        return PrinterCode(PrintFunction::LineSpacingNinthInch) + RenderFrameLine(s, withWeeks);
    };
    auto connector = [&](const std::string& s) {
        return PrinterCode(PrintFunction::LineSpacing36thInch) + RenderFrameConnector(s, withWeeks);
    };
    const std::string spacer = PrinterCode(PrintFunction::LineSpacing36thInch) + " ";
    auto rawLine = [&](const std::string& bytes) { lines.RawLine(margin + bytes); };

    const int centre = w / 2;
    for (int q = 1; q <= 4 && lines.Ok(); ++q) {
        std::string monthLine;
        // Quarter 2 covers months 4 to 6.
        for (int m = 3 * q - 2; m <= 3 * q; ++m) {
            const std::string_view name = ShownMonthName(m);
            const double half = static_cast<double>(name.size()) / 2;
            if (m > 3 * q - 2) monthLine += "  ";
            // Pads the name to the heading width so the months stay in line. With w = 21 and
            // centre = 10, "August" gets 8 blanks before and 7 after, 21 in all. The two blanks
            // between months make 23, one cell of 22 plus its joint.
            monthLine +=
                Blanks(RoundToInt(centre - half + 1)) + std::string(name) + Blanks(RoundToInt(w - centre - half - 1));
        }
        GridRows rows;
        BuildQuarterBlock(shown, q, withWeeks, rows);
        if (graphic) {
            // The first quarter opens the frame; the later ones continue the side lines of the
            // quarter above and then separate from it.
            if (q == 1) {
                lines.RawLine(spacer);
                rawLine(full(f.top));
                rawLine(connector(f.emptyDayRow));
            } else {
                rawLine(connector(f.emptyDayRow));
                rawLine(full(f.quarterSeparator));
                rawLine(connector(f.emptyDayRow));
            }
            rawLine(connector(f.monthBand));
            // Raw ends with a CR instead of a line feed, so the month names on the next line are
            // printed over the shaded band.
            lines.Raw(margin + full(f.monthBand) + CR);
            lines.Line(margin + " " + doubleOn + boldOn + monthLine + boldOff + doubleOff);
            rawLine(connector(f.monthBand));
            rawLine(connector(f.emptyDayRow));
            rawLine(full(f.quarterSeparator));
            rawLine(connector(f.emptyDayRow));
            rawLine(connector(f.emptyDayRow));
            lines.Raw(margin + full(f.emptyDayRow) + CR);
            lines.Line(margin + " " + boldOn + heading + "  " + heading + "  " + heading + boldOff);
            rawLine(connector(f.emptyDayRow));
            rawLine(connector(f.emptyDayRow));
            rawLine(full(f.headingSeparator));
            rawLine(connector(f.emptyDayRow));
            // Six rows are needed because a month of 31 days that starts on a Sunday touches six
            // weeks. The spacings of the three lines add up to 1/36 + 1/9 + 1/36 = 1/6 inch, one
            // normal text line.
            for (int r = 1; r <= 6; ++r) {
                rawLine(connector(f.emptyDayRow));
                lines.RawLine(margin + full(f.emptyDayRow) + CR + margin + " " + rows[static_cast<std::size_t>(r)]);
                rawLine(connector(f.emptyDayRow));
            }
        } else {
            // Without a frame these strings are empty apart from the month band, but the lines are
            // still sent and keep the vertical layout.
            lines.Line(margin + (q == 1 ? f.top : f.quarterSeparator));
            lines.Line(margin + f.monthBand + CR + margin + " " + boldOn + monthLine + boldOff);
            lines.Line(margin + f.quarterSeparator);
            lines.Line(margin + f.emptyDayRow + CR + margin + " " + doubleOn + heading + "  " + heading + "  " +
                       heading + doubleOff);
            lines.Line(margin + f.headingSeparator);
            for (int r = 1; r <= 6; ++r)
                lines.Line(margin + f.emptyDayRow + CR + margin + " " + rows[static_cast<std::size_t>(r)]);
        }
    }

    if (graphic) {
        rawLine(connector(f.emptyDayRow));
        rawLine(full(f.calendarBottom));
        rawLine(connector(f.emptyHolidayRow));
        rawLine(connector(f.emptyHolidayRow));
        rawLine(full(f.emptyHolidayRow));
        rawLine(connector(f.emptyHolidayRow));
    } else {
        lines.Line(margin + f.calendarBottom);
        lines.Line(margin + f.emptyHolidayRow);
    }

    const int count = std::clamp(shown.holidays.count, 0, MaxHolidayRules);
    // A third of the list, rounded up, so that it reads down the columns. 13 holidays give 5 rows:
    // 1 to 5, 6 to 10 and 11 to 13, with the last two places empty.
    const int holidayRows = (count + 2) / 3;
    for (int r = 1; r <= holidayRows && lines.Ok(); ++r) {
        const std::string text = HolidayColumn(shown.holidays, r, false) + "  " +
                                 HolidayColumn(shown.holidays, holidayRows + r, false) + "  " +
                                 HolidayColumn(shown.holidays, 2 * holidayRows + r, true);
        if (graphic) {
            rawLine(connector(f.emptyHolidayRow));
            // The frame row is drawn in the page's pitch first; elite is switched on afterwards
            // for the text alone.
            lines.Raw(margin + full(f.emptyHolidayRow) + elite + CR);
            lines.Line(margin + "   " + text);
            // The pitch comes before the margin, otherwise the margin would be printed in elite
            // and the side lines of a pica page would shift.
            lines.RawLine(pitch + margin + connector(f.emptyHolidayRow));
        } else {
            // Here the margin and the three blanks are still in the page's pitch. It is restored
            // at the end of the same line, ready for the next margin.
            lines.Line(margin + f.emptyHolidayRow + CR + margin + "   " + elite + text + pitch + CR);
        }
    }

    if (graphic) {
        rawLine(connector(f.emptyHolidayRow));
        rawLine(full(f.emptyHolidayRow));
        rawLine(connector(f.emptyHolidayRow));
        rawLine(connector(f.emptyHolidayRow));
        rawLine(full(f.pageBottom));
        // The frame rows leave a narrow line spacing behind, so the normal sixth of an inch is set
        // again before the page is ended.
        lines.Raw(spacer + PrinterCode(PrintFunction::LineSpacingSixthInch));
    } else {
        lines.Line(margin + f.emptyHolidayRow);
        lines.Line(margin + f.pageBottom);
    }
    // Also reached after a fault, since a failed line only holds back the later ones and does not
    // leave the function.
    EndPrintout();
    RestoreScreenRect(23, 1, 25, 80, savedRows);
}

}  // namespace zelo
