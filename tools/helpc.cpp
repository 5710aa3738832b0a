// Help file compiler: turns the readable help source (UTF-8) into ZELO.HLP.
//   helpc SOURCE OUTPUT
#include <cstdio>
#include <string>

#include "base/files.h"
#include "help/help_file.h"
#include "help/help_source.h"

// Reads the source whole, parses it into a width and pages, then builds and writes the output,
// stopping at the first failure with exit code 1, or 2 for a wrong argument count.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: helpc SOURCE OUTPUT\n");
        return 2;
    }
    int errorNumber = 0;
    const auto text = zelo::ReadWholeFile(argv[1], &errorNumber);
    if (!text) {
        std::fprintf(stderr, "helpc: cannot read %s (error %d)\n", argv[1], errorNumber);
        return 1;
    }
    zelo::HelpSource source;
    std::string error;
    if (!zelo::ParseHelpSource(*text, source, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    // Reached only after a successful parse, so a faulty source leaves an existing output file as
    // it was.
    const int written = zelo::WriteFileAtomically(argv[2], zelo::BuildHelpFile(source.width, source.pages));
    if (written != 0) {
        std::fprintf(stderr, "helpc: cannot write %s (error %d)\n", argv[2], written);
        return 1;
    }
    return 0;
}
