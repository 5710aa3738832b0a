// The due dates of a year as the payment schedule lists them, for the commands: the
// months asked for, one kind or all, each with the real day it falls on and the total.
#pragma once

#include <string>
#include <vector>

#include "formats/due_date_format.h"

namespace zelo::cli {

struct ScheduleRequest {
    int year = 0;
    int firstMonth = 0;  // 0: the whole year
    int lastMonth = 0;
    std::string kindFilter;  // "" all kinds, else a code right-aligned in 3
};

struct DueDate {
    std::string line;  // the schedule's line: DD.MM., amount, kind, description
    std::string date;  // DD.MM.YYYY of a real day: a day the month lacks (31.04.) is its last
    long long hundredths = 0;
};

struct ScheduleResult {
    std::vector<DueDate> dates;
    long long totalHundredths = 0;
    bool cut = false;  // the year held more due dates than a list takes
};

ScheduleResult ListDueDates(const std::vector<DueDateEntry>& entries, const ScheduleRequest& request);

}  // namespace zelo::cli
