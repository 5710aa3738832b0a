// The month notes file of the monthly printout: title, heading and the day lines with
// their three note lines.
#include "fuzz_input.h"
#include "print/printouts/calendar_printouts.h"

using namespace zelo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const MonthNotes notes = ParseMonthNotes(fuzz::Bytes(data, size));
    for (const auto& day : notes.days)
        for (const std::string& line : day) fuzz::Require(line.size() <= 39 || &line == &day[0]);
    return 0;
}
