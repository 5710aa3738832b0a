#include "editors/notes_editor.h"

#include <algorithm>
#include <cstdio>

#include "base/file_errors.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/translation.h"
#include "calendar/date_values.h"
#include "editors/edit_session.h"
#include "editors/editor_screen.h"
#include "editors/editors.h"
#include "ui/data_file_editing.h"
#include "ui/toolkit.h"

namespace zelo {

NotesEditorHookSet& NotesEditorHooks() {
    static NotesEditorHookSet hooks;
    return hooks;
}

namespace {

constexpr int TableColumn = 13;
constexpr int TagColumn = 14;   // " Mo 05.01."
constexpr int NoteColumn = 26;  // the 39 characters of a note line
constexpr int FirstRow = 9;
constexpr int DaysShown = 3;
constexpr int StatusRow = 20;
constexpr int TableWidth = 54;

// A backslash would start the next line in the file.
std::string NoteCharacters() {
    std::string list;
    for (int c = 32; c <= 126; ++c)
        if (c != '\\') list += static_cast<char>(c);
    return list + std::string("äöüßÄÖÜ"_cp);
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string MonthTitle(int month, int year) {
    return std::string(Tr(MonthNames[static_cast<std::size_t>(month)])) + " " + std::to_string(year);
}

// Month and year typed on the key bar row, as the monthly calendar's F4 takes them; false on ESC.
bool ChooseNotesMonth(int& month, int& year) {
    const KeepColorRole keepRole;
    SetColorRole(ColorRole::KeyBar);
    WriteAt(24, 2, std::string(77, ' '));
    WriteAt(24, 29, Tr("Monat"));
    WriteAt(24, 40, Tr("Jahr"));
    WriteAt(24, 45, std::to_string(year));
    const std::string exits = KeyList({KeyEnter, KeyEsc});
    const FieldResult monthField = EditField(24, 35, 2, std::to_string(month), InputType::Digits, "", exits);
    if (monthField.exitKey == 2) return false;
    const FieldResult yearField = EditField(24, 45, 4, std::to_string(year), InputType::Digits, "", exits);
    if (yearField.exitKey == 2) return false;
    const int typedMonth = NumericInt(monthField.text);
    if (typedMonth >= 1 && typedMonth <= 12) month = typedMonth;
    const int typedYear = NumericInt(yearField.text);
    if (typedYear >= MinYear && typedYear <= MaxYear) year = typedYear;
    return true;
}

// A line of text asked on the key bar row; ESC keeps the proposal.
std::string AskLine(std::string_view label, int width, const std::string& proposal) {
    const KeepColorRole keepRole;
    SetColorRole(ColorRole::KeyBar);
    WriteAt(24, 2, std::string(77, ' '));
    WriteAt(24, 4, label);
    const FieldResult field =
        EditField(24, 17, width, proposal, InputType::Text, NoteCharacters(), KeyList({KeyEnter, KeyEsc}));
    const std::string typed = TrimRight(field.text);
    return field.exitKey == 2 || typed.empty() ? proposal : typed;
}

struct NotesFile {
    std::string name;
    int month = 1, year = 2000;
    MonthNotes notes, loaded;
    FileStamp stamp;
    bool existed = false;
    bool Unsaved() const {
        return notes.title != loaded.title || notes.heading != loaded.heading || notes.days != loaded.days;
    }
};

// False when the file is there but could not be read and the user gave up.
bool LoadNotes(NotesFile& file) {
    const FileLoad load = LoadFileWithRetry(file.name, MaxMonthNotesFileBytes);
    if (load.Unreadable()) return false;
    file.stamp = load.stamp;
    file.existed = !load.Missing();
    if (file.existed) {
        const MonthNotesRead read = ReadMonthNotes(load.bytes);
        file.notes = read.notes;
        if (read.Damaged()) ShowMessage(MonthNotesDamageText(file.name, read), "0");
    } else {
        const std::string month = MonthTitle(file.month, file.year);
        file.notes.title = AskLine(Tr("Titel"), 55, Fill(Tr("Notizen %1"), {month}));
        file.notes.heading = AskLine(Tr("Überschrift"_cp), 60, std::string(Tr("Notizen")));
    }
    file.loaded = file.notes;
    return true;
}

// Every note deleted: the file goes, after the question when ask; true when done or not wanted.
bool RemoveNotesFile(NotesFile& file, bool ask) {
    if (!file.existed) return true;
    if (ask && !AskYesNo(Fill(Tr("Alle Notizen gelöscht  -  Datei { %1 } löschen ? { J } { N }"_cp), {file.name})))
        return true;
    for (;;) {
        if (!SameFile(LoadFile(file.name).stamp, file.stamp)) {
            ShowMessage(FileErrorMessage(ErrChangedMeanwhile, file.name), "0");
            return false;
        }
        if (std::remove(file.name.c_str()) == 0) {
            file.existed = false;
            file.loaded = file.notes;
            return true;
        }
        const int error = NoteErrno(errno, FileAction::CreateInDirectory, file.name);
        if (!AskFileRetry(error, file.name)) return false;
    }
}

bool SaveNotes(NotesFile& file, bool askForRemoval) {
    if (!file.Unsaved()) return true;
    if (file.notes.Empty()) return RemoveNotesFile(file, askForRemoval);
    ShowStatus(Tr(" Daten werden gespeichert "));
    const int result = SaveEditedFile(file.name, MonthNotesFileText(file.notes), file.stamp);
    ShowStatus("");
    if (result != 0) return false;
    file.existed = true;
    file.loaded = file.notes;
    return true;
}

struct NotesBrowser {
    NotesFile& file;
    int length;
    int day = 1, line = 0;
    int topDay = 1;
};

int RowOf(const NotesBrowser& b, int day, int line) { return FirstRow + (day - b.topDay) * 3 + line; }

std::string NoteText(const NotesBrowser& b, int day, int line) {
    return PadRight(b.file.notes.days[static_cast<std::size_t>(day)][static_cast<std::size_t>(line)].substr(0, 39), 39);
}

void DrawDays(const NotesBrowser& b) {
    SetColorRole(ColorRole::TableEntry);
    for (int i = 0; i < DaysShown; ++i) {
        const int day = b.topDay + i;
        for (int line = 0; line < 3; ++line) {
            const int row = FirstRow + i * 3 + line;
            std::string tag(10, ' ');
            if (day <= b.length && line == 0)
                tag = " " +
                      std::string(Tr(
                          WeekdayShortNames[static_cast<std::size_t>(WeekdayIndex(day, b.file.month, b.file.year))])) +
                      " " + TwoDigits(day) + "." + TwoDigits(b.file.month) + ".";
            WriteAt(row, TagColumn, tag);
            WriteAt(row, NoteColumn, day <= b.length ? NoteText(b, day, line) : std::string(39, ' '));
        }
    }
    SetColorRole(ColorRole::Accent);
    WriteAt(RowOf(b, b.day, b.line), NoteColumn, NoteText(b, b.day, b.line));
    DrawHeaderBar(StatusRow, TableColumn, TableWidth, "", MonthTitle(b.file.month, b.file.year),
                  Fill(Tr("Tag:%1■%2■"_cp), {std::to_string(b.day), std::to_string(b.length)}));
}

void NotesKeyBars() {
    const bool colour = settings.colorDisplay;
    const int fg = colour ? 15 : 7, bg = colour ? 1 : 0, hfg = colour ? 7 : 0, hbg = colour ? 4 : 7;
    ShowKeyBarAt(22, 5, fg, bg, hfg, hbg,
                 Fill(Tr("Zeile { %1 }           Tag { %2 PgUp PgDn Home End }            Ende { ESC }"),
                      {"\x1a \x1b", "\x18 \x19"}));
    ShowKeyBarAt(24, 5, fg, bg, hfg, hbg,
                 std::string(Tr("Edit { ENTER }         Löschen { DEL }"_cp)) +
                     std::string(NotesEditorHooks().importNotes ? "       Import { F3 }" : ""));
}

void EditLine(NotesBrowser& b) {
    std::string& stored = b.file.notes.days[static_cast<std::size_t>(b.day)][static_cast<std::size_t>(b.line)];
    SetColorRole(ColorRole::TableEntry);
    const FieldResult field = EditField(RowOf(b, b.day, b.line), NoteColumn, 39, stored.substr(0, 39), InputType::Text,
                                        NoteCharacters(), KeyList({KeyEnter, KeyEsc}));
    if (field.exitKey == 2) return;
    // A long first line read from the file stays whole until it is changed.
    const std::string typed = TrimRight(field.text);
    if (typed != TrimRight(stored.substr(0, 39))) stored = typed;
}

void ClearDay(NotesBrowser& b) {
    if (!b.file.notes.HasNotes(b.day) && b.file.notes.days[static_cast<std::size_t>(b.day)] == DayNotes{}) return;
    const std::string date = TwoDigits(b.day) + "." + TwoDigits(b.file.month) + ".";
    if (!AskYesNo(Fill(Tr("Notizen vom %1 löschen ?  { J } { N }"_cp), {date}))) return;
    b.file.notes.days[static_cast<std::size_t>(b.day)] = DayNotes{};
}

void BrowseNotes(NotesFile& file) {
    const ColorRole startRole = CurrentColorRole();
    runState.errorContext = "Browse";
    NotesBrowser b{file, MonthLength(file.month, file.year)};
    std::string keys =
        KeyList({KeyLeft, KeyRight, KeyUp, KeyDown, KeyPgUp, KeyPgDn, KeyHome, KeyEnd, KeyEnter, KeyDel, KeyEsc});
    if (NotesEditorHooks().importNotes) keys += KeyList({KeyF3});
    NotesKeyBars();
    for (;;) {
        b.topDay = std::clamp(b.topDay, std::max(1, b.day - DaysShown + 1), b.day);
        DrawDays(b);
        switch (ChooseKeyCode(keys)) {
            case KeyLeft: b.line = (b.line + 2) % 3; break;
            case KeyRight: b.line = (b.line + 1) % 3; break;
            case KeyUp: b.day = std::max(1, b.day - 1); break;
            case KeyDown: b.day = std::min(b.length, b.day + 1); break;
            case KeyPgUp: b.day = std::max(1, b.day - DaysShown); break;
            case KeyPgDn: b.day = std::min(b.length, b.day + DaysShown); break;
            case KeyHome: b.day = 1; break;
            case KeyEnd: b.day = b.length; break;
            case KeyEnter: EditLine(b); break;
            case KeyDel: ClearDay(b); break;
            case KeyF3:
                NotesEditorHooks().importNotes(file.month, file.year, file.notes);
                NotesKeyBars();
                break;
            case KeyEsc: SetColorRole(startRole); return;
            default: break;
        }
    }
}

}  // namespace

void NotesEditor() {
    runState.helpContext = HelpPages::NotesEditor;
    PrepareEditorScreen(Tr("NOTIZEN BEARBEITEN"), 6, TableColumn,
                        {
                            "╔══════════╤═════════════════════════════════════════╗"_cp,
                            Tr("║ Tag      │ Notizen (drei Zeilen je Tag)            ║"_cp),
                            "╠══════════╪═════════════════════════════════════════╣"_cp,
                            "║          │                                         ║"_cp,
                            "║          │                                         ║"_cp,
                            "║          │                                         ║"_cp,
                            "║          │                                         ║"_cp,
                            "║          │                                         ║"_cp,
                            "║          │                                         ║"_cp,
                            "║          │                                         ║"_cp,
                            "║          │                                         ║"_cp,
                            "║          │                                         ║"_cp,
                            "╚══════════╧═════════════════════════════════════════╝"_cp,
                        });
    NotesFile file;
    const CivilDate today = Today();
    file.month = today.month;
    file.year = std::clamp(today.year, MinYear, MaxYear);
    if (!ChooseNotesMonth(file.month, file.year)) return;
    file.name = MonthNotesFileToWrite(file.month, file.year);
    if (!LoadNotes(file)) return;
    const OpenEditorScope open(
        file.name, [&] { return file.Unsaved(); }, [&] { return SaveNotes(file, false); });
    BrowseUntilSaved([&] { BrowseNotes(file); }, [&] { return file.Unsaved(); }, [&] { return SaveNotes(file, true); });
}

}  // namespace zelo
