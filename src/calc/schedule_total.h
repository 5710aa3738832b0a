// The total of the payment schedule as its printout and the command line write it.
#pragma once

#include <string>

namespace zelo {

// The total of a printout in hundredths, written with a decimal comma, right-aligned in 9
// characters or whole when longer.
std::string ScheduleTotalText(long long hundredths);

}  // namespace zelo
