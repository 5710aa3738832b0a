// The help file ZELO.HLP: every page the program can ask for, looked up and read.
#include "fuzz_input.h"
#include "help/help_file.h"

using namespace zelo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    // The help contexts in use lie far below 64; a stray one must not harm either.
    for (int page = -1; page <= 64; ++page) {
        const auto read = ReadHelpPage(bytes, page);
        if (!read) continue;
        fuzz::Require(read->width >= MinHelpWidth && read->width <= MaxHelpWidth);
        fuzz::Require(read->lines.size() <= static_cast<std::size_t>(MaxHelpLines));
        for (const std::string& line : read->lines) fuzz::Require(line.size() <= static_cast<std::size_t>(read->width));
    }
    ReadHelpPage(bytes, static_cast<int>(fuzz::Choice(bytes) & 0x7fffffff));
    return 0;
}
