// Handing a filed printout to the system's print queue. The command is the first line of
// the file DRUCKBEF.DAT in the port directory (for example "lp -d Buero"): its words, a
// word in double quotes kept whole, run without a shell, with the PDF's path added as the
// last argument. A command that does not end in time is stopped.
#pragma once

#include <string>
#include <vector>

namespace zelo {

inline constexpr const char* PrintCommandFile = "DRUCKBEF.DAT";
// How long the command may take before it counts as not answering.
inline int printCommandTimeoutMilliseconds = 15000;

// The words of a command line; empty for a line of blanks or a comment (#).
std::vector<std::string> SplitCommandLine(const std::string& line);

// The command of the directory's DRUCKBEF.DAT. A file that cannot be read whole, or that
// someone else may change (another owner than the user or root, or writable by group or
// others), gives no command but the message why.
struct PrintCommand {
    std::vector<std::string> words;  // empty when there is none
    int error = 0;                   // 0, or why the file gives no command
    std::string message;             // CP437, what the user is told when error is set
};
PrintCommand PrintCommandOf(const std::string& directory);

struct PrintCommandResult {
    bool ran = false;     // a command was configured
    int error = 0;        // 0, or the printer error number of a failure
    std::string message;  // CP437, what the user is told
    // What a failed command said, line by line in CP437, when it does not fit the message
    // line; empty when it said nothing or its words end the message.
    std::vector<std::string> said;
};

// Runs the directory's command for the PDF, if one is configured.
PrintCommandResult RunPrintCommand(const std::string& directory, const std::string& pdfPath);

}  // namespace zelo
