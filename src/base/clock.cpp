/*
 * Gives the local date, or a test's fixed one while its year is not 0.
 */
#include "base/clock.h"

#include <ctime>

namespace zelo {

namespace {
CivilDate fixedToday{0, 0, 0};
}

CivilDate Today() {
    if (fixedToday.year != 0) return fixedToday;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_mon counts from 0, tm_year from 1900.
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

void SetTodayForTesting(CivilDate date) { fixedToday = date; }

}  // namespace zelo
