// The reader of iCalendar files as a module the program loads on the first import: libical
// and the libraries behind it then cost a start of the program (and every other command)
// nothing.
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include "base/language.h"
#include "base/translation.h"
#include "formats/notes_import.h"
#include "ical/ical_reader.h"

// Only C types cross: the program carries its own copy of the C++ runtime. The result comes
// back in the form of EncodeCalendarRead, handed to the caller's sink.
extern "C" __attribute__((visibility("default"))) void ZeloReadICalendarV1(
    const char* bytes, std::size_t size, int fromYear, int fromMonth, int toYear, int toMonth,
    void (*sink)(void*, const char*, std::size_t), void* context) {
    std::string encoded;
    // No exception may cross into the program either.
    try {
        const zelo::MonthSpan span{fromYear, fromMonth, toYear, toMonth};
        encoded = zelo::EncodeCalendarRead(zelo::ReadICalendar(std::string_view(bytes, size), span));
    } catch (const std::exception&) {
        zelo::CalendarRead read;
        read.fault = zelo::Tr("iCalendar-Import: Speicher reicht nicht");
        encoded = zelo::EncodeCalendarRead(read);
    }
    sink(context, encoded.data(), encoded.size());
}

// The module's own copy of the program's language, handed over once after loading it.
extern "C" __attribute__((visibility("default"))) void ZeloICalendarUseLanguageV1(int english) {
    zelo::SetLanguage(english != 0 ? zelo::Language::English : zelo::Language::German);
}
