#include "calc/due_dates.h"

#include <algorithm>

#include "base/files.h"
#include "base/numbers.h"
#include "calendar/date_values.h"
#include "calendar/holidays.h"

#include <map>

namespace zelo {

namespace {

std::string TwoDigits(int value) {
    return std::string(1, static_cast<char>('0' + value / 10 % 10)) + static_cast<char>('0' + value % 10);
}

constexpr std::size_t ShownDescription = 35;

// Days off (index = day of the year) of the years asked for so far, with the rules they
// were worked out from.
struct DaysOffCache {
    HolidayRules rules;
    std::map<int, std::array<bool, 367>> years;
};
DaysOffCache daysOff;

bool SameRules(const HolidayRules& a, const HolidayRules& b) {
    if (a.count != b.count) return false;
    for (int i = 1; i <= a.count && i <= MaxHolidayRules; ++i) {
        const HolidayRule& x = a.rules[static_cast<std::size_t>(i)];
        const HolidayRule& y = b.rules[static_cast<std::size_t>(i)];
        if (x.name != y.name || x.letter != y.letter || x.weeksOrDay != y.weeksOrDay ||
            x.weekdayOrMonth != y.weekdayOrMonth)
            return false;
    }
    return true;
}

// The cache for these rules; asked once per pay-day question, not per day.
void UseRules(const HolidayRules& rules) {
    if (SameRules(daysOff.rules, rules)) return;
    daysOff.years.clear();
    daysOff.rules = rules;
}

const std::array<bool, 367>& DaysOffOf(int year) {
    auto found = daysOff.years.find(year);
    if (found != daysOff.years.end()) return found->second;
    YearDays days;
    FillYearDays(year, days);
    ResolveHolidays(year, daysOff.rules, days, nullptr);
    std::array<bool, 367> off{};
    for (int day = 1; day <= 366; ++day) off[static_cast<std::size_t>(day)] = days[static_cast<std::size_t>(day)] < 0;
    return daysOff.years.emplace(year, off).first->second;
}

bool IsWorkingDay(int number) {
    const DateParts p = CivilFromDayNumber(number);
    if (WeekdayIndex(p.day, p.month, p.year) >= 5) return false;
    return !DaysOffOf(p.year)[static_cast<std::size_t>(DayOfYear(p.day, p.month, p.year))];
}

// PayDayOf with the cache already set to its rules.
PayDay PayDayOfCached(int day, int month, int year) {
    day = std::clamp(day, 1, MonthLength(month, year));
    int number = DayNumber(day, month, year);
    PayDay pay;
    // Never beyond the last day the calendar knows; at most a fortnight of days off in a row.
    for (int step = 0; step < 14 && number < LastDayNumber && !IsWorkingDay(number); ++step) {
        ++number;
        pay.moved = true;
    }
    const DateParts p = CivilFromDayNumber(number);
    pay.day = p.day;
    pay.month = p.month;
    pay.year = p.year;
    return pay;
}

std::string_view Part(std::string_view line, std::size_t from, std::size_t length) {
    if (from >= line.size()) return {};
    return line.substr(from, length);
}

}  // namespace

std::string LineDate(std::string_view line) { return std::string(Part(line, 0, 6)); }
std::string LineAmount(std::string_view line) { return std::string(Part(line, 6, 8)); }
std::string LineKind(std::string_view line) { return std::string(Part(line, 14, 3)); }
std::string LineDescription(std::string_view line) { return std::string(Part(line, 17, std::string_view::npos)); }

long long AmountHundredths(const std::string& amount) {
    long long value = 0;
    const std::string digits = amount.substr(0, std::min<std::size_t>(5, amount.size())) +
                               (amount.size() >= 2 ? amount.substr(amount.size() - 2) : amount);
    for (char c : digits)
        if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    return value;
}

namespace {

// The months of year an entry is due in, as ExpandDueDates counts them; none for an entry
// it passes over.
template <typename Add>
void ForEachDueMonth(const DueDateEntry& e, const DateParts& p, int year, Add add) {
    if (p.year > year) return;
    const char unit = e.period.empty() ? ' ' : UpperAscii(e.period.back());
    if (unit == 'M') {
        // A count of 0, none or below gives every month; a huge one at most the start month.
        const int every = std::clamp(NumericInt(e.period), 1, 12 * 200);
        int first = p.month;
        if (p.year < year) {
            for (int i = 0; i < 12 && first <= 12; ++i) first += every;
            first -= 12;
        }
        for (int month = first; month >= 1 && month <= 12; month += every) add(month);
    } else if (unit == 'J' || unit == 'E') {
        add(p.month);
    }
}

}  // namespace

std::uint16_t DueMonthBits(const DueDateEntry& entry, const DateParts& start, int year) {
    std::uint16_t bits = 0;
    ForEachDueMonth(entry, start, year, [&](int month) { bits |= static_cast<std::uint16_t>(1 << (month - 1)); });
    return bits;
}

bool ExpandDueDates(const std::vector<DueDateEntry>& entries, int year, std::vector<std::string>& list,
                    std::array<int, 13>& bounds) {
    list.clear();
    bounds.fill(0);
    std::array<int, 13> counts{};
    bool complete = true;
    std::vector<std::string> lines;
    // Month and day as MMDD with the line's place: sorting the pairs keeps equal dates in
    // the order of the entries without moving the texts around.
    std::vector<std::pair<int, int>> order;
    const std::size_t most = std::min(entries.size() * 12, static_cast<std::size_t>(MaxDueDateLines));
    lines.reserve(most);
    order.reserve(most);
    for (const DueDateEntry& e : entries) {
        if (!DueDateNumbersInRange(e)) continue;
        const DateText start = NormalizeDateInput(e.startDate);
        const DateParts p = SplitDate(start);
        if (p.year > year) continue;
        // Screen and printout show 35 characters of a description; a longer hand-made one
        // would only multiply with every month it is due in.
        const std::string tail =
            AlignRight(e.amount, 8) + AlignRight(e.kind, 3) + e.description.substr(0, ShownDescription);
        auto add = [&](int month) {
            if (static_cast<int>(lines.size()) >= MaxDueDateLines) {
                complete = false;
                return;
            }
            order.emplace_back(month * 100 + p.day, static_cast<int>(lines.size()));
            std::string& line = lines.emplace_back();
            line.reserve(6 + tail.size());
            line.append(start, 0, 3);  // DD.
            line += static_cast<char>('0' + month / 10);
            line += static_cast<char>('0' + month % 10);
            line += '.';
            line += tail;
            ++counts[static_cast<std::size_t>(month)];
        };
        ForEachDueMonth(e, p, year, add);
    }
    std::sort(order.begin(), order.end());
    list.reserve(lines.size());
    for (const auto& [key, place] : order) list.push_back(std::move(lines[static_cast<std::size_t>(place)]));
    for (int m = 1; m <= 12; ++m) bounds[static_cast<std::size_t>(m)] = bounds[m - 1] + counts[m];
    return complete;
}

bool OrderDueDates(const std::vector<DueDateEntry>& entries, int year, std::vector<DueDateKey>& keys) {
    keys.clear();
    bool complete = true;
    // Counted first: a year of a full file takes its keys exactly, without the slack of growing.
    std::size_t count = 0;
    for (const DueDateEntry& e : entries)
        if (DueDateNumbersInRange(e))
            ForEachDueMonth(e, SplitDate(NormalizeDateInput(e.startDate)), year, [&](int) { ++count; });
    keys.reserve(std::min(count, static_cast<std::size_t>(MaxDueDateLines)));
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const DueDateEntry& e = entries[index];
        if (!DueDateNumbersInRange(e)) continue;
        const DateParts p = SplitDate(NormalizeDateInput(e.startDate));
        ForEachDueMonth(e, p, year, [&](int month) {
            if (static_cast<int>(keys.size()) >= MaxDueDateLines) {
                complete = false;
                return;
            }
            keys.push_back({static_cast<std::uint32_t>(index), static_cast<std::int16_t>(month * 100 + p.day),
                            static_cast<std::uint8_t>(month)});
        });
    }
    // Equal dates keep the order of the entries, as in ExpandDueDates.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const DueDateKey& a, const DueDateKey& b) { return a.order < b.order; });
    return complete;
}

