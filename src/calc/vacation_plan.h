// The search of the vacation planner: the day table of the period's years, the candidate
// starts, both optimisations, their order and the lines worth showing. No screen here.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "calendar/date_values.h"
#include "calendar/holidays.h"

namespace zelo {

// Message of the last failing input check, or "" when the inputs are usable.
std::string_view CheckPlannerInputs(int dayCount, std::string_view periodStart, std::string_view periodEnd);

// Day codes of three consecutive years from firstYear (the period's two and the year after,
// which a long vacation may reach). Position p is day number baseDayNumber + p.
struct PeriodTable {
    static constexpr int Capacity = 3 * 366;
    int firstYear = 0;
    int baseDayNumber = 0;
    int length = 0;  // filled positions 1..length
    std::array<int, Capacity + 1> entries{};
};

// The day codes of the three years from firstYear with the days off of the rules.
void BuildPeriodTable(PeriodTable& table, int firstYear, const HolidayRules& rules);

struct VacationCandidate {
    int daysOff = 0;
    int startPos = 0;
    int vacationDays = 0;
};

// The period as table positions a..z (a = day of the year of the start).
struct PlanPeriod {
    int first = 0;
    int last = 0;
    // Below 61 days every weekday may start a vacation, above only weekday holidays.
    bool everyWeekday = false;
};

PlanPeriod PeriodPositions(const PeriodTable& table, std::string_view periodStart, std::string_view periodEnd);

// planMode 1: vacations of dayCount calendar days, fewest vacation days wanted; planMode 2:
// dayCount vacation days, as many days off as possible. Candidates in start order.
void CollectCandidates(const PeriodTable& table, const PlanPeriod& period, int planMode, int dayCount,
                       std::vector<VacationCandidate>& candidates);

// Stable: equal keys keep their start order.
void OrderCandidates(std::vector<VacationCandidate>& candidates, int planMode);

inline constexpr int MaxShownVacations = 6;

// How many of the ordered candidates are shown: at most six, and none after the first one
// whose days off fall two or more below those of the line before.
int ShownVacationCount(const std::vector<VacationCandidate>& candidates);

// Start and end date of a vacation (the end includes the free days counted after it).
DateText VacationStartDate(const PeriodTable& table, const VacationCandidate& candidate);
DateText VacationEndDate(const PeriodTable& table, const VacationCandidate& candidate);

}  // namespace zelo
