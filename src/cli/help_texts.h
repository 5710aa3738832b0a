// The help of the commands (UTF-8): the overview in `zelo --help` and `zelo BEFEHL --help`.
#pragma once

#include <string_view>

namespace zelo::cli {

std::string_view OverviewHelp();
std::string_view CommandHelp(std::string_view word);

}  // namespace zelo::cli