std::string DueDateLine(const DueDateEntry& entry, int month) {
    const DateText start = NormalizeDateInput(entry.startDate);
    std::string line;
    line.append(start, 0, 3);  // DD.
    line += static_cast<char>('0' + month / 10);
    line += static_cast<char>('0' + month % 10);
    line += '.';
    line += AlignRight(entry.amount, 8);
    line += AlignRight(entry.kind, 3);
    line += entry.description.substr(0, ShownDescription);
    return line;
}

DueDateSchedule ScheduleDueDates(DueDateFileRead read, int year, bool withNextYear) {
    DueDateSchedule schedule;
    schedule.year = year;
    schedule.withNextYear = withNextYear;
    schedule.fileLonger = read.longer;
    schedule.entries = std::move(read.entries);
    const std::vector<DueDateEntry>& entries = schedule.entries;
    schedule.refused = static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [](const DueDateEntry& e) { return !DueDateNumbersInRange(e); }));
    schedule.cut = !ExpandDueDates(entries, year, schedule.thisYear.lines, schedule.thisYear.monthEnd);
    if (withNextYear && year < MaxYear &&
        !ExpandDueDates(entries, year + 1, schedule.nextYear.lines, schedule.nextYear.monthEnd))
        schedule.cut = true;
    return schedule;
}

