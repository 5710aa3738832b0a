#include "editors/due_date_file.h"
#include "editors/editor_screen.h"
#include "editors/editors.h"
#include "base/errors.h"
#include "ui/toolkit.h"

namespace zelo {

void DueDateFileEditor() {
    RecordTable table = CreateDueDateTable();
    settings.HelpContext = 13;
    PrepareEditorScreen("FÄLLIGKEITSDATEI BEARBEITEN"_cp, 6, 3,
                        {
                            "╔════════════╤═════╤═════╤══════════╤═════════════════════════════════════╗"_cp,
                            "║ Anf. Datum │ Per │ Art │ Betrag   │ Bezeichnung                         ║"_cp,
                            "╠════════════╪═════╪═════╪══════════╪═════════════════════════════════════╣"_cp,
                            "║            │     │     │          │                                     ║"_cp,
                            "║            │     │     │          │                                     ║"_cp,
                            "║            │     │     │          │                                     ║"_cp,
                            "║            │     │     │          │                                     ║"_cp,
                            "║            │     │     │          │                                     ║"_cp,
                            "║            │     │     │          │                                     ║"_cp,
                            "║            │     │     │          │                                     ║"_cp,
                            "║            │     │     │          │                                     ║"_cp,
                            "║            │     │     │          │                                     ║"_cp,
                            "║            │     │     │          │                                     ║"_cp,
                            "╚════════════╧═════╧═════╧══════════╧═════════════════════════════════════╝"_cp,
                        });
    int count = 0;
    bool cutOff = false;
    for (;;) {
        const int result = TryOpenFile(DueDateFileName);
        if (result == 0) {
            count = LoadDueDateFile(DueDateFileName, table, &cutOff);
            break;
        }
        if (result == kErrFileNotFound) break;
    }
    if (count < 0) return;  // unreadable after all: nothing to edit, nothing written
    BrowseRecords(table, 9, count, 10, 23, "12", 0);
    // Entries beyond the table would be lost by saving; the old file stays unless confirmed.
    if (cutOff && count >= 1 &&
        !AskYesNo("Einträge nach dem " + std::to_string(MaxDueDateRecords) +
                   std::string(". gehen verloren  -  Speichern { J } { N }"_cp)))
        return;
    SaveDueDateFile(DueDateFileName, table, count);
}

}  // namespace zelo
