/*
 * Runs the file editor menu in a loop and starts the chosen editor, redrawing the screen around
 * each run. It also holds the two shared states of this layer: the hooks installed from above and
 * the record of the open editor.
 */
#include "base/translation.h"
#include "editors/editors.h"
#include "editors/notes_editor.h"
#include "help/info_screen.h"
#include "ui/toolkit.h"

namespace zelo {

// The static is created on the first call and returned by reference, so hooks assigned through it
// stay in force for later calls.
FileEditorMenuHooks& EditorMenuHooks() {
    static FileEditorMenuHooks hooks;
    return hooks;
}

OpenEditorState& OpenEditor() {
    static OpenEditorState state;
    return state;
}

namespace {

void BackgroundBlock() {
    SetColorRole(ColorRole::Normal);
    DrawBox(13, 2, 23, 30, settings.colorDisplay ? std::string_view("         ") : std::string_view(FrameShade));
}

}  // namespace

void FileEditorMenu(int row, int column) {
    const MenuTexts entries{
        std::string(Tr("D A T E I E D I T O R")),    std::string(Tr(" Feiertage           ")),
        std::string(Tr(" Zahlungstermine     ")),    std::string(Tr(" Kennungsdatei       ")),
        std::string(Tr(" Druckerdefinition   ")),    std::string(Tr(" Notizen             ")),
        std::string(Tr(" Hauptmenü           "_cp)),
    };
    const std::string page = std::to_string(HelpPages::FileEditorMenu);
    // One help page per entry, with an empty text for the heading at index 0. Choices use the same
    // index, so a new entry needs changes in both lists, the switch and the 6s below.
    const MenuTexts helps{"", page, page, page, page, page, page};
    for (;;) {
        // Set again on each pass, because an editor such as DueDateFileEditor leaves its own help
        // page here.
        runState.helpContext = HelpPages::FileEditorMenu;
        BackgroundBlock();
        if (EditorMenuHooks().statusPanel) EditorMenuHooks().statusPanel();
        const int choice = TitledMenu(row, column, 6, entries, helps);
        // Drawn a second time to clear the menu away before returning or opening an editor.
        BackgroundBlock();
        if (choice == 0 || choice == 6) return;
        DrawMainFrame(ColorRole::Normal);
        DrawTitleLine("Zelo " + settings.versionText, "", runState.startDate, ColorRole::TitleLine);
        switch (choice) {
            case 1: HolidayFileEditor(); break;
            case 2: DueDateFileEditor(); break;
            case 3: IdentifierFileEditor(); break;
            case 4: PrinterDefinitionEditor(); break;
            case 5: NotesEditor(); break;
            default: break;
        }
        InfoScreen();
    }
}

}  // namespace zelo
