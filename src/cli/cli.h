// The command line for scripts: `zelo BEFEHL ...` computes without a terminal, writes to
// standard output and ends. The screen program never starts for a command word.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/translation.h"

namespace zelo::cli {

// True when the first argument names a command rather than a switch of the screen program.
bool IsCommandWord(std::string_view word);

// The words of a command line (without the program name) for RunCommand, when its first
// word that is no option is not a switch of the screen program (those start with "/"): that
// word first, then the options before it and the words after it, so `zelo --land BY
// feiertage` is `zelo feiertage --land BY`, and a mistyped command word is refused rather than
// opening the screen. Nothing when the screen program is meant.
std::optional<std::vector<std::string>> CommandLineWords(const std::vector<std::string>& args);

// How the process around a command looks: a terminal gets colours, and its width lays out
// the yearly calendar.
struct Surroundings {
    bool colourTerminal = false;
    int terminalWidth = 0;  // 0: not a terminal
};

struct CommandResult {
    int status = 0;   // 0 done, 1 a file could not be read or written, 2 bad input
    std::string out;  // UTF-8 for standard output, where no sink took it
    std::string err;  // UTF-8 for standard error
};

// Where standard output goes as it is made (UTF-8); false once a write failed. Without one
// the output is collected in CommandResult::out.
using OutputSink = std::function<bool(std::string_view)>;

// The message of a failed write to standard output (status 1).
inline constexpr std::string_view OutputFailedMessage = TrNoop("zelo: Die Ausgabe konnte nicht geschrieben werden.\n");

// Runs one command; args[0] is the command word, the rest as typed (UTF-8).
CommandResult RunCommand(const std::vector<std::string>& args, const Surroundings& surroundings = {},
                         const OutputSink& sink = {});

// The commands' part of `zelo --help` (UTF-8).
std::string CommandOverview();

}  // namespace zelo::cli
