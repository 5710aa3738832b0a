// The font files *.FNT rendering large text: the month and day texts of the printouts in
// every way they are printed, for 9 and 24 needles, and a run of other character codes.
#include <string>

#include "fuzz_input.h"
#include "print/large_text.h"

using namespace zelo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    const std::uint32_t choice = fuzz::Choice(bytes);
    const int pins = (choice & 1) ? 24 : 9;
    const LargeTextStyle style{.trim = ((choice >> 1) & 1) != 0,
                               .extraColumns = static_cast<int>((choice >> 2) % 4),
                               .stretch = 1 + static_cast<int>((choice >> 4) % 3),
                               .invert = ((choice >> 6) & 1) != 0};
    // A run of codes from anywhere in 0..255, so that over the runs every record is read.
    std::string codes;
    for (unsigned c = choice >> 8; codes.size() < 16; ++c) codes += static_cast<char>(c & 0xFF);
    for (std::string_view text :
         {std::string_view("Dezember 2099"), std::string_view(" 31"), std::string_view(codes)}) {
        LargeTextStrips strips;
        RenderLargeTextFromBytes(bytes, pins, text, strips, style);
        // The three strips of a text are printed one under the other: equal widths.
        fuzz::Require(strips[0].size() == strips[1].size() && strips[1].size() == strips[2].size());
        fuzz::Require(strips[0].size() % (pins == 24 ? 3 : 1) == 0);
    }
    return 0;
}
