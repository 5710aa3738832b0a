// The data-file editors and their menu: holiday file, due-date file, payment kinds and the
// printer definition, and the popup choice of a payment kind.
#pragma once

namespace zelo {

// The file editor menu at (row, column) until ESC or " Hauptmenü "; the information screen
// is drawn after each editor.
void FileEditorMenu(int row, int column);

// Each editor loads its data, browses it and saves it when the user leaves with ESC.
void HolidayFileEditor();
void DueDateFileEditor();
// Edits the payment kinds (settings.ParamList items 11..20); a change is saved with the
// settings when the editor is left.
void IdentifierFileEditor();
void PrinterDefinitionEditor();

// Popup menu of the payment kinds at (row, column): 0 for "keine Auswahl" or ESC, else the
// kind 1..10.
int ChoosePaymentKind(int row, int column);

// The main menu's status panel lives above this layer; app installs it at start-up.
// Without a hook the menu is drawn without the panel.
// The settings file too: the payment kinds are saved with it when the editor is left.
struct FileEditorMenuHooks {
    void (*statusPanel)() = nullptr;
    void (*saveSettings)() = nullptr;
};
FileEditorMenuHooks& EditorMenuHooks();

}  // namespace zelo