void ForgetDaysOff() { daysOff.years.clear(); }

PayDay PayDayOf(int day, int month, int year, const HolidayRules& rules) {
    UseRules(rules);
    return PayDayOfCached(day, month, year);
}

void ToPayDays(std::vector<std::string>& list, std::array<int, 13>& bounds, std::vector<bool>& moved, int year,
               const std::vector<std::string>& previousYear, const HolidayRules& rules) {
    UseRules(rules);
    struct Line {
        std::string text;
        int month;
        int key;  // MMDD of the pay day
        bool moved;
    };
    std::vector<Line> lines;
    lines.reserve(list.size() + 8);
    auto digits = [](const std::string& line, std::size_t at) {
        const auto digit = [&](std::size_t i) { return line[i] >= '0' && line[i] <= '9' ? line[i] - '0' : 0; };
        return line.size() > at + 1 ? digit(at) * 10 + digit(at + 1) : 0;
    };
    auto take = [&](std::string line, int lineYear) {
        const int month = digits(line, 3);
        if (month < 1 || month > 12) return;
        const PayDay pay = PayDayOfCached(digits(line, 0), month, lineYear);
        if (pay.year != year) return;
        line.replace(0, 6, TwoDigits(pay.day) + "." + TwoDigits(pay.month) + ".");
        lines.push_back({std::move(line), pay.month, pay.month * 100 + pay.day, pay.moved});
    };
    // Only December's last days can move into the next year.
    if (year > MinYear)
        for (const std::string& line : previousYear)
            if (digits(line, 3) == 12) take(line, year - 1);
    for (std::string& line : list) take(std::move(line), year);
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.key < b.key; });
    list.clear();
    moved.clear();
    std::array<int, 13> counts{};
    for (Line& line : lines) {
        ++counts[static_cast<std::size_t>(line.month)];
        moved.push_back(line.moved);
        list.push_back(std::move(line.text));
    }
    bounds.fill(0);
    for (int m = 1; m <= 12; ++m) bounds[static_cast<std::size_t>(m)] = bounds[m - 1] + counts[m];
}

void ToPayDays(DueDateSchedule& schedule, const HolidayRules& rules) {
    const int year = schedule.year;
    std::vector<std::string> previous;
    std::array<int, 13> previousBounds{};
    if (year > MinYear) ExpandDueDates(schedule.entries, year - 1, previous, previousBounds);
    const std::vector<std::string> fileDays = schedule.thisYear.lines;
    ToPayDays(schedule.thisYear.lines, schedule.thisYear.monthEnd, schedule.thisYear.moved, year, previous, rules);
    if (schedule.withNextYear && year < MaxYear)
        ToPayDays(schedule.nextYear.lines, schedule.nextYear.monthEnd, schedule.nextYear.moved, year + 1, fileDays,
                  rules);
}

}  // namespace zelo
