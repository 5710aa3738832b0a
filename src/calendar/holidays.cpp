#include "calendar/holidays.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "base/numbers.h"
#include "base/translation.h"
#include "calendar/other_calendars.h"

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

bool IsRealFixedDay(int day, int month) {
    return month >= 1 && month <= 12 && day >= 1 && day <= MonthLengthsLeap[static_cast<std::size_t>(month)];
}

bool IsBlank(std::string_view field) { return field.find_first_not_of(' ') == std::string_view::npos; }

// "DD.MM. (" of a day and month as the date text holds them (0..99).
using DayMonthText = std::array<char, 8>;
constexpr DayMonthText DayMonthTextOf(int day, int month) {
    return {static_cast<char>('0' + day / 10),
            static_cast<char>('0' + day % 10),
            '.',
            static_cast<char>('0' + month / 10),
            static_cast<char>('0' + month % 10),
            '.',
            ' ',
            '('};
}

// The same for each day of a leap year, 1..366, so that a list's dates need no arithmetic.
constexpr std::array<DayMonthText, 367> LeapDayTexts = [] {
    std::array<DayMonthText, 367> texts{};
    for (int month = 1, dayOfYear = 1; month <= 12; ++month)
        for (int day = 1; day <= MonthLengthsLeap[static_cast<std::size_t>(month)]; ++day)
            texts[static_cast<std::size_t>(dayOfYear++)] = DayMonthTextOf(day, month);
    return texts;
}();

// "DD.MM. (Wd)", written into the text's own storage.
void SetHolidayDateText(std::string& out, const DayMonthText& dayMonth, int weekdayIndex) {
    const std::string_view weekday = WeekdayShortNames[static_cast<std::size_t>(weekdayIndex)];
    if (out.size() != 11) out.resize(11);
    char* p = out.data();
    std::memcpy(p, dayMonth.data(), dayMonth.size());
    p[8] = weekday[0];
    p[9] = weekday[1];
    p[10] = ')';
}

constexpr int NoDay = 1 << 30;  // a rule that names no day: listed last, in file order

// DayOfYear by a table: the common-year days before each month (13: a month past December).
constexpr std::array<int, 14> DaysBeforeMonth = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
int FastDayOfYear(int day, int month, bool leap) {
    return DaysBeforeMonth[static_cast<std::size_t>(month)] + day + (leap && month > 2);
}

int WeekdayOfDayNumber(int number) {
    const int weekday = number % 7;  // day 1 is a Tuesday
    return weekday < 0 ? weekday + 7 : weekday;
}

// The given weekday after (or before) a day, never the day itself.
int ShiftToWeekday(int day, int to, bool later) {
    const int weekday = WeekdayOfDayNumber(day);
    return later ? day + (to - weekday + 6) % 7 + 1 : day - (weekday - to + 6) % 7 - 1;
}

// The day after the rule's weekday moves (the first that fits the day's weekday).
int MovedByWeekday(const RuleValue& value, int day) {
    const int weekday = WeekdayOfDayNumber(day);
    for (int m = 0; m < value.moveCount; ++m) {
        const RuleMove& move = value.moves[static_cast<std::size_t>(m)];
        if (move.on == weekday) return ShiftToWeekday(day, move.to, move.later);
    }
    return day;
}

const RuleMove* HolidayMove(const RuleValue& value) {
    for (int m = 0; m < value.moveCount; ++m)
        if (value.moves[static_cast<std::size_t>(m)].on == MoveOnHoliday)
            return &value.moves[static_cast<std::size_t>(m)];
    return nullptr;
}

bool OffsetFits(long long offset) { return offset >= -MaxReferenceOffset && offset <= MaxReferenceOffset; }

// What every rule of a year counts from, worked out once for the year.
struct YearFrame {
    int year = 0;
    bool leap = false;
    int start = 0;  // the day number of 31 December before
    int easter = 0;
    int advent = 0;
};

