// notizen: the notes of a month as the monthly printout reads them; import: the events of an
// iCalendar file as notes of the month notes files.
#include "base/clock.h"
#include "base/cp437.h"
#include "base/files.h"
#include "base/translation.h"
#include "cli/commands.h"
#include "cli/names.h"
#include "cli/sources.h"
#include "formats/month_notes.h"
#include "formats/notes_import.h"

namespace zelo::cli {

namespace {

struct MonthYear {
    int month = 0;
    int year = 0;
};

MonthYear ReadMonth(const Arguments& arguments) {
    const std::vector<std::string>& p = arguments.positional;
    MonthYear asked{Today().month, Today().year};
    if (p.empty()) return asked;
    const std::string& typed = p[0];
    const std::size_t dot = typed.find('.');
    const std::string monthText = typed.substr(0, dot);
    asked.month = static_cast<int>(ReadNumber("MONAT", monthText, 1, 12));
    if (monthText.empty() || monthText[0] == '+' || monthText[0] == '-')
        throw UsageError(Fill(TrUtf8("%1 %2 ist kein Monat: erwartet MM.JJJJ, z. B. 5.2027"),
                              {ArgumentShown("MONAT"), Quoted(typed)}));
    if (dot != std::string::npos) asked.year = ReadYear("JAHR", typed.substr(dot + 1));
    return asked;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

void NotesCommand(CommandContext& c) {
    const MonthYear asked = ReadMonth(c.arguments);
    const std::string name = FindMonthNotesFile(asked.month, asked.year);
    MonthNotesRead read;
    if (!name.empty()) {
        const FileLoad load = LoadFile(name, MaxMonthNotesFileBytes);
        if (load.error != 0) throw FileError(FileFaultText(load.error, name));
        read = ReadMonthNotes(load.bytes);
        if (read.Damaged()) c.warnings += Fill(TrUtf8("Hinweis: %1\n"), {Utf8(MonthNotesDamageText(name, read))});
    }
    const MonthNotes& notes = read.notes;
    const int length = MonthLength(asked.month, asked.year);
    auto date = [&](int day) { return MakeDateText(day, asked.month, asked.year); };
    if (c.format == Format::Text) {
        if (notes.Empty()) {
            c.out += Fill(Tr("Keine Notizen im %1 %2\n"), {MonthText(asked.month), std::to_string(asked.year)});
            return;
        }
        c.out += Printable(TrimRight(notes.title)) + "\n";
        if (!notes.heading.empty()) c.out += Printable(notes.heading) + "\n";
        for (int day = 1; day <= length; ++day) {
            if (!notes.HasNotes(day)) continue;
            std::string lead = TwoDigits(day) + "." + TwoDigits(asked.month) + ". " +
                               std::string(WeekdayShortText(WeekdayIndex(day, asked.month, asked.year))) + "  ";
            for (const std::string& line : notes.days[static_cast<std::size_t>(day)]) {
                if (TrimRight(line).empty()) continue;
                c.out += lead + Printable(TrimRight(line)) + "\n";
                lead = std::string(lead.size(), ' ');
            }
        }
        return;
    }
    if (c.format == Format::Csv) {
        c.out += CsvLine({"datum", "zeile1", "zeile2", "zeile3"});
        for (int day = 1; day <= length; ++day) {
            if (!notes.HasNotes(day)) continue;
            std::vector<std::string> fields{IsoDate(date(day))};
            for (const std::string& line : notes.days[static_cast<std::size_t>(day)])
                fields.push_back(Printable(TrimRight(line)));
            c.out += CsvLine(fields);
        }
        return;
    }
    std::vector<std::string> days;
    for (int day = 1; day <= length; ++day) {
        if (!notes.HasNotes(day)) continue;
        std::vector<std::string> lines;
        for (const std::string& line : notes.days[static_cast<std::size_t>(day)])
            lines.push_back(JsonText(Printable(TrimRight(line))));
        std::string array = "[";
        for (std::size_t i = 0; i < lines.size(); ++i) array += (i > 0 ? "," : "") + lines[i];
        days.push_back(JsonObject({{"datum", JsonText(IsoDate(date(day)))}, {"zeilen", array + "]"}}));
    }
    c.out += JsonObject({{"jahr", JsonNumber(asked.year)},
                         {"monat", JsonNumber(asked.month)},
                         {"datei", name.empty() ? std::string(JsonNull) : JsonText(name)},
                         {"titel", JsonText(Printable(TrimRight(notes.title)))},
                         {"ueberschrift", JsonText(Printable(notes.heading))},
                         {"tage", JsonArray(days)}}) +
             "\n";
}

void ImportCommand(CommandContext& c) {
    MonthSpan span{Today().year, 1, Today().year, 12};
    if (const std::string* typed = c.arguments.Value("monate"); typed != nullptr && !ParseMonthSpan(*typed, span))
        throw UsageError(
            Fill(TrUtf8("%1 %2: erwartet JJJJ-MM..JJJJ-MM (z. B. 2027-01..2027-12) oder JJJJ-MM, 1901 bis 2099"),
                 {OptionShown("monate"), Quoted(*typed)}));
    const std::string& path = c.arguments.positional[0];
    if (path.empty()) throw UsageError(Fill(TrUtf8("%1 \"\": der Dateiname ist leer"), {ArgumentShown("DATEI")}));
    const NotesImportReport report = ImportCalendarFile(path, span);
    const std::vector<std::string> lines = NotesImportReportLines(report);
    if (!report.read.readable) {
        std::string text;
        for (const std::string& line : lines) text += Utf8(line) + "\n";
        text.pop_back();
        throw FileError(text);
    }
    // A save that failed ends the report, on standard error.
    const std::size_t shown = lines.size() - (report.writeFault.empty() ? 0 : 1);
    for (std::size_t i = 0; i < shown; ++i) c.out += Printable(lines[i]) + "\n";
    if (!report.writeFault.empty()) {
        FlushOutput(c);
        throw FileError(Utf8(report.writeFault));
    }
}

}  // namespace zelo::cli
