#include "calc/schedule_total.h"

namespace zelo {

std::string ScheduleTotalText(long long hundredths) {
    if (hundredths < 0) hundredths = 0;
    const long long fraction = hundredths % 100;
    std::string text = std::to_string(hundredths / 100) + "," + (fraction < 10 ? "0" : "") + std::to_string(fraction);
    // A total of a million or more is written whole: cut, it would be a wrong sum.
    if (text.size() >= 9) return text;
    return std::string(9 - text.size(), ' ') + text;
}

}  // namespace zelo