YearFrame FrameOf(int year) {
    return {year, IsLeapYear(year), DayNumber(31, 12, year - 1), EasterSunday(year), FirstAdventSunday(year)};
}

// The days a rule names in a year before its moves: at most three. count -1: the rule names
// no day in any year; a fixed 29.02. names none (count 0) in a common year. One switch, so
// that a file of mixed kinds costs one unforeseen branch a rule.
CalendarDays BaseDays(const RuleValue& v, const YearFrame& year) {
    CalendarDays days;
    days.count = 1;
    if (!v.problem.empty()) {
        days.count = -1;
        return days;
    }
    switch (v.kind) {
        case RuleKind::Easter:
        case RuleKind::Advent:
            if (!OffsetFits(v.offset)) days.count = -1;
            else days.days[0] = (v.kind == RuleKind::Easter ? year.easter : year.advent) + static_cast<int>(v.offset);
            break;
        case RuleKind::OrthodoxEaster:
            if (!OffsetFits(v.offset)) days.count = -1;
            else days.days[0] = OrthodoxEasterSunday(year.year) + static_cast<int>(v.offset);
            break;
        case RuleKind::Fixed:
            if (!IsRealFixedDay(v.day, v.month)) days.count = -1;
            else if (v.day == 29 && v.month == 2 && !year.leap) days.count = 0;
            else days.days[0] = FastDayOfYear(v.day, v.month, year.leap) + year.start;
            break;
        case RuleKind::Weekday: {
            if (!IsRealFixedDay(v.day, v.month) || v.weekday < 0) {
                days.count = -1;
                break;
            }
            // 29.2 in a common year is the day after 28.2.
            const int from = FastDayOfYear(v.day, v.month, year.leap) + year.start;
            days.days[0] = from + (v.weekday - WeekdayOfDayNumber(from) + 7) % 7;
            break;
        }
        case RuleKind::OtherCalendar:
            if (v.month < 1 || v.month > CalendarMonths(v.calendar) || v.day < -30 || v.day > 30) days.count = -1;
            else days = OtherCalendarDays(v.calendar, v.month, v.day, year.year);
            break;
        case RuleKind::Unknown: days.count = -1; break;
    }
    return days;
}

// A rule's value as read, or made from its texts for a rule put together in code.
const RuleValue& ValueOf(const HolidayRule& rule, RuleValue& scratch) {
    if (rule.value.typed) return rule.value;
    scratch = TypeHolidayRule(rule);
    return scratch;
}

struct Occurrence {
    int day;
    int rule;
    bool substitute;
    bool dayOff;
    bool listedOnly;  // a lower-case letter of the language: the name in parentheses
};

struct Occurrences {
    int count = 0;
    std::array<Occurrence, MaxHolidayEntries + 1> at;  // 1..count; left uninitialised, filled as found
    // The entries of rules that move away from another rule's day, in order: the few that
    // the second pass looks at.
    int movers = 0;
    std::array<short, MaxHolidayEntries> mover;
    bool Add(int day, int rule, bool substitute, const RuleValue& v) {
        if (count >= MaxHolidayEntries) return false;
        at[static_cast<std::size_t>(++count)] = {day, rule, substitute, v.dayOff,
                                                 v.kind != RuleKind::Unknown && !v.dayOff};
        return true;
    }
    void AddMover(int day, int rule, bool substitute, const RuleValue& v) {
        if (Add(day, rule, substitute, v) && v.holidayMove)
            mover[static_cast<std::size_t>(movers++)] = static_cast<short>(count);
    }
};

