#include "calc/vacation_plan.h"

#include <algorithm>
#include <cstdlib>

#include "base/translation.h"
#include "calendar/holidays.h"

namespace zelo {

namespace {

constexpr bool IsWorkingDay(int entry) { return entry >= 1 && entry <= 5; }
constexpr bool IsFriday(int entry) { return entry == 5 || entry == -5; }
constexpr bool IsSaturday(int entry) { return entry == 6 || entry == -6; }

}  // namespace

std::string_view CheckPlannerInputs(int dayCount, std::string_view periodStart, std::string_view periodEnd) {
    const int span = DayNumber(periodEnd) - DayNumber(periodStart);
    const int startYear = SplitDate(periodStart).year;
    const int endYear = SplitDate(periodEnd).year;
    std::string_view message;
    // German, as the command line looks for them; shown through Tr.
    if (span < 10) message = TrNoop("Zeitraum zu klein - mindestens 10 Tage");
    if (span < dayCount) message = TrNoop("Anzahl Tage ist größer als gewählter Zeitraum"_cp);
    if (span + dayCount > 730) message = TrNoop("Zeitraum zu groß - maximal 730 Tage"_cp);
    if (dayCount < 1 || (endYear != startYear && endYear != startYear + 1)) message = TrNoop("Eingabefehler");
    return message;
}

void BuildPeriodTable(PeriodTable& table, int firstYear, const HolidayRules& rules) {
    table.firstYear = firstYear;
    table.baseDayNumber = DayNumber(31, 12, firstYear - 1);
    int position = 0;
    YearDays days;
    for (int year = firstYear; year < firstYear + 3; ++year) {
        FillYearDays(year, days);
        ResolveHolidays(year, rules, days, nullptr);
        const int length = DaysInYear(year);
        std::copy_n(days.begin() + 1, length, table.entries.begin() + 1 + position);
        position += length;
    }
    table.length = position;
}

PlanPeriod PeriodPositions(const PeriodTable& table, std::string_view periodStart, std::string_view periodEnd) {
    PlanPeriod period;
    period.first = DayNumber(periodStart) - table.baseDayNumber;
    period.last = DayNumber(periodEnd) - table.baseDayNumber;
    period.everyWeekday = DayNumber(periodEnd) - DayNumber(periodStart) < 61;
    return period;
}

void CollectCandidates(const PeriodTable& table, const PlanPeriod& period, int planMode, int dayCount,
                       std::vector<VacationCandidate>& candidates) {
    candidates.clear();
    if (dayCount < 1) return;
    const int first = std::max(period.first, 1);
    const int last = std::min(period.last - dayCount, table.length);
    const auto entry = [&table](int position) { return table.entries[static_cast<std::size_t>(position)]; };
    int lastStart = 0;
    for (int p = first; p <= last; ++p) {
        const int v = entry(p);
        const int code = std::abs(v);
        if (code < 1 || code > 5 || !(v < 0 || period.everyWeekday)) continue;
        // A vacation from Monday or Tuesday takes the weekend before it along.
        int q = p;
        if (code == 1) q = p - 2;
        if (code == 2) q = p - 3;
        q = std::max(q, 1);
        const bool tooClose = q - lastStart <= 1;
        lastStart = q;
        if (tooClose) continue;

        VacationCandidate candidate;
        candidate.startPos = q;
        if (planMode == 1) {
            const int end = std::min(q + dayCount - 1, table.length);
            for (int i = q; i <= end; ++i)
                if (IsWorkingDay(entry(i))) ++candidate.vacationDays;
            candidate.daysOff = dayCount;
            if (IsFriday(entry(end))) candidate.daysOff += 2;
            else if (IsSaturday(entry(end))) candidate.daysOff += 1;
        } else {
            int length = 0;
            bool complete = false;
            int position = q;
            for (; position <= table.length; ++position) {
                ++length;
                if (IsWorkingDay(entry(position)) && ++candidate.vacationDays == dayCount) {
                    complete = true;
                    break;
                }
            }
            // A walk cut by the end of the table keeps the vacation days it found.
            candidate.daysOff = length;
            if (complete && IsFriday(entry(position))) candidate.daysOff += 2;
        }
        candidates.push_back(candidate);
    }
}

void OrderCandidates(std::vector<VacationCandidate>& candidates, int planMode) {
    if (planMode == 1)
        std::stable_sort(
            candidates.begin(), candidates.end(),
            [](const VacationCandidate& x, const VacationCandidate& y) { return x.vacationDays < y.vacationDays; });
    else
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const VacationCandidate& x, const VacationCandidate& y) { return x.daysOff > y.daysOff; });
}

int ShownVacationCount(const std::vector<VacationCandidate>& candidates) {
    const int available = static_cast<int>(candidates.size());
    int shown = 0;
    while (shown < available && shown < MaxShownVacations) {
        ++shown;
        if (shown >= 2 && candidates[static_cast<std::size_t>(shown - 1)].daysOff <=
                              candidates[static_cast<std::size_t>(shown - 2)].daysOff - 2)
            break;
    }
    return shown;
}

DateText VacationStartDate(const PeriodTable& table, const VacationCandidate& candidate) {
    return DateFromDayNumber(table.baseDayNumber + candidate.startPos);
}

DateText VacationEndDate(const PeriodTable& table, const VacationCandidate& candidate) {
    return DateFromDayNumber(table.baseDayNumber + candidate.startPos + candidate.daysOff - 1);
}

}  // namespace zelo
