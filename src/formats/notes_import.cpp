#include "formats/notes_import.h"

#include <algorithm>
#include <charconv>

#include "base/cp437.h"
#include "base/file_errors.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/translation.h"

namespace zelo {

namespace {

constexpr int FirstYear = 1901, LastYear = 2099;
// No iCalendar file worth importing comes near it; a larger one is not read into memory.
constexpr std::size_t MaxCalendarFileBytes = 64u << 20;

int MonthIndex(int year, int month) { return year * 12 + month - 1; }

bool ParseYearMonth(std::string_view text, int& year, int& month) {
    if (text.size() != 7 || text[4] != '-') return false;
    const std::optional<int> y = DigitsValue(text.substr(0, 4));
    const std::optional<int> m = DigitsValue(text.substr(5, 2));
    if (!y || !m || *y < FirstYear || *y > LastYear || *m < 1 || *m > 12) return false;
    year = *y;
    month = *m;
    return true;
}

// The line "#ICS key dd dd ..." split into its key and days.
bool ParseRecord(std::string_view line, std::string& key, std::vector<int>& days) {
    if (!line.starts_with(ImportRecordMark)) return false;
    line.remove_prefix(ImportRecordMark.size());
    key.clear();
    days.clear();
    while (!line.empty()) {
        const std::size_t blank = line.find(' ');
        const std::string_view word = line.substr(0, blank);
        if (key.empty()) {
            key = std::string(word);
        } else if (const int day = NumericInt(word); day >= 1 && day <= 31) {
            days.push_back(day);
        }
        line.remove_prefix(blank == std::string_view::npos ? line.size() : blank + 1);
    }
    return !key.empty();
}

std::string RecordLine(const std::string& key, const std::vector<int>& days) {
    std::string line = std::string(ImportRecordMark) + key;
    for (int day : days) line += (day < 10 ? " 0" : " ") + std::to_string(day);
    return line;
}

std::vector<std::string> Fields(std::string_view line) {
    std::vector<std::string> fields;
    while (true) {
        const std::size_t tab = line.find('\t');
        fields.emplace_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

int FieldInt(const std::string& field) {
    int value = 0;
    std::from_chars(field.data(), field.data() + field.size(), value);
    return value;
}

// Tabs and line ends would break the hand-over; the reader never leaves any in a text.
std::string Flat(std::string_view text) {
    std::string flat(text);
    for (char& c : flat)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return flat;
}

// The file message with the name as it is, without the braces of the screen's highlight.
std::string FaultText(int number, const std::string& name) {
    const FileFault& fault = LastFileFault();
    std::string text = FileCauseMessage(fault.number == number ? fault.cause : CauseOfNumber(number), number, "\x7f");
    const std::size_t marker = text.find("{ \x7f }");
    if (marker != std::string::npos) text.replace(marker, 5, name);
    return text;
}

CalendarRead NoReader(std::string_view, const MonthSpan&) {
    CalendarRead read;
    read.fault = Tr("iCalendar-Import nicht installiert (zelo-ical.so fehlt)");
    return read;
}

}  // namespace

bool MonthSpan::Contains(int year, int month) const {
    const int index = MonthIndex(year, month);
    return index >= MonthIndex(fromYear, fromMonth) && index <= MonthIndex(toYear, toMonth);
}

bool ParseMonthSpan(std::string_view text, MonthSpan& span) {
    const std::size_t dots = text.find("..");
    MonthSpan parsed;
    const std::string_view from = text.substr(0, dots);
    const std::string_view to = dots == std::string_view::npos ? from : text.substr(dots + 2);
    if (!ParseYearMonth(from, parsed.fromYear, parsed.fromMonth) || !ParseYearMonth(to, parsed.toYear, parsed.toMonth))
        return false;
    if (MonthIndex(parsed.toYear, parsed.toMonth) < MonthIndex(parsed.fromYear, parsed.fromMonth)) return false;
    span = parsed;
    return true;
}

std::string EncodeCalendarRead(const CalendarRead& read) {
    std::string bytes = "R\t" + std::to_string(read.readable ? 1 : 0) + "\t" + std::to_string(read.eventsTaken) + "\t" +
                        std::to_string(read.eventsOutside) + "\t" + Flat(read.fault) + "\n";
    for (int line : read.unreadLines) bytes += "L\t" + std::to_string(line) + "\n";
    for (const CalendarNote& note : read.notes)
        bytes += "N\t" + std::to_string(note.year) + "\t" + std::to_string(note.month) + "\t" +
                 std::to_string(note.day) + "\t" + Flat(note.key) + "\t" + Flat(note.text) + "\n";
    return bytes;
}

CalendarRead DecodeCalendarRead(std::string_view bytes) {
    CalendarRead read;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::vector<std::string> f = Fields(bytes.substr(0, end));
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (f[0] == "R" && f.size() == 5) {
            read.readable = f[1] == "1";
            read.eventsTaken = FieldInt(f[2]);
            read.eventsOutside = FieldInt(f[3]);
            read.fault = f[4];
        } else if (f[0] == "L" && f.size() == 2) {
            read.unreadLines.push_back(FieldInt(f[1]));
        } else if (f[0] == "N" && f.size() == 6) {
            read.notes.push_back({FieldInt(f[1]), FieldInt(f[2]), FieldInt(f[3]), f[4], f[5]});
        }
    }
    return read;
}

std::string EventKey(std::string_view uid) {
    // FNV-1a: stable across runs and builds, which std::hash is not.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : uid) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    static constexpr char Digits[] = "0123456789abcdef";
    std::string key(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4) key[static_cast<std::size_t>(i)] = Digits[hash & 15];
    return key;
}

CalendarReader& CalendarReaderHook() {
    static CalendarReader reader = nullptr;
    return reader;
}

CalendarRead ReadCalendar(std::string_view fileBytes, const MonthSpan& span) {
    const CalendarReader reader = CalendarReaderHook() != nullptr ? CalendarReaderHook() : NoReader;
    return reader(fileBytes, span);
}

NotesImportCounts& NotesImportCounts::operator+=(const NotesImportCounts& other) {
    added += other.added;
    alreadyThere += other.alreadyThere;
    noRoom += other.noRoom;
    recorded += other.recorded;
    return *this;
}

NotesImportCounts AddCalendarNotes(MonthNotes& notes, int year, int month, const std::vector<CalendarNote>& all) {
    NotesImportCounts counts;
    // The records as key -> days, in the order of the file; new keys go after them.
    std::vector<std::pair<std::string, std::vector<int>>> records;
    std::vector<std::string> otherLines;
    for (const std::string& line : notes.importRecords) {
        std::string key;
        std::vector<int> days;
        if (!ParseRecord(line, key, days)) {
            otherLines.push_back(line);
            continue;
        }
        auto same = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.first == key; });
        if (same == records.end()) records.emplace_back(key, days);
        else same->second.insert(same->second.end(), days.begin(), days.end());
    }
    for (const CalendarNote& note : all) {
        if (note.year != year || note.month != month || note.day < 1 || note.day > 31) continue;
        auto record = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.first == note.key; });
        if (record != records.end() &&
            std::find(record->second.begin(), record->second.end(), note.day) != record->second.end()) {
            ++counts.alreadyThere;
            continue;
        }
        DayNotes& lines = notes.days[static_cast<std::size_t>(note.day)];
        const std::string text = note.text.substr(0, MonthNoteLength);
        auto remember = [&] {
            if (record == records.end()) {
                records.emplace_back(note.key, std::vector<int>{});
                record = records.end() - 1;
            }
            record->second.push_back(note.day);
            ++counts.recorded;
        };
        if (std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return TrimRight(l) == text; })) {
            ++counts.alreadyThere;
            remember();
            continue;
        }
        auto empty =
            std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return TrimRight(l).empty(); });
        if (empty == lines.end()) {
            ++counts.noRoom;
            continue;
        }
        *empty = text;
        ++counts.added;
        remember();
    }
    if (counts.recorded > 0) {
        notes.importRecords = otherLines;
        for (auto& [key, days] : records) {
            std::sort(days.begin(), days.end());
            days.erase(std::unique(days.begin(), days.end()), days.end());
            notes.importRecords.push_back(RecordLine(key, days));
        }
    }
    return counts;
}

