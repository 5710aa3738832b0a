#include "editors/notes_import_dialog.h"

#include <string>

#include "base/cp437.h"
#include "base/files.h"
#include "base/numbers.h"
#include "formats/notes_import.h"
#include "ui/file_dialogs.h"
#include "ui/toolkit.h"

namespace zelo {

namespace {

// No calendar file worth importing comes near it.
constexpr std::size_t MaxCalendarBytes = 64u << 20;
// The width of the message box's line.
constexpr std::size_t MessageWidth = 75;

// The file named last, offered again: a phone's export is taken month after month.
std::string& LastCalendarFile() {
    static std::string name;
    return name;
}

}  // namespace

bool ImportNotesInteractive(int month, int year, MonthNotes& notes) {
    std::string name;
    {
        const KeepColorRole keepRole;
        SetColorRole(ColorRole::KeyBar);
        WriteAt(24, 2, std::string(77, ' '));
        WriteAt(24, 4, "iCalendar-Datei");
        const FieldResult field =
            EditField(24, 21, 56, LastCalendarFile(), InputType::Text, "", KeyList({KeyEnter, KeyEsc}));
        if (field.exitKey == 2) return false;
        name = TrimBoth(field.text);
    }
    if (name.empty()) return false;
    LastCalendarFile() = name;
    // The field holds CP437; the file system names files in UTF-8.
    const FileLoad load = LoadFile(Cp437ToUtf8(name), MaxCalendarBytes);
    if (load.error != 0) {
        ShowMessage(FileErrorMessage(load.error, name), "0");
        return false;
    }
    const CalendarRead read = ReadCalendar(load.bytes, {year, month, year, month});
    if (!read.readable) {
        ShowMessage(std::string(read.fault.substr(0, MessageWidth - 19)) + std::string("  Nichts übernommen"_cp), "0");
        return false;
    }
    const NotesImportCounts counts = AddCalendarNotes(notes, year, month, read.notes);
    std::string text =
        "Import: " + std::to_string(counts.added) + " eingetragen, " + std::to_string(counts.alreadyThere) + " schon da";
    if (counts.noRoom > 0) text += ", " + std::to_string(counts.noRoom) + " ohne Platz";
    text += std::string(", ") + std::to_string(read.eventsOutside) + std::string(" außerhalb"_cp);
    if (!read.unreadLines.empty()) {
        // As many of the line numbers as the box holds, the rest as "...".
        const std::size_t all = read.unreadLines.size();
        for (std::size_t shown = all; shown > 0; --shown) {
            std::string lines = all == 1 ? ", Zeile " : ", Zeilen ";
            for (std::size_t i = 0; i < shown; ++i) lines += (i > 0 ? "," : "") + std::to_string(read.unreadLines[i]);
            if (shown < all) lines += "...";
            lines += " nicht lesbar";
            if (text.size() + lines.size() <= MessageWidth || shown == 1) {
                text += lines;
                break;
            }
        }
    }
    ShowMessage(text, "0");
    return counts.added > 0;
}

}  // namespace zelo
