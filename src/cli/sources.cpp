#include "cli/sources.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/errors.h"
#include "base/file_errors.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/translation.h"
#include "calendar/holiday_file.h"
#include "calendar/holiday_regions.h"
#include "cli/file_kinds.h"

namespace zelo::cli {

namespace {

std::optional<std::string> ReadDataFile(const std::string& path, std::size_t maxBytes, int& error) {
    error = 0;
    return ReadFilePrefix(path, maxBytes, &error);
}

bool KnownPeriod(const DueDateEntry& entry) {
    const char unit = entry.period.empty() ? ' ' : UpperAscii(entry.period.back());
    return unit == 'M' || unit == 'J' || unit == 'E';
}

}  // namespace

std::string FileFaultText(int number, const std::string& path) {
    const FileFault& fault = LastFileFault();
    const FileCause cause = fault.number == number ? fault.cause : CauseOfNumber(number);
    // The message names the file in braces; the path itself stays as the user typed it.
    std::string text = Utf8(FileCauseMessage(cause, number, "\x7f"));
    const std::size_t marker = text.find("{ \x7f }");
    if (marker != std::string::npos) text.replace(marker, 5, path);
    return text;
}

HolidayRules LoadHolidayRules(const Arguments& arguments, std::string* warnings) {
    const std::string* file = arguments.Value("datei");
    const std::string* land = arguments.Value("land");
    if (file != nullptr && land != nullptr)
        throw UsageError(Fill(TrUtf8("%1 und %2 schließen einander aus"), {OptionShown("datei"), OptionShown("land")}));
    std::string path;
    bool named = true;
    if (land != nullptr && !(path = WorldHolidayFileByCode(*land)).empty()) {
        // A plain ISO code of another country needs no region index.
    } else if (land != nullptr) {
        const HolidayRegion* region = FindHolidayRegion(*land);
        if (region == nullptr) {
            throw UsageError(Fill(TrUtf8("%1 %2 unbekannt. Bekannt sind: %3"),
                                  {OptionShown("land"), Quoted(*land), TrUtf8(KnownRegionCodesHint())}));
        }
        path = ShippedHolidayFile(*region);
        if (path.empty())
            throw FileError(Fill(TrUtf8("Die Feiertagsdatei FEIERTAG.%1 ist nicht installiert"), {region->code}));
    } else if (file != nullptr) {
        path = *file;
    } else {
        path = std::string(HolidayFileName);
        named = false;
    }
    HolidayRulesFile read = ReadHolidayRulesFile(path);
    if (read.error != 0) {
        if (!named && read.error == ErrFileNotFound) {
            if (warnings != nullptr)
                *warnings += Fill(TrUtf8("Hinweis: Keine FEIERTAG.DAT im aktuellen Verzeichnis, gerechnet ohne "
                                         "Feiertage (%1 BY nimmt eine mitgelieferte Datei).\n"),
                                  {OptionShown("land")});
            return {};
        }
        throw FileError(FileFaultText(read.error, path));
    }
    if (const std::string reason = NoHolidayFileReason(read); named && !reason.empty())
        throw FileError(Fill(TrUtf8("%1 ist keine Feiertagsdatei: %2"), {path, reason}));
    if (warnings != nullptr && (read.damaged || read.tooMany || read.invalid > 0)) {
        // The notice of the calendar views, without its highlight and naming the file read.
        std::string notice = Utf8(HolidayFileNotice(read));
        for (const char* brace : {"{ ", " }"})
            for (std::size_t at; (at = notice.find(brace)) != std::string::npos;) notice.erase(at, 2);
        if (notice.rfind(std::string(HolidayFileName), 0) == 0) notice.replace(0, HolidayFileName.size(), path);
        *warnings += Fill(TrUtf8("Hinweis: %1\n"), {notice});
    }
    return std::move(read.rules);
}

bool LoadDueDateEntries(const Arguments& arguments, const std::function<void(DueDateEntry&)>& take, bool* found,
                        std::string* warnings) {
    const std::string* file = arguments.Value("faellig");
    const std::string path = file != nullptr ? *file : std::string(DueDateFileName);
    int error = 0;
    std::optional<std::string> bytes = ReadDataFile(path, MaxDueDateFileBytes + 1, error);
    if (found != nullptr) *found = bytes.has_value();
    if (!bytes) {
        // A link without its file is no missing file: it says where the due dates should be.
        const bool absent = error == ErrFileNotFound && LastFileFault().cause == FileCause::NotFound;
        if (found != nullptr && file == nullptr && absent) return false;
        std::string text = FileFaultText(error, path);
        if (file == nullptr && absent)
            text += Fill(TrUtf8(" (anlegen im Programm unter \"Dateieditor\", \"Zahlungstermine\", oder %1 DATEI)"),
                         {OptionShown("faellig")});
        throw FileError(text);
    }
    std::size_t count = 0;
    std::size_t refused = 0;
    // What the test of a named file looks at: whether there are entries, and one with a
    // period it knows if there is one.
    std::vector<DueDateEntry> sample;
    const bool longer = ReadDueDateFile(*bytes, [&](DueDateEntry& e) {
        ++count;
        if (!DueDateNumbersInRange(e)) ++refused;
        if (file != nullptr && (sample.empty() || !KnownPeriod(sample.front())) && (sample.empty() || KnownPeriod(e)))
            sample.assign(1, e);
        take(e);
    });
    if (file != nullptr) {
        if (const std::string reason = NoDueDateFileReason(*bytes, sample); !reason.empty())
            throw FileError(Fill(TrUtf8("%1 ist keine Datei mit Zahlungsterminen: %2"), {path, reason}));
    }
    bytes.reset();
    if (longer && warnings != nullptr)
        *warnings +=
            Fill(TrUtf8("Hinweis: %1 ist zu lang; es gelten die ersten %2 Einträge.\n"), {path, std::to_string(count)});
    if (refused > 0 && warnings != nullptr)
        *warnings += Fill(refused == 1 ? TrUtf8("Hinweis: %1: 1 Eintrag mit ungültigen Zahlen wird übergangen.\n")
                                       : TrUtf8("Hinweis: %1: %2 Einträge mit ungültigen Zahlen werden übergangen.\n"),
                          {path, std::to_string(refused)});
    return true;
}

std::vector<DueDateEntry> LoadDueDateEntries(const Arguments& arguments, bool* found, std::string* warnings) {
    std::vector<DueDateEntry> entries;
    LoadDueDateEntries(
        arguments, [&](DueDateEntry& e) { entries.push_back(std::move(e)); }, found, warnings);
    return entries;
}

}  // namespace zelo::cli
