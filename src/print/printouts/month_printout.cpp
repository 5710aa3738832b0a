/*
 * Prints one month as rows that pair day i with day half + i. Weekdays and holiday labels are
 * worked out first and the notes question is asked before the print job opens; title, day rows and
 * rules then go out through one printout::Lines. Its status is the shared stop signal: a failed
 * line or a font that cannot be rendered for a day number ends the day loop, and control still
 * reaches EndPrintout. The two halves of a row share a paper line by returning the carriage with
 * CR and indenting again from the left edge.
 */
#include <algorithm>

#include "base/cp437.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/settings.h"
#include "base/translation.h"
#include "calendar/date_values.h"
#include "calendar/holidays.h"
#include "formats/month_notes.h"
#include "print/large_text.h"
#include "print/print_output.h"
#include "print/printer_codes.h"
#include "print/printer_text.h"
#include "print/printouts/calendar_printouts.h"
#include "print/printouts/printout_lines.h"
#include "ui/toolkit.h"

namespace zelo {

using printout::CR;

namespace {

// The notes of the month when the file is there and the user wants them.
bool AskForMonthNotes(int month, int year, MonthNotes& notes) {
    const std::string name = FindMonthNotesFile(month, year);
    // No file, an unreadable one and an empty one all end here without a question.
    if (name.empty()) return false;
    const auto bytes = ReadFilePrefix(name, MaxMonthNotesFileBytes);
    if (!bytes || bytes->empty()) return false;
    // The notes are filled before the user answers, so after a "no" they still hold data; the
    // caller has to go by the returned bool.
    notes = ParseMonthNotes(*bytes);
    // The question stays inside its box.
    const std::string title = notes.title.substr(0, 55);
    return AskYesNo(Fill(Tr("%1 lesen ? { J } { N }"), {title}));
}

// The name of the year's holiday on a day, the last one listed when there are several.
// Matched by day number, not by the "DD.MM." text: a rule that resolves into another year
// names no day of this one, and an impossible date such as 31.02. names the day it counts
// on to, the day the calendar marks.
std::string DayLabel(const HolidayListTable& holidays, int day, int month, int year) {
    const int number = DayNumber(day, month, year);
    std::string label;
    // The list counts from 1. The second bound stops the index at MaxHolidayRules even if count is
    // larger.
    for (int i = 1; i <= holidays.count && i <= MaxHolidayRules; ++i) {
        const Holiday& h = holidays.entries[static_cast<std::size_t>(i)];
        if (h.dayNumber == number) label = h.holidayName;
    }
    return label;
}

// A text wider than its field gives a negative count, which is raised to 0 here; converted to
// size_t it would ask for an enormous string.
std::string RoundedBlanks(double count) {
    return std::string(static_cast<std::size_t>(std::max(0, RoundToInt(count))), ' ');
}

}  // namespace

void PrintMonthCalendar(const YearHolidays& shown, std::string_view monthName, int month) {
    const int year = shown.year;
    const int length = MonthLength(month, year);
    // An invalid month ends here, before any question is asked or a print job is opened.
    if (length == 0) return;
    // Both arrays are indexed by day number, so slot 0 stays unused. Weekdays run from 1, Monday,
    // to 7, Sunday.
    std::array<int, 32> weekday{};
    std::array<std::string, 32> label{};
    const int firstWeekday = WeekdayIndex(1, month, year) + 1;
    for (int d = 1; d <= length; ++d) {
        // Counts on from the first weekday and wraps after 7. In a month starting on Wednesday
        // (3), day 6 gives (3 - 1 + 6 - 1) % 7 + 1 = 1, a Monday.
        weekday[static_cast<std::size_t>(d)] = (firstWeekday - 1 + d - 1) % 7 + 1;
        label[static_cast<std::size_t>(d)] = DayLabel(shown.holidays, d, month, year);
    }

    MonthNotes notes;
    const bool withNotes = AskForMonthNotes(month, year, notes);

    const PrintJobScope job;
    NamePrintJob(Fill(Tr("Monatskalender %1 %2"), {monthName, std::to_string(year)}));
    if (PrintStart() > 0) return;
    printout::Lines lines;
    printout::PageStart(lines);
    ShowKeyBar(Tr("{ Bitte Warten  - Druckausgabe läuft }"_cp));

    // Rounded up so that the left column takes the odd day. 31 days give 16: the last row pairs
    // day 16 with day 32, which hasRight rejects. 28 days give 14 full rows.
    const int half = (length + 1) / 2;
    const std::string leftMargin(10, ' ');
    // Counted from the paper's left edge, not from the end of the left column, because a CR comes
    // before it.
    const std::string rightMargin(45, ' ');
    const std::string narrowOn = PrinterCode(PrintFunction::NarrowOn),
                      narrowOff = PrinterCode(PrintFunction::NarrowOff);
    std::string rule = Repeated(settings.printerCharset == 1 ? "─"_cp : "-", 30);
    // Bit-image frames take precedence over the character rule chosen above, whatever the
    // character set.
    if (settings.printerGraphicFrames == 1) rule = RenderFrameLine(Repeated("─"_cp, 30), 0);
    const int bytesPerColumn = printout::BytesPerColumn();
    const bool large = settings.largeLetteringPossible;

    const std::string title = std::string(monthName) + " " + std::to_string(year);
    if (large) {
        LargeTextStrips strips;
        // Without its font the title stays empty; the day numbers ask for theirs again.
        RenderLargeText(printout::FontFileName(2), title, strips, {.extraColumns = 2, .stretch = 2});
        for (const std::string& strip : strips) {
            const int columns = static_cast<int>(strip.size()) / bytesPerColumn;
            // GraphicHeader is given dot columns, not bytes. Dividing by 12 turns them into
            // character widths for centring in the 65 characters after the margin, which end where
            // the right rule ends (45 + 30 = 75). A strip of 300 columns is 25 characters wide and
            // gets (65 - 25) / 2 = 20 blanks.
            lines.RawLine(leftMargin + RoundedBlanks((65 - columns / 12.0) / 2) + GraphicHeader(columns) + strip);
        }
    } else {
        // Centred on the full 80 columns, so leftMargin is not added: a title of 10 characters
        // gets 35 blanks.
        lines.Line(RoundedBlanks((80 - static_cast<double>(title.size())) / 2) + title);
    }
    // Both branches send three lines, which keeps the first day row at the same height with or
    // without notes.
    if (withNotes) {
        lines.Line(leftMargin + RoundedBlanks((65 - static_cast<double>(notes.heading.size())) / 2) + notes.heading);
        lines.RawLine("");
        lines.RawLine("");
    } else {
        for (int i = 0; i < 3; ++i) lines.RawLine("");
    }

    // The week number stands on Mondays and also on the 1st, so a month that begins in midweek
    // still names its first week. Padding to 20 lines up the holiday names.
    auto dayText = [&](int d, bool left) {
        std::string text(ShownWeekdayName(weekday[static_cast<std::size_t>(d)] - 1));
        if (weekday[static_cast<std::size_t>(d)] == 1 || (left && d == 1))
            text += NumberText(CalendarWeek(d, month, year)) + std::string(Tr(".Woche"));
        return PadRight(text, 20) + label[static_cast<std::size_t>(d)];
    };
    // k is both the note line of the day, 0 to 2, and the strip it is printed beside. The margin
    // stays outside the narrow codes, since narrow blanks would shift the note to the left.
    auto noteLine = [&](int d, int k, const std::string& margin) {
        if (!withNotes) return std::string();
        return margin + "    " + narrowOn +
               ConvertForPrinter(notes.days[static_cast<std::size_t>(d)][static_cast<std::size_t>(k)]) + narrowOff;
    };
    // A label starting with "(" is printed but does not invert the day. The empty test is needed:
    // l[0] of an empty string is the null character, which differs from "(", so each day without a
    // label would be inverted while holidays are marked.
    auto inverted = [&](int d) {
        const std::string& l = label[static_cast<std::size_t>(d)];
        return (weekday[static_cast<std::size_t>(d)] == 7 && settings.markSundays) ||
               (!l.empty() && l[0] != '(' && settings.markHolidays);
    };

    for (int i = 1; i <= half && lines.Ok(); ++i) {
        const int left = i, right = half + i;
        const bool hasRight = right <= length;
        if (large) {
            LargeTextStrips leftStrips, rightStrips;
            int status = RenderLargeText(printout::FontFileName(1), std::to_string(left), leftStrips,
                                         {.invert = inverted(left)});
            if (status == 0 && hasRight)
                status = RenderLargeText(printout::FontFileName(1), std::to_string(right), rightStrips,
                                         {.invert = inverted(right)});
            // Both numbers are rendered before anything of the row is sent, so a font fault leaves
            // no half row. Storing the status also holds back the lines after the loop.
            if (status > 0) {
                lines.status = status;
                break;
            }
            // Each pass sends one strip of both day numbers as a single paper line: strip, CR,
            // note, CR, then the same for the right day.
            for (int k = 0; k < 3; ++k) {
                const std::size_t s = static_cast<std::size_t>(k);
                std::string text = leftMargin + GraphicHeader(static_cast<int>(leftStrips[s].size()) / bytesPerColumn) +
                                   leftStrips[s] + CR + noteLine(left, k, leftMargin) + CR;
                if (hasRight)
                    text += rightMargin + GraphicHeader(static_cast<int>(rightStrips[s].size()) / bytesPerColumn) +
                            rightStrips[s] + CR + noteLine(right, k, rightMargin) + CR;
                lines.RawLine(text);
            }
        } else {
            // Padding to 45 puts the right number at the column where rightMargin ends.
            lines.Line(PadRight(leftMargin + std::to_string(left), 45) + (hasRight ? std::to_string(right) : ""));
        }
        // Narrow print is switched off before the CR so that the blanks of rightMargin have normal
        // width again.
        lines.Line(leftMargin + narrowOn + dayText(left, true) + narrowOff + CR + rightMargin + narrowOn +
                   (hasRight ? dayText(right, false) : "") + narrowOff);
        // 10 blanks, a rule of 30 and 5 blanks make 45, the start of the right column.
        lines.RawLine(PrinterCode(PrintFunction::LineSpacingNinthInch) + leftMargin + rule + "     " + rule);
    }
    // A row with large numbers takes five lines: three strips, the day text and the rule. Shorter
    // months are filled up to 16 such rows; 28 days have 14 rows and get 10 empty lines.
    for (int i = 0; i < (16 - half) * 5; ++i) lines.RawLine("");
    EndPrintout();
}

}  // namespace zelo
