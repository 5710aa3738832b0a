#include "cli/schedule.h"

#include <algorithm>
#include <array>

#include "base/numbers.h"
#include "calc/due_dates.h"
#include "calendar/date_values.h"

namespace zelo::cli {

ScheduleResult ListDueDates(const std::vector<DueDateEntry>& entries, const ScheduleRequest& request) {
    ScheduleResult result;
    std::vector<std::string> lines;
    std::array<int, 13> bounds{};
    result.cut = !ExpandDueDates(entries, request.year, lines, bounds);
    const int first = request.firstMonth > 0 ? request.firstMonth : 1;
    const int last = request.firstMonth > 0 ? request.lastMonth : 12;
    const int from = bounds[static_cast<std::size_t>(first - 1)];
    const int to = bounds[static_cast<std::size_t>(last)];
    result.dates.reserve(static_cast<std::size_t>(std::max(to - from, 0)));
    for (int position = from + 1; position <= to; ++position) {
        std::string& listed = lines[static_cast<std::size_t>(position - 1)];
        if (!request.kindFilter.empty() && LineKind(listed) != request.kindFilter) continue;
        DueDate due;
        due.line = std::move(listed);  // each line is listed once
        const std::string& line = due.line;
        const int month = NumericInt(line.substr(3, 2));
        const int day = std::clamp(NumericInt(line.substr(0, 2)), 1, MonthLength(month, request.year));
        due.date = MakeDateText(day, month, request.year);
        due.hundredths = AmountHundredths(LineAmount(line));
        result.totalHundredths += due.hundredths;
        result.dates.push_back(std::move(due));
    }
    return result;
}

}  // namespace zelo::cli
