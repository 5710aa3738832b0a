// The import's reader of iCalendar files (libical underneath): any bytes give notes of the
// months asked for, short and without control characters, and cross the module's hand-over
// whole.
#include <cstdlib>
#include <ctime>

#include "formats/notes_import.h"
#include "fuzz_input.h"
#include "ical/ical_reader.h"

using namespace zelo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool zone = [] {
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
        return true;
    }();
    (void)zone;
    const std::string_view bytes = fuzz::Bytes(data, size);
    const int year = fuzz::YearOf(bytes);
    const MonthSpan span{year, 1, year, 12};
    const CalendarRead read = ReadICalendar(bytes, span);
    fuzz::Require(read.readable || read.notes.empty());
    for (const CalendarNote& note : read.notes) {
        fuzz::Require(note.year == year && note.month >= 1 && note.month <= 12 && note.day >= 1 && note.day <= 31);
        fuzz::Require(!note.text.empty() && note.text.size() <= MonthNoteLength && note.key.size() == 16);
        for (unsigned char c : note.text) fuzz::Require(c >= 0x20 && c != 0x7f);
    }
    const CalendarRead back = DecodeCalendarRead(EncodeCalendarRead(read));
    fuzz::Require(back.readable == read.readable && back.eventsTaken == read.eventsTaken &&
                  back.eventsOutside == read.eventsOutside && back.unreadLines == read.unreadLines &&
                  back.notes.size() == read.notes.size());
    return 0;
}
