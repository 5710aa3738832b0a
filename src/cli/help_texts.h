// The help of the commands (UTF-8) in the current language: the overview in `zelo --help`
// and `zelo BEFEHL --help`.
#pragma once

#include <string>
#include <string_view>

namespace zelo::cli {

// Which of the shared options a command takes, so its help names only those.
struct HelpOptions {
    bool holidayFile = true;  // --datei, --land
    bool format = true;       // --format
    bool dates = false;       // dates among its words
};

std::string OverviewHelp();
std::string CommandHelp(std::string_view word, const HelpOptions& options);

}  // namespace zelo::cli
