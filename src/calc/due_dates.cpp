#include "calc/due_dates.h"

#include <algorithm>

#include "base/files.h"
#include "base/numbers.h"
#include "calendar/date_values.h"
#include "calendar/holidays.h"
#include "ui/file_dialogs.h"
#include "ui/toolkit.h"

#include <map>

namespace zelo {

namespace {

std::string TwoDigits(int value) {
    return std::string(1, static_cast<char>('0' + value / 10 % 10)) + static_cast<char>('0' + value % 10);
}

constexpr std::size_t kShownDescription = 35;

// Days off (index = day of the year) of the years asked for so far, from HolidayRuleTable.
std::map<int, std::array<bool, 367>> daysOff;

const std::array<bool, 367>& DaysOffOf(int year) {
    auto found = daysOff.find(year);
    if (found != daysOff.end()) return found->second;
    // The holiday tables belong to the shown year; they are borrowed and put back.
    const int shownYear = settings.SelectedYear;
    const YearDays shownDays = YearDayTable;
    const HolidayListTable shownList = HolidayList;
    settings.SelectedYear = year;
    BuildYearDayTable();
    BuildHolidayList();
    std::array<bool, 367> off{};
    for (int day = 1; day <= 366; ++day) off[static_cast<std::size_t>(day)] = YearDayTable[static_cast<std::size_t>(day)] < 0;
    settings.SelectedYear = shownYear;
    YearDayTable = shownDays;
    HolidayList = shownList;
    return daysOff.emplace(year, off).first->second;
}

bool IsWorkingDay(int number) {
    const DateParts p = CivilFromDayNumber(number);
    if (WeekdayIndex(p.day, p.month, p.year) >= 5) return false;
    return !DaysOffOf(p.year)[static_cast<std::size_t>(DayOfYear(p.day, p.month, p.year))];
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
            AlignRight(e.amount, 8) + AlignRight(e.kind, 3) + e.description.substr(0, kShownDescription);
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
    std::sort(order.begin(), order.end());
    list.reserve(lines.size());
    for (const auto& [key, place] : order) list.push_back(std::move(lines[static_cast<std::size_t>(place)]));
    for (int m = 1; m <= 12; ++m) bounds[static_cast<std::size_t>(m)] = bounds[m - 1] + counts[m];
    return complete;
}

void LoadDueDates(std::string_view fileName, bool nextYear) {
    DueDateList.clear();
    monthEnd.fill(0);
    NextYearDueDateList.clear();
    nextYearMonthEnd.fill(0);
    scheduleError = 0;
    scheduleFileError = 0;
    dueDatesCut = false;
    dueDateFileLonger = false;
    dueDatesRefused = 0;
    scheduleFileError = TryOpenFile("9" + std::string(fileName));
    if (scheduleFileError != 0) {
        scheduleError = 1;
        return;
    }
    int error = 0;
    const auto bytes = ReadFilePrefix(std::string(fileName), MaxDueDateFileBytes + 1, &error);
    if (!bytes) {
        ShowKeyBar(FileErrorMessage(error, fileName));
        Beep();
        GetKey();
        scheduleError = 1;
        scheduleFileError = error;
        return;
    }
    DueDateFileRead read = ReadDueDateFile(*bytes);
    dueDateFileLonger = read.longer;
    LoadedDueDateEntries = std::move(read.entries);
    const std::vector<DueDateEntry>& entries = LoadedDueDateEntries;
    dueDatesRefused = static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                                     [](const DueDateEntry& e) { return !DueDateNumbersInRange(e); }));
    dueDatesCut = !ExpandDueDates(entries, settings.SelectedYear, DueDateList, monthEnd);
    if (nextYear && settings.SelectedYear < MaxYear &&
        !ExpandDueDates(entries, settings.SelectedYear + 1, NextYearDueDateList, nextYearMonthEnd))
        dueDatesCut = true;
}

void ForgetDaysOff() { daysOff.clear(); }

PayDay PayDayOf(int day, int month, int year) {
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

void ToPayDays(std::vector<std::string>& list, std::array<int, 13>& bounds, std::vector<bool>& moved, int year,
               const std::vector<std::string>& previousYear) {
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
        const PayDay pay = PayDayOf(digits(line, 0), month, lineYear);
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

void TellAboutDueDateFile() {
    if (dueDateFileLonger)
        TellFileTooLong(DueDateFileName, static_cast<int>(LoadedDueDateEntries.size()), "Einträge"_cp);
    if (dueDatesRefused > 0)
        ShowMessage("{ " + std::string(DueDateFileName) + " }  " +
                        (dueDatesRefused == 1 ? std::string("1 Eintrag mit ungültigen Zahlen wird"_cp)
                                              : std::to_string(dueDatesRefused) +
                                                    std::string(" Einträge mit ungültigen Zahlen werden"_cp)) +
                        std::string(" übergangen"_cp),
                    "0");
}

}  // namespace zelo