// Every listed day of the year, in file order (a substitute after its rule's day).
void FindOccurrences(const YearFrame& frame, const HolidayRules& rules, Occurrences& found) {
    const int year = frame.year;
    const int yearStart = frame.start;
    const int yearEnd = yearStart + (frame.leap ? 366 : 365);
    const int n = rules.count < 0 ? 0 : rules.count > MaxHolidayRules ? MaxHolidayRules : rules.count;
    RuleValue scratch;
    // The years before and after, for moves that bring one of their days into this year;
    // worked out when a rule first needs them.
    YearFrame neighbours[2];
    bool neighboursKnown = false;
    found.count = 0;
    found.movers = 0;
    for (int i = 1; i <= n; ++i) {
        const HolidayRule& rule = rules.rules[static_cast<std::size_t>(i)];
        const RuleValue& v = ValueOf(rule, scratch);
        // A rule that names no day is listed once without a day, whatever its years.
        if (!v.problem.empty()) {
            found.Add(NoDay, i, false, v);
            continue;
        }
        const bool weekdayMoves = v.weekdayMoves;
        if (weekdayMoves && !neighboursKnown) {
            neighbours[0] = FrameOf(year - 1);
            neighbours[1] = FrameOf(year + 1);
            neighboursKnown = true;
        }
        // A move can bring a day of the year before or after into this one (1 January on a
        // Saturday, kept on the Friday before). Years that leave a year out list nothing.
        // Without moves (a plain O, K or F rule among them) only the year itself is looked at.
        for (int y = weekdayMoves ? year - 1 : year; y <= (weekdayMoves ? year + 1 : year); ++y) {
            if (!v.HoldsIn(y)) continue;
            const CalendarDays days = BaseDays(v, y == year ? frame : neighbours[y < year ? 0 : 1]);
            if (days.count < 0) {
                if (y == year) found.Add(NoDay, i, false, v);
                continue;
            }
            for (int d = 0; d < days.count; ++d) {
                const int base = days.days[static_cast<std::size_t>(d)];
                const int moved = weekdayMoves ? MovedByWeekday(v, base) : base;
                const bool movedInYear = moved > yearStart && moved <= yearEnd;
                if (moved == base) {
                    if (y == year) found.AddMover(base, i, false, v);
                } else if (v.keepDay) {
                    if (y == year) found.AddMover(base, i, false, v);
                    if (movedInYear) found.AddMover(moved, i, true, v);
                } else if (movedInYear) {
                    found.AddMover(moved, i, false, v);
                }
            }
        }
    }
    if (found.movers == 0) return;
    // Moves away from another rule's day, in file order, against the days found so far.
    bool leftOut = false;
    for (int k = 0; k < found.movers; ++k) {
        Occurrence& entry = found.at[static_cast<std::size_t>(found.mover[static_cast<std::size_t>(k)])];
        const HolidayRule& rule = rules.rules[static_cast<std::size_t>(entry.rule)];
        const RuleValue& v = ValueOf(rule, scratch);
        const RuleMove* move = HolidayMove(v);
        bool taken = false;
        for (int o = 1; o <= found.count && !taken; ++o) {
            const Occurrence& other = found.at[static_cast<std::size_t>(o)];
            taken = other.rule != entry.rule && other.day == entry.day;
        }
        if (!taken) continue;
        const int moved = ShiftToWeekday(entry.day, move->to, move->later);
        if (moved <= yearStart || moved > yearEnd) {
            if (!v.keepDay) entry.day = NoDay - 1, leftOut = true;  // belongs to another year
        } else if (v.keepDay) {
            found.Add(moved, entry.rule, true, v);
        } else {
            entry.day = moved;
        }
    }
    if (!leftOut) return;
    int kept = 0;
    for (int e = 1; e <= found.count; ++e)
        if (found.at[static_cast<std::size_t>(e)].day != NoDay - 1)
            found.at[static_cast<std::size_t>(++kept)] = found.at[static_cast<std::size_t>(e)];
    found.count = kept;
}

