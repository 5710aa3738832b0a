#include "editors/notes_import_dialog.h"

#include <string>

#include "base/cp437.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/translation.h"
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
        WriteAt(24, 4, Tr("iCalendar-Datei"));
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
        const std::string_view nothing = Tr("  Nichts übernommen"_cp);
        ShowMessage(std::string(read.fault.substr(0, MessageWidth - nothing.size())) + std::string(nothing), "0");
        return false;
    }
    const NotesImportCounts counts = AddCalendarNotes(notes, year, month, read.notes);
    std::string text = Fill(Tr("Import: %1 eingetragen, %2 schon da"),
                            {std::to_string(counts.added), std::to_string(counts.alreadyThere)});
    if (counts.noRoom > 0) text += Fill(Tr(", %1 ohne Platz"), {std::to_string(counts.noRoom)});
    text += Fill(Tr(", %1 außerhalb"_cp), {std::to_string(read.eventsOutside)});
    if (!read.unreadLines.empty()) {
        // As many of the line numbers as the box holds, the rest as "...".
        const std::size_t all = read.unreadLines.size();
        for (std::size_t shown = all; shown > 0; --shown) {
            std::string numbers;
            for (std::size_t i = 0; i < shown; ++i) numbers += (i > 0 ? "," : "") + std::to_string(read.unreadLines[i]);
            if (shown < all) numbers += "...";
            const std::string lines =
                Fill(all == 1 ? Tr(", Zeile %1 nicht lesbar") : Tr(", Zeilen %1 nicht lesbar"), {numbers});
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
