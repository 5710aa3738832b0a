// The month notes file of the monthly printout: title, heading and the day lines with
// their three note lines, and what the reader found wrong.
#include "base/cp437.h"
#include "formats/month_notes.h"
#include "fuzz_input.h"

using namespace zelo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const MonthNotesRead read = ReadMonthNotes(fuzz::Bytes(data, size));
    const MonthNotes& notes = read.notes;
    // What the editor writes reads back as it was (unless its CP437 bytes happen to read as UTF-8).
    const std::string written = MonthNotesFileText(notes);
    if (DataFileText(written) == written) {
        const MonthNotes back = ReadMonthNotes(written).notes;
        fuzz::Require(back.title == notes.title && back.heading == notes.heading);
        for (int day = 1; day <= 31; ++day)
            fuzz::Require(back.days[day] == (notes.HasNotes(day) ? notes.days[day] : DayNotes{}));
    }
    for (const auto& day : notes.days)
        for (const std::string& line : day) fuzz::Require(line.size() <= 39 || &line == &day[0]);
    return 0;
}
