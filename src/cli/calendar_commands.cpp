// feiertage, monat and jahr: the holiday list and the calendars as text, CSV or JSON.
#include <algorithm>
#include <map>

#include "base/clock.h"
#include "base/cp437.h"
#include "base/numbers.h"
#include "base/translation.h"
#include "calc/day_counting.h"
#include "calendar/holidays.h"
#include "calendar/month_grid.h"
#include "cli/commands.h"
#include "cli/names.h"
#include "cli/sources.h"

namespace zelo::cli {

namespace {

// The rule's name without the parentheses of a listed-only day and without the padding.
std::string_view PlainName(const Holiday& holiday) {
    std::string_view name = WithoutTrailingBlanks(holiday.holidayName);
    if (!holiday.dayOff && name.size() >= 2 && name.front() == '(' && name.back() == ')')
        name = name.substr(1, name.size() - 2);
    return name;
}

bool Resolved(const Holiday& holiday) { return holiday.holidayDateText != UnresolvedHolidayDateText; }

// "25.12. (Sa)" with the weekday of the current language.
std::string ListedDate(const Holiday& holiday) {
    const std::string& text = holiday.holidayDateText;
    if (!Resolved(holiday) || text.size() != 11 || text[7] != '(') return text;
    return text.substr(0, 8) + std::string(Tr(std::string_view(text).substr(8, 2))) + ")";
}

std::string WeekdayShort(std::string_view date) {
    return std::string(WeekdayShortNames[static_cast<std::size_t>(WeekdayIndex(date))]);
}

// The names of the holidays of each day number, in list order, as the list writes them.
std::map<int, std::string> HolidayNamesByDay(const HolidayListTable& list) {
    std::map<int, std::string> names;
    for (int i = 1; i <= list.count; ++i) {
        const Holiday& h = list.entries[static_cast<std::size_t>(i)];
        if (!Resolved(h)) continue;
        std::string& text = names[h.dayNumber];
        if (!text.empty()) text += ", ";
        text += WithoutTrailingBlanks(h.holidayName);
    }
    return names;
}

std::string_view DayKindText(int entry) {
    switch (ClassifyDay(entry)) {
        case DayKind::Weekend: return "Sa/So";
        case DayKind::Holiday: return "Feiertag";
        case DayKind::Working: break;
    }
    return "Arbeitstag";
}

// One record per day of months first..last of the selected year, for CSV and JSON.
void WriteDays(CommandContext& c, const YearHolidays& built, int first, int last) {
    const int year = built.year;
    const std::map<int, std::string> names = HolidayNamesByDay(built.holidays);
    std::vector<std::string> json;
    if (c.format == Format::Csv) c.out += CsvLine({"Datum", "Wochentag", "KW", "Art", "Feiertag"});
    int dayOfYear = DayOfYear(1, first, year);
    for (int month = first; month <= last; ++month) {
        for (int day = 1; day <= MonthLength(month, year); ++day, ++dayOfYear) {
            const DateText date = MakeDateText(day, month, year);
            const int entry = built.days[static_cast<std::size_t>(dayOfYear)];
            const auto found = names.find(DayNumber(day, month, year));
            const std::string holiday = found == names.end() ? std::string() : found->second;
            const int week = CalendarWeek(day, month, year);
            if (c.format == Format::Csv) {
                c.out +=
                    CsvLine({date, WeekdayShort(date), std::to_string(week), std::string(DayKindText(entry)), holiday});
            } else {
                json.push_back(JsonObject({{"datum", JsonText(IsoDate(date))},
                                           {"wochentag", JsonText(WeekdayShort(date))},
                                           {"kw", JsonNumber(week)},
                                           {"art", JsonText(DayKindText(entry))},
                                           {"feiertag", holiday.empty() ? std::string(JsonNull) : JsonText(holiday)}}));
            }
        }
    }
    if (c.format == Format::Json) c.out += JsonArray(json);
}

// Day cells of the text calendars: the number right-aligned in two columns and a mark, "*"
// for a day off. A colour terminal also sees days off and Sundays in red, today inverted.
struct CellStyle {
    bool colour = false;
    int todayNumber = 0;
};

std::string DayCell(int day, int entry, int dayNumber, const CellStyle& style) {
    std::string number;
    number += day < 10 ? ' ' : static_cast<char>('0' + day / 10);
    number += static_cast<char>('0' + day % 10);
    const char mark = entry < 0 ? '*' : ' ';
    if (!style.colour) return number + mark;
    std::string on;
    if (entry < 0) on = "\x1b[1;31m";
    else if (entry == 7) on = "\x1b[31m";
    if (dayNumber == style.todayNumber) on += "\x1b[7m";
    if (on.empty()) return number + mark;
    return on + number + "\x1b[0m" + mark;
}

inline constexpr int MonthWidth = 24;  // "KW" and seven cells of three columns

// Title, heading and six week rows of a month, each MonthWidth columns wide (escape codes
// take no column).
std::vector<std::string> MonthBlock(const YearHolidays& built, int month, bool withYear, const CellStyle& style) {
    const int year = built.year;
    std::vector<std::string> lines;
    std::string title = std::string(MonthText(month));
    if (withYear) title += " " + std::to_string(year);
    const int left = std::max(0, (MonthWidth - static_cast<int>(title.size())) / 2);
    lines.push_back(
        std::string(static_cast<std::size_t>(left), ' ') + title +
        std::string(static_cast<std::size_t>(std::max(0, MonthWidth - left - static_cast<int>(title.size()))), ' '));
    lines.push_back(std::string(WeekHeading()));
    const int start = DayOfYear(1, month, year);
    const int length = MonthLength(month, year);
    const int firstColumn = std::abs(built.days[static_cast<std::size_t>(start)]) - 1;  // 0 = Monday
    int day = 1 - firstColumn;
    for (int row = 1; row <= 6; ++row) {
        const int week = GridRowWeek(year, month, row);
        std::string line = week > 0 ? PadLeft(std::to_string(week), 2) + " " : std::string("   ");
        for (int column = 0; column < 7; ++column, ++day) {
            if (day < 1 || day > length) {
                line += "   ";
                continue;
            }
            line +=
                DayCell(day, built.days[static_cast<std::size_t>(start + day - 1)], DayNumber(day, month, year), style);
        }
        lines.push_back(line);
    }
    return lines;
}

// A line of text output: its trailing blanks dropped, the line end added.
std::string OutputLine(std::string_view line) { return TrimRight(line) + "\n"; }

CellStyle StyleFor(const CommandContext& c) {
    const CivilDate today = Today();
    return {c.surroundings.colourTerminal, DayNumber(today.day, today.month, today.year)};
}

// " DD.MM. Name" of each holiday whose date text lies in the month, as the monthly view lists them.
std::string MonthHolidayLines(const HolidayListTable& list, int month) {
    std::string text;
    for (int i = 1; i <= list.count; ++i) {
        const Holiday& h = list.entries[static_cast<std::size_t>(i)];
        if (NumericInt(h.holidayDateText.substr(3, 2)) != month || !Resolved(h)) continue;
        text += h.holidayDateText.substr(0, 6) + " " + std::string(WithoutTrailingBlanks(h.holidayName)) + "\n";
    }
    return text;
}

// The year with its holiday names as they may be listed: a shared holiday file must not act
// on the terminal.
YearHolidays ListedYear(int year, const HolidayRules& rules) {
    YearHolidays built = BuildYear(year, rules);
    for (int i = 1; i <= built.holidays.count; ++i) {
        for (char& ch : built.holidays.entries[static_cast<std::size_t>(i)].holidayName)
            if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = '?';  // as Printable makes it
    }
    return built;
}

}  // namespace

void HolidaysCommand(CommandContext& c) {
    const std::vector<std::string>& p = c.arguments.positional;
    const int year = p.empty() ? Today().year : ReadYear("JAHR", p[0]);
    const YearHolidays built = ListedYear(year, LoadHolidayRules(c.arguments, &c.warnings));
    std::string json;  // the elements of the list as JsonArray writes them, one a line
    if (c.format == Format::Text) c.out += Fill(Tr("Feiertage %1\n"), {std::to_string(year)});
    if (c.format == Format::Csv) c.out += CsvLine({"Datum", "Wochentag", "Name", "arbeitsfrei"});
    for (int i = 1; i <= built.holidays.count; ++i) {
        const Holiday& h = built.holidays.entries[static_cast<std::size_t>(i)];
        const DateText date = Resolved(h) ? DateFromDayNumber(h.dayNumber) : DateText();
        switch (c.format) {
            case Format::Text:
                c.out += ListedDate(h) + " " + std::string(WithoutTrailingBlanks(h.holidayName)) + "\n";
                break;
            case Format::Csv:
                c.out +=
                    CsvLine({date, date.empty() ? "" : WeekdayShort(date), std::string(PlainName(h)), h.dayOff ? "ja" : "nein"});
                break;
            case Format::Json:
                // Appended in place: a year's list as objects of strings cost more than the year.
                json += json.empty() ? "[\n  {\"datum\":" : ",\n  {\"datum\":";
                if (date.empty()) json += JsonNull;
                else AppendJsonText(json, IsoDate(date));
                json += ",\"wochentag\":";
                if (date.empty()) json += JsonNull;
                else AppendJsonText(json, WeekdayShort(date));
                json += ",\"name\":";
                AppendJsonText(json, PlainName(h));
                json += h.dayOff ? ",\"arbeitsfrei\":true}" : ",\"arbeitsfrei\":false}";
                break;
        }
    }
    if (c.format == Format::Json) {
        json += json.empty() ? "[]" : "\n]";
        c.out += "{\"jahr\":" + JsonNumber(year) + ",\"feiertage\":" + json + "}\n";
    }
}

void MonthCommand(CommandContext& c) {
    const std::vector<std::string>& p = c.arguments.positional;
    int month = Today().month;
    int year = Today().year;
    if (!p.empty()) {
        const std::string& typed = p[0];
        const std::size_t dot = typed.find('.');
        const std::string monthText = typed.substr(0, dot);
        month = static_cast<int>(ReadNumber("MONAT", monthText, 1, 12));
        if (monthText.empty() || monthText[0] == '+' || monthText[0] == '-')
            throw UsageError(Fill(TrUtf8("%1 %2 ist kein Monat: erwartet MM.JJJJ, z. B. 5.2027"),
                                  {ArgumentShown("MONAT"), Quoted(typed)}));
        if (dot != std::string::npos) year = ReadYear("JAHR", typed.substr(dot + 1));
    }
    const YearHolidays built = ListedYear(year, LoadHolidayRules(c.arguments, &c.warnings));
    const MonthStatisticsTable& s = built.statistics;
    if (c.format == Format::Text) {
        for (const std::string& line : MonthBlock(built, month, true, StyleFor(c)))
            if (line.find_first_not_of(' ') != std::string::npos) c.out += OutputLine(line);
        c.out += MonthHolidayLines(built.holidays, month);
        c.out += Fill(
            Tr("Arbeitstage: %1   Feiertage (Mo-Fr): %2\n"),
            {std::to_string(s.WorkingDays(month)), std::to_string(s.weekdayHolidays[static_cast<std::size_t>(month)])});
        return;
    }
    if (c.format == Format::Csv) return WriteDays(c, built, month, month);
    const std::size_t m = static_cast<std::size_t>(month);
    c.out += "{\"jahr\":" + JsonNumber(year) + ",\"monat\":" + JsonNumber(month) +
             ",\"arbeitstage\":" + JsonNumber(s.WorkingDays(month)) +
             ",\"feiertage_mo_fr\":" + JsonNumber(s.weekdayHolidays[m]) + ",\"sa_so\":" + JsonNumber(s.weekendDays[m]) +
             ",\"tage\":";
    WriteDays(c, built, month, month);
    c.out += "}\n";
}

void YearCommand(CommandContext& c) {
    const std::vector<std::string>& p = c.arguments.positional;
    const int year = p.empty() ? Today().year : ReadYear("JAHR", p[0]);
    int width = c.surroundings.terminalWidth > 0 ? c.surroundings.terminalWidth : 80;
    if (const std::string* typed = c.arguments.Value("breite"))
        width = static_cast<int>(ReadNumber("--breite", *typed, 24, 1000));
    const YearHolidays built = ListedYear(year, LoadHolidayRules(c.arguments, &c.warnings));
    const MonthStatisticsTable& s = built.statistics;
    if (c.format != Format::Text) {
        if (c.format == Format::Csv) return WriteDays(c, built, 1, 12);
        c.out += "{\"jahr\":" + JsonNumber(year) + ",\"schaltjahr\":" + JsonBool(IsLeapYear(year)) +
                 ",\"sa_so\":" + JsonNumber(s.yearWeekendDays) +
                 ",\"feiertage_mo_fr\":" + JsonNumber(s.yearWeekdayHolidays) +
                 ",\"arbeitstage\":" + JsonNumber(s.yearWorkingDays) + ",\"tage\":";
        WriteDays(c, built, 1, 12);
        c.out += "}\n";
        return;
    }
    // As many months side by side as the width takes, in a row count that divides the year.
    int across = 1;
    for (int k : {2, 3, 4, 6, 12})
        if (k * MonthWidth + (k - 1) * 2 <= width) across = k;
    const CellStyle style = StyleFor(c);
    c.out += Fill(IsLeapYear(year) ? Tr("Jahr %1  Schaltjahr") : Tr("Jahr %1"), {std::to_string(year)}) + "\n\n";
    for (int first = 1; first <= 12; first += across) {
        std::vector<std::vector<std::string>> blocks;
        for (int month = first; month < first + across; ++month)
            blocks.push_back(MonthBlock(built, month, false, style));
        for (std::size_t line = 0; line < blocks[0].size(); ++line) {
            std::string text;
            for (std::size_t b = 0; b < blocks.size(); ++b) text += (b > 0 ? "  " : "") + blocks[b][line];
            c.out += OutputLine(text);
        }
        if (first + across <= 12) c.out += "\n";
    }
    c.out += "\n";
    for (int i = 1; i <= built.holidays.count; ++i) {
        const Holiday& h = built.holidays.entries[static_cast<std::size_t>(i)];
        c.out += ListedDate(h) + " " + std::string(WithoutTrailingBlanks(h.holidayName)) + "\n";
    }
    if (built.holidays.count > 0) c.out += "\n";
    c.out +=
        std::string(Tr("Wochenendtage (Samstag/Sonntag): ")) + PadLeft(std::to_string(s.yearWeekendDays), 3) + "\n";
    c.out +=
        std::string(Tr("Feiertage  (Montag bis Freitag): ")) + PadLeft(std::to_string(s.yearWeekdayHolidays), 3) + "\n";
    c.out +=
        std::string(Tr("Arbeitstage ...................: ")) + PadLeft(std::to_string(s.yearWorkingDays), 3) + "\n";
}

}  // namespace zelo::cli