// Date order, equal dates in file order: the order a stable bubble sort gives. Each day of
// the year has a chain of its entries in file order, and a bitmap of the days that have one
// gives the days in order; the few entries before or after the year are sorted apart by
// their days, and those without a day come last.
void SortByDay(const Occurrences& found, int yearStart, int daysInYear,
               std::array<short, MaxHolidayEntries + 1>& order) {
    constexpr int Before = 0, After = 367, None = 368;
    std::array<std::uint64_t, (None + 64) / 64> taken{};
    std::array<short, None + 1> first;  // by bucket, valid where taken
    std::array<short, MaxHolidayEntries + 1> next;
    const int listed = found.count;
    for (int e = listed; e >= 1; --e) {
        const int day = found.at[static_cast<std::size_t>(e)].day;
        const int d = day - yearStart;
        const int bucket = d < 1 ? Before : d <= daysInYear ? d : day == NoDay ? None : After;
        std::uint64_t& word = taken[static_cast<std::size_t>(bucket / 64)];
        const std::uint64_t bit = std::uint64_t{1} << (bucket % 64);
        next[static_cast<std::size_t>(e)] = (word & bit) != 0 ? first[static_cast<std::size_t>(bucket)] : 0;
        word |= bit;
        first[static_cast<std::size_t>(bucket)] = static_cast<short>(e);
    }
    int position = 0;
    for (std::size_t w = 0; w < taken.size(); ++w) {
        for (std::uint64_t bits = taken[w]; bits != 0; bits &= bits - 1) {
            const int bucket = static_cast<int>(w * 64) + std::countr_zero(bits);
            const int from = position + 1;
            for (int e = first[static_cast<std::size_t>(bucket)]; e != 0; e = next[static_cast<std::size_t>(e)])
                order[static_cast<std::size_t>(++position)] = static_cast<short>(e);
            if (bucket != Before && bucket != After) continue;
            // A stable insertion sort by the days.
            for (int i = from + 1; i <= position; ++i) {
                const short e = order[static_cast<std::size_t>(i)];
                const int day = found.at[static_cast<std::size_t>(e)].day;
                int j = i;
                for (; j > from && found.at[static_cast<std::size_t>(order[static_cast<std::size_t>(j - 1)])].day > day;
                     --j)
                    order[static_cast<std::size_t>(j)] = order[static_cast<std::size_t>(j - 1)];
                order[static_cast<std::size_t>(j)] = e;
            }
        }
    }
}

// The name without its trailing blanks, here rather than by a call for each entry.
std::string_view WithoutTrailingBlanksInline(const std::string& name) {
    std::size_t size = name.size();
    while (size > 0 && name[size - 1] == ' ') --size;
    return {name.data(), size};
}

}  // namespace

