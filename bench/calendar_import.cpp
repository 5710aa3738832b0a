// The import of an iCalendar file of 10,000 events for a year (target: below 0.5 s): timed
// events in a time zone of the file's VTIMEZONE, all-day events over several days, and weekly
// series with an excluded day. Read alone, and read into twelve new month notes files.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>
#include <cstdio>
#include <ctime>
#include <string>

#include "formats/month_notes.h"
#include "formats/notes_import.h"
#include "ical/ical_reader.h"

namespace {

using namespace zelo;

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

const std::string& YearOfEvents() {
    static const std::string calendar = [] {
        std::string text =
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//DE\r\n"
            "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\n"
            "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nDTSTART:19700329T020000\r\n"
            "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\n"
            "BEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nDTSTART:19701025T030000\r\n"
            "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
        for (int i = 0; i < 10000; ++i) {
            const int month = i % 12 + 1, day = i / 12 % 28 + 1;
            const std::string date = "2027" + TwoDigits(month) + TwoDigits(day);
            text += "BEGIN:VEVENT\r\nUID:event-" + std::to_string(i) + "@bench.example\r\n";
            text += "DTSTAMP:20270101T000000Z\r\n";
            if (i % 20 == 0) {
                text += "DTSTART;TZID=Europe/Berlin:" + date + "T183000\r\nDURATION:PT1H\r\n";
                text += "RRULE:FREQ=WEEKLY;COUNT=10\r\nEXDATE;TZID=Europe/Berlin:" + date + "T183000\r\n";
            } else if (i % 7 == 0) {
                text += "DTSTART;VALUE=DATE:" + date + "\r\nDTEND;VALUE=DATE:2027" + TwoDigits(month) +
                        TwoDigits(day + 1) + "\r\n";
            } else {
                text += "DTSTART;TZID=Europe/Berlin:" + date + "T" + TwoDigits(8 + i % 10) + "1500\r\n";
                text += "DTEND;TZID=Europe/Berlin:" + date + "T" + TwoDigits(9 + i % 10) + "0000\r\n";
            }
            text += "SUMMARY:Termin Nummer " + std::to_string(i) + " mit Text\\, der l\xc3\xa4nger ist\r\n";
            text += "END:VEVENT\r\n";
        }
        return text + "END:VCALENDAR\r\n";
    }();
    return calendar;
}

const MonthSpan Year2027{2027, 1, 2027, 12};

void SetUpZone() {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
}

void BM_ReadTenThousandEvents(benchmark::State& state) {
    SetUpZone();
    const std::string& calendar = YearOfEvents();
    std::size_t notes = 0;
    for (auto _ : state) {
        const CalendarRead read = ReadICalendar(calendar, Year2027);
        notes = read.notes.size();
        benchmark::DoNotOptimize(notes);
    }
    state.counters["notes"] = static_cast<double>(notes);
    state.counters["bytes"] = static_cast<double>(calendar.size());
}
BENCHMARK(BM_ReadTenThousandEvents)->Unit(benchmark::kMillisecond);

// The whole import: the file read, the notes added to twelve new month files and saved.
void BM_ImportTenThousandEventsIntoTheYear(benchmark::State& state) {
    SetUpZone();
    CalendarReaderHook() = ReadICalendar;
    char dir[] = "/tmp/zelo-bench-XXXXXX";
    if (::mkdtemp(dir) == nullptr || ::chdir(dir) != 0) {
        state.SkipWithError("no working directory");
        return;
    }
    if (std::FILE* f = std::fopen("jahr.ics", "wb")) {
        std::fwrite(YearOfEvents().data(), 1, YearOfEvents().size(), f);
        std::fclose(f);
    }
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int month = 1; month <= 12; ++month) std::remove(MonthNotesFileToWrite(month, 2027).c_str());
        state.ResumeTiming();
        const NotesImportReport report = ImportCalendarFile("jahr.ics", Year2027);
        added = report.counts.added;
    }
    state.counters["added"] = added;
    for (int month = 1; month <= 12; ++month) std::remove(MonthNotesFileToWrite(month, 2027).c_str());
    std::remove("jahr.ics");
    ::rmdir(dir);
}
BENCHMARK(BM_ImportTenThousandEventsIntoTheYear)->Unit(benchmark::kMillisecond);

}  // namespace
