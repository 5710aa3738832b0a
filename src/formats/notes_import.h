// Appointments of other calendars (iCalendar files, RFC 5545) as day notes of the month notes
// files. The file itself is read by libical in the module zelo-ical.so, which the program loads
// on the first import (the library and its own dependencies would cost every start); what
// comes back is plain notes, which this file adds to the months and reports on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/month_notes.h"

namespace zelo {

// The months an import takes, both ends included.
struct MonthSpan {
    int fromYear = 0, fromMonth = 0;
    int toYear = 0, toMonth = 0;
    bool Contains(int year, int month) const;
};
// "2027-01..2027-12", or one month "2027-05"; nothing outside 1901-2099.
bool ParseMonthSpan(std::string_view text, MonthSpan& span);

// One note an event gives one of its days: "09:30 Zahnarzt", or the summary of an all-day
// event. The text is CP437, at most MonthNoteLength long; the key stands for the event's UID.
struct CalendarNote {
    int year = 0, month = 0, day = 0;
    std::string key;
    std::string text;
};

// An iCalendar file as read: the notes of the chosen months in the order of their days and
// times, how many events gave at least one of them, how many lay wholly outside the months
// or 1901-2099, and the lines (from 1) that could not be read. Not readable at all: fault
// says why, and nothing may be written.
struct CalendarRead {
    bool readable = false;
    std::string fault;
    int eventsTaken = 0;
    int eventsOutside = 0;
    std::vector<int> unreadLines;
    std::vector<CalendarNote> notes;
};

// The form in which the module hands a CalendarRead over, and back.
std::string EncodeCalendarRead(const CalendarRead& read);
CalendarRead DecodeCalendarRead(std::string_view bytes);

// The key an event's UID is kept under in the month notes file: 16 hexadecimal digits, the
// same for the same UID whatever characters it holds.
std::string EventKey(std::string_view uid);

// The reader of iCalendar files; the program installs the module's, tests the library's.
// Without one, every file is "not readable".
using CalendarReader = CalendarRead (*)(std::string_view fileBytes, const MonthSpan& span);
CalendarReader& CalendarReaderHook();
CalendarRead ReadCalendar(std::string_view fileBytes, const MonthSpan& span);

struct NotesImportCounts {
    int added = 0;
    int alreadyThere = 0;  // imported before (same event and day), or the same text on the day
    int noRoom = 0;        // the day's three lines were full
    int recorded = 0;      // notes newly kept in the records: the month must be saved
    NotesImportCounts& operator+=(const NotesImportCounts& other);
};

// Adds the notes of one month to what is there: into the first empty line of the day,
// never a note twice. Records each note taken in notes.importRecords.
NotesImportCounts AddCalendarNotes(MonthNotes& notes, int year, int month, const std::vector<CalendarNote>& all);

// The title and heading of a month notes file that an import (or the editor) makes new.
std::string NewMonthNotesTitle(int month, int year);
std::string NewMonthNotesHeading(int month, int year);

struct NotesImportReport {
    CalendarRead read;  // without its notes
    NotesImportCounts counts;
    std::vector<std::string> filesWritten;
    std::vector<std::string> skippedFiles;  // damaged month files, left unchanged (their messages)
    std::string writeFault;                 // a month file that could not be saved: the import stopped there
};

// `zelo import`: reads the file, adds its notes to the month notes files of the span and
// saves each changed one. Nothing is written when the file cannot be read at all.
NotesImportReport ImportCalendarFile(const std::string& path, const MonthSpan& span);

// The report in lines (CP437), for the command line and the editor's message.
std::vector<std::string> NotesImportReportLines(const NotesImportReport& report);

}  // namespace zelo