void ResolveHolidays(int year, const HolidayRules& rules, YearDays& days, HolidayListTable* list) {
    const YearFrame frame = FrameOf(year);
    const int yearStart = frame.start;
    const int daysInYear = frame.leap ? 366 : 365;
    Occurrences found;
    FindOccurrences(frame, rules, found);
    for (int e = 1; e <= found.count; ++e) {
        const Occurrence& entry = found.at[static_cast<std::size_t>(e)];
        const int dayOfYear = entry.day - yearStart;
        if (entry.dayOff && entry.day != NoDay && dayOfYear >= 1 && dayOfYear <= daysInYear) {
            int& code = days[static_cast<std::size_t>(dayOfYear)];
            if (code > 0) code = -code;
        }
    }

    if (list == nullptr) return;  // only the days off were wanted

    const int listed = found.count;
    std::array<short, MaxHolidayEntries + 1> order;
    SortByDay(found, yearStart, daysInYear, order);

    // The entries are written in file order, each to its place in the list: the steps then
    // follow the file, alike from year to year, rather than the dates.
    std::array<short, MaxHolidayEntries + 1> place;
    for (int position = 1; position <= listed; ++position)
        place[static_cast<std::size_t>(order[static_cast<std::size_t>(position)])] = static_cast<short>(position);
    // The weekday of a day of the year from that of 1 January.
    const int firstWeekday = WeekdayOfDayNumber(yearStart + 1);
    list->count = listed;
    // Never shrunk: a year built again into the same list reuses its entries' texts.
    if (list->entries.size() < static_cast<std::size_t>(listed) + 1)
        list->entries.resize(static_cast<std::size_t>(listed) + 1);
    for (int e = 1; e <= listed; ++e) {
        const Occurrence& occurrence = found.at[static_cast<std::size_t>(e)];
        const HolidayRule& rule = rules.rules[static_cast<std::size_t>(occurrence.rule)];
        Holiday& entry = list->entries[static_cast<std::size_t>(place[static_cast<std::size_t>(e)])];
        const int number = occurrence.day;
        entry.dayNumber = number;
        entry.dayOff = occurrence.dayOff;
        const int dayOfYear = number - yearStart;
        if (dayOfYear >= 1 && dayOfYear <= daysInYear) {
            // A common year's day from 1 March on is the next day of a leap year.
            const int leapDay = dayOfYear + (daysInYear == 365 && dayOfYear >= 60);
            SetHolidayDateText(entry.holidayDateText, LeapDayTexts[static_cast<std::size_t>(leapDay)],
                               WeekdayCycle[static_cast<std::size_t>(firstWeekday + dayOfYear - 1)] - 1);
        } else if (number == NoDay) {
            entry.holidayDateText.assign(UnresolvedHolidayDateText);
        } else {
            // Day 0 is 00.01.1901, as DateFromDayNumber writes it.
            const DateParts date = number == 0 ? DateParts{0, 1, 1901} : CivilFromDayNumber(number);
            entry.holidayDateText.assign(DayMonthTextOf(date.day, date.month).data(), 8);
            const std::string_view weekday = WeekdayShortNames[static_cast<std::size_t>(WeekdayOfDayNumber(number))];
            (entry.holidayDateText += weekday) += ')';
        }
        const bool listedOnly = occurrence.listedOnly;
        const bool substitute = occurrence.substitute;
        if (listedOnly || substitute) {
            // "(Name)" for a rule that is only listed, "Name (Ersatz)" for a substitute; put
            // together on the stack and assigned in one piece.
            const std::string_view name = WithoutTrailingBlanksInline(rule.name);
            const std::string_view substituteEnd = substitute ? Tr(" (Ersatz)") : std::string_view("");
            const std::size_t size = 2 * listedOnly + name.size() + substituteEnd.size();
            char text[64];
            if (size <= sizeof text) {
                text[0] = '(';
                std::memcpy(text + listedOnly, name.data(), name.size());
                std::memcpy(text + listedOnly + name.size(), substituteEnd.data(), substituteEnd.size());
                if (listedOnly) text[size - 1] = ')';
                entry.holidayName.assign(text, size);
            } else {
                (((entry.holidayName = listedOnly ? "(" : "") += name) += substituteEnd) += listedOnly ? ")" : "";
            }
        } else {
            entry.holidayName.assign(rule.name);
        }
    }
}

