// arbeitstage, datum, tage, urlaub and termine: the calculations, the vacation planner and
// the payment schedule, by the functions the screens use.
#include <algorithm>

#include "base/clock.h"
#include "base/cp437.h"
#include "base/numbers.h"
#include "base/translation.h"
#include "calc/day_counting.h"
#include "calc/due_dates.h"
#include "calc/schedule_total.h"
#include "calc/vacation_plan.h"
#include "cli/commands.h"
#include "cli/formats.h"
#include "cli/names.h"
#include "cli/schedule.h"
#include "cli/sources.h"

namespace zelo::cli {

namespace {

// The planner takes the period and the vacation together up to this many days.
inline constexpr int MaxPlannerSpan = 730;

std::string Three(int value) { return PadLeft(std::to_string(value), 3); }

std::string JsonDate(std::string_view date) {
    const std::string iso = IsoDate(date);
    return iso.empty() ? std::string(JsonNull) : JsonText(iso);
}

// Labelled lines of a text result, the values in one column.
std::string Labelled(const std::vector<std::pair<std::string, std::string>>& lines) {
    std::size_t width = 0;
    for (const auto& line : lines) width = std::max(width, line.first.size());
    std::string text;
    for (const auto& [label, value] : lines) text += label + std::string(width + 2 - label.size(), ' ') + value + "\n";
    return text;
}

// Sa/So, holidays, working days and calendar days, in the order of the screen's table.
void WritePeriod(CommandContext& c, std::string_view start, std::string_view end, int weekend, int holidays,
                 int working, int calendar) {
    switch (c.format) {
        case Format::Text:
            c.out += Labelled({{std::string(Tr("Anfangsdatum")), std::string(start)},
                               {std::string(Tr("Enddatum")), std::string(end)},
                               {std::string(Tr("Sa/So")), Three(weekend)},
                               {std::string(Tr("Feiertage")), Three(holidays)},
                               {std::string(Tr("Arbeitstage")), Three(working)},
                               {std::string(Tr("Kal.-Tage")), Three(calendar)}});
            break;
        case Format::Csv:
            c.out += CsvLine({"Anfangsdatum", "Enddatum", "Sa/So", "Feiertage", "Arbeitstage", "Kal.-Tage"});
            c.out += CsvLine({std::string(start), std::string(end), std::to_string(weekend), std::to_string(holidays),
                              std::to_string(working), std::to_string(calendar)});
            break;
        case Format::Json:
            c.out += JsonObject({{"anfangsdatum", JsonDate(start)},
                                 {"enddatum", JsonDate(end)},
                                 {"sa_so", JsonNumber(weekend)},
                                 {"feiertage", JsonNumber(holidays)},
                                 {"arbeitstage", JsonNumber(working)},
                                 {"kalendertage", JsonNumber(calendar)}}) +
                     "\n";
            break;
    }
}

void WorkingDaysFromDate(CommandContext& c, const DateText& date, std::string_view typed) {
    const long long count = ReadNumber("N", typed, -999, 999);
    if (count == 0)
        throw UsageError(
            Fill(TrUtf8("%1 braucht eine Anzahl von +1 bis +999 oder -1 bis -999"), {OptionShown("arbeitstage")}));
    const int direction = count > 0 ? 1 : 2;
    const int requested = static_cast<int>(count > 0 ? count : -count);
    const HolidayRules rules = LoadHolidayRules(c.arguments, &c.warnings);
    YearTablePair tables;
    const WorkingDayWalk walk = WalkWorkingDays(date, direction, requested, tables, rules);
    const DateText start = direction == 1 ? date : walk.date;
    const DateText end = direction == 1 ? walk.date : date;
    // A shorter walk would give a script another date than it asked for.
    if (walk.workingDays < requested)
        throw UsageError(Fill(direction == 1 ? TrUtf8("N %1: bis %2 sind es nur %3 Arbeitstage (gerechnet wird im "
                                                      "Jahr von DATUM und im folgenden)")
                                             : TrUtf8("N %1: ab %2 sind es nur %3 Arbeitstage (gerechnet wird im "
                                                      "Jahr von DATUM und im vorigen)"),
                              {Quoted(typed), walk.date, std::to_string(walk.workingDays)}));
    WritePeriod(c, start, end, walk.weekendDays, walk.holidays, walk.workingDays, 1 + DaysBetween(start, end));
}

// The kind as the file writes it that the code (upper case, right-aligned in 3) names in any
// case of its letters; a code the file names nowhere is refused with the codes it names.
std::string KnownKind(const std::vector<DueDateEntry>& entries, const std::string& code, const std::string& typed) {
    std::vector<std::string> known;
    for (const DueDateEntry& entry : entries) {
        const std::string kind = AlignRight(entry.kind, 3);
        if (UpperAscii(kind) == code) return Printable(kind);
        const std::string shown(WithoutLeadingBlanks(kind));
        if (!shown.empty() && std::find(known.begin(), known.end(), shown) == known.end()) known.push_back(shown);
    }
    std::string list;
    for (const std::string& kind : known) list += " " + Utf8(Printable(kind));
    throw UsageError(Fill(known.empty() ? TrUtf8("%1 %2 unbekannt: die Zahlungstermine nennen keine Zahlungsart")
                                        : TrUtf8("%1 %2 unbekannt. Bekannt sind:%3"),
                          {OptionShown("art"), Quoted(typed), list}));
}

}  // namespace

void WorkingDaysCommand(CommandContext& c) {
    const DateText start = ReadDate("VON", c.arguments.positional[0]);
    const DateText end = ReadDate("BIS", c.arguments.positional[1]);
    const HolidayRules rules = LoadHolidayRules(c.arguments, &c.warnings);
    YearTablePair tables;
    const PeriodCount count = CountPeriod(start, end, tables, rules);
    if (count.rejected)
        throw UsageError(Fill(TrUtf8("Zeitraum %1 bis %2 nicht möglich: BIS darf nicht vor VON und höchstens im "
                                     "folgenden Jahr liegen"),
                              {start, end}));
    WritePeriod(c, start, end, count.weekendDays, count.holidays, count.workingDays, count.calendarDays);
}

void DateCommand(CommandContext& c) {
    const std::vector<std::string>& p = c.arguments.positional;
    const DateText date = ReadDate("DATUM", p[0]);
    const bool workingDays = c.arguments.Has("arbeitstage");
    if (workingDays && p.size() < 2)
        throw UsageError(Fill(TrUtf8("%1 braucht eine Anzahl +N oder -N"), {OptionShown("arbeitstage")}));
    if (p.size() < 2) {
        const std::string weekday(WeekdayName(date));
        const int week = CalendarWeek(date);
        switch (c.format) {
            case Format::Text:
                c.out += Fill(Tr("%1 %2, KW %3\n"), {date, WeekdayText(WeekdayIndex(date)), std::to_string(week)});
                break;
            case Format::Csv:
                c.out += CsvLine({"Datum", "Wochentag", "KW"});
                c.out += CsvLine({date, weekday, std::to_string(week)});
                break;
            case Format::Json:
                c.out += JsonObject(
                             {{"datum", JsonDate(date)}, {"wochentag", JsonText(weekday)}, {"kw", JsonNumber(week)}}) +
                         "\n";
                break;
        }
        return;
    }
    if (workingDays) return WorkingDaysFromDate(c, date, p[1]);
    // As on the screen: results are dates with a four-digit year.
    const long long days = ReadNumber("N", p[1], -10000000, 10000000);
    const long long target = DayNumber(date) + days;
    if (target < FirstFourDigitDayNumber || target > LastFourDigitDayNumber)
        throw UsageError(
            Fill(TrUtf8("N %1: das neue Datum liegt außerhalb 01.01.0001 bis 31.12.9999"), {Quoted(p[1])}));
    const DateParts result = CivilFromDayNumber(static_cast<int>(target));
    const DateText newDate = MakeDateText(result.day, result.month, result.year);
    const std::string weekday(WeekdayName(newDate));
    const std::string signedDays = (days >= 0 ? "+" : "") + std::to_string(days);
    switch (c.format) {
        case Format::Text:
            c.out += Fill(Tr("%1 %2 Tage = %3 %4\n"), {date, signedDays, newDate, WeekdayText(WeekdayIndex(newDate))});
            break;
        case Format::Csv:
            c.out += CsvLine({"Datum", "+/- Tage", "Neues Datum", "Wochentag"});
            c.out += CsvLine({date, signedDays, newDate, weekday});
            break;
        case Format::Json:
            c.out += JsonObject({{"datum", JsonDate(date)},
                                 {"tage", JsonNumber(days)},
                                 {"neues_datum", JsonDate(newDate)},
                                 {"wochentag", JsonText(weekday)}}) +
                     "\n";
            break;
    }
}

void DaysBetweenCommand(CommandContext& c) {
    const DateText first = ReadDate("VON", c.arguments.positional[0]);
    const DateText second = ReadDate("BIS", c.arguments.positional[1]);
    // Signed, so that a script sees which way round the dates were.
    const int days = DayNumber(second) - DayNumber(first);
    switch (c.format) {
        case Format::Text: c.out += Fill(Tr("%1 bis %2: %3 Tage\n"), {first, second, std::to_string(days)}); break;
        case Format::Csv:
            c.out += CsvLine({"Datum 1", "Datum 2", "Anzahl Tage"});
            c.out += CsvLine({first, second, std::to_string(days)});
            break;
        case Format::Json:
            c.out +=
                JsonObject({{"datum1", JsonDate(first)}, {"datum2", JsonDate(second)}, {"tage", JsonNumber(days)}}) +
                "\n";
            break;
    }
}

void VacationCommand(CommandContext& c) {
    const std::vector<std::string>& p = c.arguments.positional;
    const int dayCount = static_cast<int>(ReadNumber("TAGE", p[0], 0, 99));
    const DateText start = ReadDate("VON", p[1]);
    const DateText end = ReadDate("BIS", p[2]);
    int mode = 1;
    if (const std::string* typed = c.arguments.Value("modus"))
        mode = static_cast<int>(ReadNumber("--modus", *typed, 1, 2));
    const std::string_view refused = CheckPlannerInputs(dayCount, start, end);
    const int span = DayNumber(end) - DayNumber(start);
    // The screen's "maximal 730 Tage" reads as the period alone; the limit holds for the
    // period and the vacation together.
    if (refused.rfind("Zeitraum zu gro"_cp, 0) == 0)
        throw UsageError(Fill(TrUtf8("Zeitraum zu groß - BIS minus VON (%1 Tage) und TAGE (%2) zusammen höchstens "
                                     "%3: BIS spätestens %4"),
                              {std::to_string(span), std::to_string(dayCount), std::to_string(MaxPlannerSpan),
                               DateFromDayNumber(DayNumber(start) + MaxPlannerSpan - dayCount)}));
    if (!refused.empty())
        throw UsageError(Fill(TrUtf8("%1 (TAGE %2, %3 bis %4)"), {TrUtf8(Utf8(refused)), p[0], start, end}));
    const HolidayRules rules = LoadHolidayRules(c.arguments, &c.warnings);
    PeriodTable table;
    BuildPeriodTable(table, SplitDate(start).year, rules);
    const PlanPeriod period = PeriodPositions(table, start, end);
    std::vector<VacationCandidate> candidates;
    CollectCandidates(table, period, mode, dayCount, candidates);
    OrderCandidates(candidates, mode);
    const int shown = ShownVacationCount(candidates);

    std::vector<std::string> json;
    if (c.format == Format::Text) {
        c.out += Fill(mode == 1 ? Tr("Wenig Urlaubstage: %1 Tage Urlaub von %2 bis %3\n")
                                : Tr("Langer Urlaub: %1 Urlaubstage von %2 bis %3\n"),
                      {std::to_string(dayCount), start, end});
        c.out += shown > 0 ? Tr("VON            BIS            FREI  URL\n") : Tr("keine Vorschläge\n"_cp);
    }
    if (c.format == Format::Csv) c.out += CsvLine({"Von", "Wochentag", "Bis", "Wochentag", "Frei", "Urlaubstage"});
    for (int i = 0; i < shown; ++i) {
        const VacationCandidate& candidate = candidates[static_cast<std::size_t>(i)];
        const DateText from = VacationStartDate(table, candidate);
        const DateText to = VacationEndDate(table, candidate);
        const std::string fromDay(WeekdayShortNames[static_cast<std::size_t>(WeekdayIndex(from))]);
        const std::string toDay(WeekdayShortNames[static_cast<std::size_t>(WeekdayIndex(to))]);
        switch (c.format) {
            case Format::Text:
                c.out += std::string(WeekdayShortText(WeekdayIndex(from))) + " " + from + "  " +
                         std::string(WeekdayShortText(WeekdayIndex(to))) + " " + to +
                         PadLeft(std::to_string(candidate.daysOff), 6) +
                         PadLeft(std::to_string(candidate.vacationDays), 5) + "\n";
                break;
            case Format::Csv:
                c.out += CsvLine({from, fromDay, to, toDay, std::to_string(candidate.daysOff),
                                  std::to_string(candidate.vacationDays)});
                break;
            case Format::Json:
                json.push_back(JsonObject({{"von", JsonDate(from)},
                                           {"bis", JsonDate(to)},
                                           {"frei", JsonNumber(candidate.daysOff)},
                                           {"urlaubstage", JsonNumber(candidate.vacationDays)}}));
                break;
        }
    }
    if (c.format == Format::Json)
        c.out += JsonObject({{"modus", JsonNumber(mode)},
                             {"tage", JsonNumber(dayCount)},
                             {"von", JsonDate(start)},
                             {"bis", JsonDate(end)},
                             {"vorschlaege", JsonArray(json)}}) +
                 "\n";
}

void ScheduleCommand(CommandContext& c) {
    const std::vector<std::string>& p = c.arguments.positional;
    ScheduleRequest request;
    request.year = p.empty() ? Today().year : ReadYear("JAHR", p[0]);
    if (c.arguments.Has("monat") && c.arguments.Has("quartal"))
        throw UsageError(
            Fill(TrUtf8("%1 und %2 schließen einander aus"), {OptionShown("monat"), OptionShown("quartal")}));
    if (const std::string* typed = c.arguments.Value("monat"))
        request.firstMonth = request.lastMonth = static_cast<int>(ReadNumber("--monat", *typed, 1, 12));
    if (const std::string* typed = c.arguments.Value("quartal")) {
        const int quarter = static_cast<int>(ReadNumber("--quartal", *typed, 1, 4));
        request.firstMonth = 3 * quarter - 2;
        request.lastMonth = 3 * quarter;
    }
    std::string kindFilter;
    if (const std::string* typed = c.arguments.Value("art")) {
        const std::string code = Utf8ToCp437(*typed);
        if (code.empty() || code.size() > 3 || code.find(' ') != std::string::npos)
            throw UsageError(Fill(TrUtf8("%1 %2 ist keine Kennung: bis zu drei Zeichen, z. B. MIE"),
                                  {OptionShown("art"), Quoted(*typed)}));
        kindFilter = UpperAscii(AlignRight(code, 3));
    }
    const std::vector<DueDateEntry> entries = LoadDueDateEntries(c.arguments, nullptr, &c.warnings);
    ScheduleResult result = ListDueDates(entries, request);
    if (!kindFilter.empty()) {
        request.kindFilter = KnownKind(entries, kindFilter, *c.arguments.Value("art"));
        std::erase_if(result.dates, [&](const DueDate& due) { return UpperAscii(LineKind(due.line)) != kindFilter; });
        result.totalHundredths = 0;
        for (const DueDate& due : result.dates) result.totalHundredths += due.hundredths;
    }
    for (DueDate& due : result.dates) due.line = Printable(due.line);
    if (result.cut)
        c.warnings += Fill(TrUtf8("Hinweis: Das Jahr hat mehr als %1 Termine; gelistet sind die ersten.\n"),
                           {std::to_string(MaxDueDateLines)});

    std::string title;
    if (request.firstMonth == request.lastMonth && request.firstMonth > 0)
        title = Fill(Tr("Zahlungstermine %1 %2"), {MonthText(request.firstMonth), std::to_string(request.year)});
    else if (request.firstMonth > 0)
        title = Fill(Tr("Zahlungstermine %1. Quartal %2"),
                     {std::to_string(request.lastMonth / 3), std::to_string(request.year)});
    else title = Fill(Tr("Zahlungstermine %1"), {std::to_string(request.year)});
    if (!request.kindFilter.empty())
        title += "  (" + std::string(WithoutTrailingBlanks(AlignRight(request.kindFilter, 3))) + ")";

    std::vector<std::string> json;
    if (c.format == Format::Text) c.out += title + "\n" + std::string(Tr("Datum    Betrag  Art  Bezeichnung\n"));
    if (c.format == Format::Csv) c.out += CsvLine({"Datum", "Betrag", "Art", "Bezeichnung"});
    for (const DueDate& due : result.dates) {
        switch (c.format) {
            case Format::Text:
                c.out += LineDate(due.line) + " " + LineAmount(due.line) + "  " + LineKind(due.line) + "  " +
                         std::string(WithoutTrailingBlanks(LineDescription(due.line))) + "\n";
                break;
            case Format::Csv:
                c.out += CsvLine({due.date, DecimalComma(due.hundredths),
                                  std::string(WithoutLeadingBlanks(LineKind(due.line))),
                                  std::string(WithoutTrailingBlanks(LineDescription(due.line)))});
                break;
            case Format::Json:
                json.push_back(
                    JsonObject({{"datum", JsonDate(due.date)},
                                {"faellig", JsonText(LineDate(due.line))},
                                {"betrag", DecimalPoint(due.hundredths)},
                                {"art", JsonText(WithoutLeadingBlanks(LineKind(due.line)))},
                                {"bezeichnung", JsonText(WithoutTrailingBlanks(LineDescription(due.line)))}}));
                break;
        }
    }
    if (c.format == Format::Text) c.out += std::string(Tr("Summe ")) + ScheduleTotalText(result.totalHundredths) + "\n";
    if (c.format == Format::Json)
        c.out += JsonObject({{"jahr", JsonNumber(request.year)},
                             {"monat", request.firstMonth == request.lastMonth && request.firstMonth > 0
                                           ? JsonNumber(request.firstMonth)
                                           : std::string(JsonNull)},
                             {"quartal", request.firstMonth != request.lastMonth && request.firstMonth > 0
                                             ? JsonNumber(request.lastMonth / 3)
                                             : std::string(JsonNull)},
                             {"art", request.kindFilter.empty() ? std::string(JsonNull)
                                                                : JsonText(WithoutLeadingBlanks(request.kindFilter))},
                             {"termine", JsonArray(json)},
                             {"summe", DecimalPoint(result.totalHundredths)}}) +
                 "\n";
}

}  // namespace zelo::cli
