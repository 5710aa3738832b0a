#include "calendar/holidays.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/run_state.h"

namespace zelo {

namespace {
// Weekday codes 1..7 repeated, so a year is one copy from the offset of its 1 January.
constexpr std::array<int, 366 + 6> WeekdayCycle = [] {
    std::array<int, 366 + 6> cycle{};
    for (std::size_t i = 0; i < cycle.size(); ++i) cycle[i] = static_cast<int>(i % 7) + 1;
    return cycle;
}();
}  // namespace

void FillYearDays(int year, YearDays& days) {
    const int first = WeekdayIndex(1, 1, year);  // 0 = Monday
    std::copy_n(WeekdayCycle.begin() + first, 366, days.begin() + 1);
}

namespace {

// The whole-number value of a field; plain integers are read directly, the rest the general way.
int WholeNumber(std::string_view field) {
    // Below the limit nine digits stay inside an int.
    const WholeNumberPrefix read = ReadWholeNumberPrefix(field, 100000000);
    if (read.end == field.size()) return read.value;
    if (read.end == read.digitsStart && field[read.end] != '.') return 0;  // no number at all, e.g. a weekday code
    return NumericInt(field);
}

// Offset from the reference Sunday moved by the weeks: a weekday code, or a number of days.
int WeekdayOffset(const std::string& field) {
    int v = WholeNumber(field);
    if (v < -100000) v = -100000;  // hand-edited nonsense must not overflow below
    if (v > 100000) v = 100000;
    if (v < 0 && v != -7) v = -v - 7;
    constexpr std::string_view Codes = "MODIMIDOFRSASO";
    std::size_t found = std::string_view::npos;
    if (field.size() <= Codes.size()) {  // a longer text cannot be found among the codes
        char upper[Codes.size()] = {};
        for (std::size_t i = 0; i < field.size(); ++i) upper[i] = UpperAscii(field[i]);
        // A plain search: the library's find costs more than the whole resolution here.
        for (std::size_t p = 0; p + field.size() <= Codes.size() && found == std::string_view::npos; ++p) {
            std::size_t i = 0;
            while (i < field.size() && Codes[p + i] == upper[i]) ++i;
            if (i == field.size()) found = p;
        }
    }
    if (found != std::string_view::npos) {
        // (p + 1) / 2 - 7 rounded, halves to even: codes start at odd positions and are exact.
        const int p = static_cast<int>(found) + 1;
        const int twice = p + 1 - 14;
        v = twice % 2 == 0 ? twice / 2 : ((twice - 1) / 2 % 2 == 0 ? (twice - 1) / 2 : (twice + 1) / 2);
    }
    return v;
}

// Days from the reference Sunday of an Easter or Advent rule.
long long ReferenceOffset(const HolidayRule& rule) {
    return 7LL * WholeNumber(rule.weeksOrDay) + WeekdayOffset(rule.weekdayOrMonth);
}

bool IsRealFixedDay(int day, int month) {
    return month >= 1 && month <= 12 && day >= 1 && day <= MonthLengthsLeap[static_cast<std::size_t>(month)];
}

bool IsBlank(std::string_view field) { return field.find_first_not_of(' ') == std::string_view::npos; }

// "DD.MM. (Wd)"; day and month as the date text holds them (0..99).
void SetHolidayDateText(std::string& out, int day, int month, int weekdayIndex) {
    const std::string_view weekday = WeekdayShortNames[static_cast<std::size_t>(weekdayIndex)];
    out.resize(11);
    char* p = out.data();
    p[0] = static_cast<char>('0' + day / 10);
    p[1] = static_cast<char>('0' + day % 10);
    p[2] = '.';
    p[3] = static_cast<char>('0' + month / 10);
    p[4] = static_cast<char>('0' + month % 10);
    p[5] = '.';
    p[6] = ' ';
    p[7] = '(';
    p[8] = weekday[0];
    p[9] = weekday[1];
    p[10] = ')';
}

}  // namespace

void ResolveHolidays(int year, const HolidayRules& rules, YearDays& days, HolidayListTable* list) {
    const int easter = EasterSunday(year);
    const int advent = FirstAdventSunday(year);
    const int yearStart = DayNumber(31, 12, year - 1);
    const int daysInYear = DaysInYear(year);
    constexpr int NoDay = 1 << 30;  // unknown letters sort last, in file order

    const int n = rules.count < 0 ? 0 : rules.count > MaxHolidayRules ? MaxHolidayRules : rules.count;
    // Resolved first, then sorted by index, so that the texts are built once in their place.
    std::array<int, MaxHolidayRules + 1> number{}, fixedDay{}, fixedMonth{}, order{};
    std::array<char, MaxHolidayRules + 1> kind{};
    std::array<bool, MaxHolidayRules + 1> skipped{};
    for (int i = 1; i <= n; ++i) {
        const HolidayRule& rule = rules.rules[static_cast<std::size_t>(i)];
        const char k = rule.letter.size() == 1 ? rule.letter[0] : '\0';
        int resolved = NoDay;
        if (k == 'O' || k == 'o' || k == 'K' || k == 'k') {
            const int reference = (k == 'O' || k == 'o') ? easter : advent;
            const long long offset = ReferenceOffset(rule);
            // More than a year away names no day of any year the rule is meant for.
            if (offset >= -MaxReferenceOffset && offset <= MaxReferenceOffset)
                resolved = reference + static_cast<int>(offset);
        } else if (k == 'F' || k == 'f') {
            const int day = WholeNumber(rule.weeksOrDay);
            const int month = WholeNumber(rule.weekdayOrMonth);
            if (IsRealFixedDay(day, month)) {
                // 29.02. is a day of leap years only: other years leave the rule out.
                if (day == 29 && month == 2 && daysInYear == 365) {
                    skipped[static_cast<std::size_t>(i)] = true;
                    continue;
                }
                fixedDay[static_cast<std::size_t>(i)] = day;
                fixedMonth[static_cast<std::size_t>(i)] = month;
                resolved = DayOfYear(day, month, year) + yearStart;
            }
        }
        if ((k == 'O' || k == 'K' || k == 'F') && resolved != NoDay) {
            const int dayOfYear = resolved - yearStart;
            if (dayOfYear >= 1 && dayOfYear <= daysInYear) {
                int& code = days[static_cast<std::size_t>(dayOfYear)];
                if (code > 0) code = -code;
            }
        }
        number[static_cast<std::size_t>(i)] = resolved;
        kind[static_cast<std::size_t>(i)] = k;
        order[static_cast<std::size_t>(i)] = i;
    }

    if (list == nullptr) return;  // only the days off were wanted

    // Date order, equal dates in file order: the order a stable bubble sort gives. The rule
    // number in the low bits makes every key unique, so any sort yields it.
    std::array<long long, MaxHolidayRules + 1> keys{};
    int listed = 0;
    for (int i = 1; i <= n; ++i)
        if (!skipped[static_cast<std::size_t>(i)])
            keys[static_cast<std::size_t>(++listed)] =
                static_cast<long long>(number[static_cast<std::size_t>(i)]) * 64 + i;
    std::sort(keys.begin() + 1, keys.begin() + 1 + listed);
    for (int i = 1; i <= listed; ++i) {
        const long long key = keys[static_cast<std::size_t>(i)];
        order[static_cast<std::size_t>(i)] = static_cast<int>(key - (key >> 6) * 64);
    }

    list->count = listed;
    for (int position = 1; position <= listed; ++position) {
        const std::size_t i = static_cast<std::size_t>(order[static_cast<std::size_t>(position)]);
        const HolidayRule& rule = rules.rules[i];
        Holiday& entry = list->entries[static_cast<std::size_t>(position)];
        entry.dayNumber = number[i];
        const char k = kind[i];
        entry.dayOff = k == 'O' || k == 'K' || k == 'F';
        if (number[i] == NoDay) {
            entry.holidayDateText.assign(UnresolvedHolidayDateText);
        } else if (k == 'F' || k == 'f') {
            SetHolidayDateText(entry.holidayDateText, fixedDay[i], fixedMonth[i],
                               WeekdayIndex(fixedDay[i], fixedMonth[i], year));
        } else {
            // Day 0 is 00.01.1901, as DateFromDayNumber writes it.
            const DateParts date = number[i] == 0 ? DateParts{0, 1, 1901} : CivilFromDayNumber(number[i]);
            const int weekday = number[i] % 7;  // day 1 is a Tuesday
            SetHolidayDateText(entry.holidayDateText, date.day, date.month, weekday < 0 ? weekday + 7 : weekday);
        }
        if (k == 'o' || k == 'k' || k == 'f') {
            const std::string_view name = WithoutTrailingBlanks(rule.name);
            entry.holidayName.assign(1, '(');
            entry.holidayName.append(name);
            entry.holidayName += ')';
        } else {
            entry.holidayName.assign(rule.name);
        }
    }
}

std::string HolidayRuleProblem(const HolidayRule& rule, bool blankIsUnentered) {
    const std::string_view letter = WithoutLeadingBlanks(rule.letter);
    if (letter.empty() && blankIsUnentered) return {};
    const char k = letter.size() == 1 ? letter[0] : '\0';
    const bool first = !blankIsUnentered || !IsBlank(rule.weeksOrDay);
    const bool second = !blankIsUnentered || !IsBlank(rule.weekdayOrMonth);
    if (k == 'F' || k == 'f') {
        const int day = WholeNumber(rule.weeksOrDay), month = WholeNumber(rule.weekdayOrMonth);
        // A field not entered yet stands for any value it could still take.
        const bool dayFits = !first || (day >= 1 && day <= 31);
        const bool monthFits = !second || (month >= 1 && month <= 12);
        if (dayFits && monthFits && (!first || !second || IsRealFixedDay(day, month))) return {};
        std::string problem = "Kein Datum:";
        if (first) problem += " Tag " + std::to_string(day);
        if (first && second) problem += ",";
        if (second) problem += " Monat " + std::to_string(month);
        return problem;
    }
    if (k == 'O' || k == 'o' || k == 'K' || k == 'k') {
        if (!first) return {};
        long long offset = ReferenceOffset(rule);
        if (!second) {
            // Some weekday field (-7 to 99 days) may still bring the weeks within a year.
            const long long weeks = 7LL * WholeNumber(rule.weeksOrDay);
            if (weeks + 99 >= -MaxReferenceOffset && weeks - 7 <= MaxReferenceOffset) return {};
            offset = weeks;
        } else if (offset >= -MaxReferenceOffset && offset <= MaxReferenceOffset) {
            return {};
        }
        const char* reference = (k == 'O' || k == 'o') ? " Ostern" : " dem 1. Advent";
        return std::to_string(offset < 0 ? -offset : offset) + " Tage " + (offset < 0 ? "vor" : "nach") + reference +
               ": mehr als ein Jahr";
    }
    return "Bezug " + std::string(letter) + " unbekannt";
}

void CountMonthStatistics(int year, const YearDays& days, MonthStatisticsTable& s) {
    s.yearWeekendDays = 0;
    s.yearWeekdayHolidays = 0;
    int day = 1;
    for (int month = 1; month <= 12; ++month) {
        const int length = MonthLength(month, year);
        int weekend = 0, holidays = 0;
        for (int d = 0; d < length; ++d, ++day) {
            const int code = days[static_cast<std::size_t>(day)];
            const bool weekendDay = code >= 6 || code <= -6;
            weekend += weekendDay;
            holidays += !weekendDay && code < 0;
        }
        s.length[static_cast<std::size_t>(month)] = length;
        s.weekendDays[static_cast<std::size_t>(month)] = weekend;
        s.weekdayHolidays[static_cast<std::size_t>(month)] = holidays;
        s.yearWeekendDays += weekend;
        s.yearWeekdayHolidays += holidays;
    }
    s.yearWorkingDays = DaysInYear(year) - s.yearWeekendDays - s.yearWeekdayHolidays;
}

void BuildYearInto(int year, const HolidayRules& rules, YearHolidays& into) {
    into.year = year;
    FillYearDays(year, into.days);
    ResolveHolidays(year, rules, into.days, &into.holidays);
    CountMonthStatistics(year, into.days, into.statistics);
}

YearHolidays BuildYear(int year, const HolidayRules& rules) {
    YearHolidays built;
    BuildYearInto(year, rules, built);
    return built;
}

void BuildYearDayTable() { FillYearDays(runState.selectedYear, yearDayTable); }
void BuildHolidayList() { ResolveHolidays(runState.selectedYear, holidayRuleTable, yearDayTable, &holidayList); }
void ComputeMonthStatistics() { CountMonthStatistics(runState.selectedYear, yearDayTable, monthStatistics); }

}  // namespace zelo