std::string NewMonthNotesTitle(int month, int year) {
    static constexpr std::string_view Names[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                                 "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    return "Notizen " + Utf8ToCp437(Names[month - 1]) + " " + std::to_string(year);
}

std::string NewMonthNotesHeading(int month, int year) { return NewMonthNotesTitle(month, year); }

NotesImportReport ImportCalendarFile(const std::string& path, const MonthSpan& span) {
    NotesImportReport report;
    const FileLoad load = LoadFile(path, MaxCalendarFileBytes + 1);
    if (load.error != 0) {
        report.read.fault = FaultText(load.error, path);
        return report;
    }
    if (load.bytes.size() > MaxCalendarFileBytes) {
        report.read.fault = Fill(Tr("%1 ist zu groß für einen Import"_cp), {path});
        return report;
    }
    CalendarRead read = ReadCalendar(load.bytes, span);
    const std::vector<CalendarNote> all = std::move(read.notes);
    read.notes.clear();
    report.read = std::move(read);
    if (!report.read.readable) return report;
    for (int index = MonthIndex(span.fromYear, span.fromMonth); index <= MonthIndex(span.toYear, span.toMonth);
         ++index) {
        const int year = index / 12, month = index % 12 + 1;
        if (std::none_of(all.begin(), all.end(),
                         [&](const CalendarNote& n) { return n.year == year && n.month == month; }))
            continue;
        const std::string name = MonthNotesFileToWrite(month, year);
        const FileLoad existing = LoadFile(name, MaxMonthNotesFileBytes + 1);
        if (existing.Unreadable()) {
            report.writeFault = FaultText(existing.error, name);
            return report;
        }
        MonthNotes notes;
        if (existing.Missing() || existing.bytes.empty()) {
            notes.title = NewMonthNotesTitle(month, year);
            notes.heading = NewMonthNotesHeading(month, year);
        } else {
            MonthNotesRead current = ReadMonthNotes(existing.bytes);
            // Saving would drop the lines passed over: such a file is left as it is.
            if (current.Damaged() || existing.bytes.size() > MaxMonthNotesFileBytes) {
                report.skippedFiles.push_back(MonthNotesDamageText(name, current));
                continue;
            }
            notes = std::move(current.notes);
        }
        const NotesImportCounts counts = AddCalendarNotes(notes, year, month, all);
        report.counts += counts;
        if (counts.recorded == 0) continue;
        // Another program's change between reading and saving is not overwritten.
        const int error = ReplaceFile(name, MonthNotesFileText(notes), &existing.stamp);
        if (error != 0) {
            report.writeFault = error == ErrChangedMeanwhile
                                    ? Fill(Tr("%1 wurde inzwischen geändert, nicht gespeichert"_cp), {name})
                                    : FaultText(error, name);
            return report;
        }
        report.filesWritten.push_back(name);
    }
    return report;
}

std::vector<std::string> NotesImportReportLines(const NotesImportReport& report) {
    const CalendarRead& read = report.read;
    std::vector<std::string> lines;
    if (!read.readable) {
        lines.push_back(read.fault.empty() ? std::string(Tr("Keine iCalendar-Datei")) : read.fault);
        lines.push_back(std::string(Tr("Nichts übernommen"_cp)));
        return lines;
    }
    const auto events = [](int n) { return Fill(n == 1 ? Tr("%1 Termin") : Tr("%1 Termine"), {std::to_string(n)}); };
    const auto notes = [](int n) { return Fill(n == 1 ? Tr("%1 Notiz") : Tr("%1 Notizen"), {std::to_string(n)}); };
    lines.push_back(
        Fill(Tr("%1 übernommen: %2 eingetragen, %3 schon vorhanden"_cp),
             {events(read.eventsTaken), notes(report.counts.added), std::to_string(report.counts.alreadyThere)}));
    if (report.counts.noRoom > 0)
        lines.push_back(Fill(Tr("%1 ohne Platz (drei Zeilen am Tag sind voll)"_cp), {notes(report.counts.noRoom)}));
    lines.push_back(Fill(Tr("%1 außerhalb der Monate oder 1901-2099"_cp), {events(read.eventsOutside)}));
    if (!read.unreadLines.empty()) {
        std::string text =
            std::string(read.unreadLines.size() == 1 ? Tr("Nicht lesbar: Zeile") : Tr("Nicht lesbar: Zeilen")) + " ";
        constexpr std::size_t Named = 20;
        for (std::size_t i = 0; i < read.unreadLines.size() && i < Named; ++i)
            text += (i > 0 ? ", " : "") + std::to_string(read.unreadLines[i]);
        if (read.unreadLines.size() > Named)
            text += Fill(Tr(" und %1 weitere"), {std::to_string(read.unreadLines.size() - Named)});
        lines.push_back(text);
    }
    for (const std::string& name : report.filesWritten) lines.push_back(Fill(Tr("Gespeichert: %1"), {name}));
    for (const std::string& text : report.skippedFiles) lines.push_back(Fill(Tr("%1, nicht geändert"_cp), {text}));
    if (!report.writeFault.empty()) lines.push_back(report.writeFault);
    return lines;
}

}  // namespace zelo
