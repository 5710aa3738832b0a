#include "calc/due_dates.h"

#include <algorithm>

#include "base/files.h"
#include "base/numbers.h"
#include "calendar/date_values.h"
#include "ui/toolkit.h"

namespace zelo {

namespace {

std::string TwoDigits(int value) {
    return std::string(1, static_cast<char>('0' + value / 10 % 10)) + static_cast<char>('0' + value % 10);
}

std::string SortKey(const std::string& line) { return line.substr(3, 2) + line.substr(0, 2); }

std::string_view Part(std::string_view line, std::size_t from, std::size_t length) {
    if (from >= line.size()) return {};
    return line.substr(from, length);
}

}  // namespace

std::string LineDate(std::string_view line) { return std::string(Part(line, 0, 6)); }
std::string LineAmount(std::string_view line) { return std::string(Part(line, 6, 8)); }
std::string LineKind(std::string_view line) { return std::string(Part(line, 14, 3)); }
std::string LineDescription(std::string_view line) { return std::string(Part(line, 17, std::string_view::npos)); }

bool ExpandDueDates(const std::vector<DueDateEntry>& entries, int year, std::vector<std::string>& list,
                    std::array<int, 13>& bounds) {
    list.clear();
    bounds.fill(0);
    std::array<int, 13> counts{};
    bool complete = true;
    for (const DueDateEntry& e : entries) {
        const DateText start = NormalizeDateInput(e.startDate);
        const DateParts p = SplitDate(start);
        if (p.year > year) continue;
        const std::string dayText = start.substr(0, 2);
        const std::string tail = AlignRight(e.amount, 8) + AlignRight(e.kind, 3) + e.description;
        auto add = [&](int month) {
            if (static_cast<int>(list.size()) >= MaxDueDateLines) {
                complete = false;
                return;
            }
            list.push_back(dayText + "." + TwoDigits(month) + "." + tail);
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
    std::stable_sort(list.begin(), list.end(),
                     [](const std::string& a, const std::string& b) { return SortKey(a) < SortKey(b); });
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
    scheduleFileError = TryOpenFile("9" + std::string(fileName));
    if (scheduleFileError != 0) {
        scheduleError = 1;
        return;
    }
    int error = 0;
    const auto bytes = ReadWholeFile(std::string(fileName), &error);
    if (!bytes) {
        ShowKeyBar(FileErrorMessage(error, fileName));
        Beep();
        GetKey();
        scheduleError = 1;
        scheduleFileError = error;
        return;
    }
    const std::vector<DueDateEntry> entries = ReadDueDateEntries(*bytes);
    dueDatesCut = !ExpandDueDates(entries, settings.SelectedYear, DueDateList, monthEnd);
    if (nextYear && settings.SelectedYear < MaxYear &&
        !ExpandDueDates(entries, settings.SelectedYear + 1, NextYearDueDateList, nextYearMonthEnd))
        dueDatesCut = true;
}

}  // namespace zelo
