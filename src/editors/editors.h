// The data-file editors and their menu: holiday file, due-date file, payment kinds and the
// printer definition, and the popup choice of a payment kind.
#pragma once

#include <functional>
#include <string>

namespace zelo {

// The file editor menu at (row, column) until ESC or " Hauptmenü "; the information screen
// is drawn after each editor.
void FileEditorMenu(int row, int column);

// Each editor loads its data, browses it and saves it when the user leaves with ESC.
void HolidayFileEditor();
void DueDateFileEditor();
// Edits the payment kinds (settings.paramList items 11..20); a change is saved with the
// settings when the editor is left.
void IdentifierFileEditor();
void PrinterDefinitionEditor();

// The main menu's status panel lives above this layer; app installs it at start-up.
// Without a hook the menu is drawn without the panel.
// The settings file too: the payment kinds are saved with it when the editor is left.
struct FileEditorMenuHooks {
    void (*statusPanel)() = nullptr;
    void (*saveSettings)() = nullptr;
};
FileEditorMenuHooks& EditorMenuHooks();

// The editor in use, so that the program-end question can offer to save what it holds.
// Empty while no editor runs.
struct OpenEditorState {
    std::string what;                      // named in the question: "FEIERTAG.DAT"
    std::function<bool()> unsavedChanges;  // true when leaving now would write something
    std::function<bool()> saveBeforeEnd;   // false when the user chose to go back to the editor
    std::function<void()> discard;         // the program ends without saving: undo the editor's
                                           // changes to the settings; may be empty
};
OpenEditorState& OpenEditor();

}  // namespace zelo