std::string HolidayRuleProblem(const HolidayRule& rule, bool blankIsUnentered) {
    const std::string_view letter = WithoutTrailingBlanks(WithoutLeadingBlanks(rule.letter));
    if (letter.empty() && blankIsUnentered) return {};
    // A rule read from a file was typed from these very fields; only blanks around the
    // letter make its meaning here differ.
    RuleValue typed;
    if (!rule.value.typed || letter.size() != rule.letter.size())
        typed = TypeHolidayRule({std::string(), std::string(letter), rule.weeksOrDay, rule.weekdayOrMonth});
    const RuleValue& v = typed.typed ? typed : rule.value;
    if (!v.problem.empty()) return v.problem;
    const bool first = !blankIsUnentered || !IsBlank(rule.weeksOrDay);
    const bool second = !blankIsUnentered || !IsBlank(rule.weekdayOrMonth);
    switch (v.kind) {
        case RuleKind::Fixed: {
            // A field not entered yet stands for any value it could still take.
            const bool dayFits = !first || (v.day >= 1 && v.day <= 31);
            const bool monthFits = !second || (v.month >= 1 && v.month <= 12);
            if (dayFits && monthFits && (!first || !second || IsRealFixedDay(v.day, v.month))) return {};
            std::string problem = "Kein Datum:";
            if (first) problem += " Tag " + std::to_string(v.day);
            if (first && second) problem += ",";
            if (second) problem += " Monat " + std::to_string(v.month);
            return problem;
        }
        case RuleKind::Weekday:
            // Field 3 holds day and month, field 4 the weekday.
            if (first && !IsRealFixedDay(v.day, v.month))
                return "Kein Datum: Tag " + std::to_string(v.day) + ", Monat " + std::to_string(v.month);
            if (second && v.weekday < 0)
                return "Kein Wochentag: " +
                       std::string(WithoutLeadingBlanks(WithoutTrailingBlanks(rule.weekdayOrMonth)));
            return {};
        case RuleKind::Easter:
        case RuleKind::Advent:
        case RuleKind::OrthodoxEaster: {
            if (!first) return {};
            long long offset = v.offset;
            if (!second) {
                // Some weekday field (-7 to 99 days) may still bring the weeks within a year.
                const long long weeks = 7LL * RuleFieldNumber(rule.weeksOrDay);
                if (weeks + 99 >= -MaxReferenceOffset && weeks - 7 <= MaxReferenceOffset) return {};
                offset = weeks;
            } else if (OffsetFits(offset)) {
                return {};
            }
            const char* reference = v.kind == RuleKind::Advent           ? " dem 1. Advent"
                                    : v.kind == RuleKind::OrthodoxEaster ? " orth. Ostern"
                                                                         : " Ostern";
            return std::to_string(offset < 0 ? -offset : offset) + " Tage " + (offset < 0 ? "vor" : "nach") +
                   reference + ": mehr als ein Jahr";
        }
        case RuleKind::OtherCalendar: {
            const std::string month(WithoutLeadingBlanks(WithoutTrailingBlanks(rule.weekdayOrMonth)));
            if (second && CalendarMonths(v.calendar) == 0) return "Kalender " + month.substr(0, 1) + " unbekannt";
            if (second && (v.month < 1 || v.month > CalendarMonths(v.calendar))) return "Kein Datum: Monat " + month;
            if (first && (v.day < -30 || v.day > 30))
                return "Kein Datum: Tag " + std::to_string(v.day) + (second ? ", Monat " + month : std::string());
            if (second && IsTableCalendar(v.calendar)) {
                const TableYears table = CalendarTableYears(v.calendar);
                const std::string name(1, v.calendar);
                if (v.firstYear > table.last) return "Tabelle " + name + " reicht bis " + std::to_string(table.last);
                if (v.lastYear < table.first) return "Tabelle " + name + " reicht ab " + std::to_string(table.first);
            }
            return {};
        }
        case RuleKind::Unknown: break;
    }
    return "Bezug " + std::string(SplitLetterField(letter).letter) + " unbekannt";
}

void CountMonthStatistics(int year, const YearDays& days, MonthStatisticsTable& s) {
    s.yearWeekendDays = 0;
    s.yearWeekdayHolidays = 0;
    int day = 1;
    for (int month = 1; month <= 12; ++month) {
        const int length = MonthLength(month, year);
        int weekend = 0, holidays = 0;
        for (int d = 0; d < length; ++d, ++day) {
            // code + 5 is above 10 for a weekend code (6, 7, -6, -7) and below 5 for a day off
            // on a weekday (-1 .. -5): two comparisons without a branch, which vectorise.
            const unsigned shifted = static_cast<unsigned>(days[static_cast<std::size_t>(day)]) + 5u;
            weekend += shifted > 10u;
            holidays += shifted < 5u;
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

}  // namespace zelo
