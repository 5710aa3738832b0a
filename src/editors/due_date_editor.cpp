/*
 * Sets up and runs the editing of the due-date file in a full-screen table. The entry function
 * fills an EditedFile with name and empty table, draws the frame, and hands everything to
 * EditRecordFile, which loads, browses and saves. The two small adapters fit the due-date loader
 * and writer to the function pointers that shared session code calls.
 */
#include "base/translation.h"
#include "editors/due_date_file.h"
#include "editors/edit_session.h"
#include "editors/editor_screen.h"
#include "editors/editors.h"
#include "ui/data_file_editing.h"
#include "ui/toolkit.h"

namespace zelo {

namespace {

// Passing file.load matters: the stamp, error number and noted losses end up there, where
// LoadForEditing and SaveChanges look for them.
int ReadDueDates(EditedFile& file) { return LoadDueDateFile(file.name, file.table, &file.load); }
// SaveChanges calls this only with a count of at least 1; an emptied table is written from the
// form's emptyBytes instead.
int WriteDueDates(EditedFile& file, int count) {
    return SaveDueDateFile(file.name, file.table, count, &file.load.stamp);
}

}  // namespace

void DueDateFileEditor() {
    EditedFile file;
    file.name = DueDateFileName;
    // The table must exist before loading, because the loader writes into its records and takes
    // the entry limit from maxRecords.
    file.table = CreateDueDateTable();
    runState.helpContext = HelpPages::DueDateEditor;
    // The box starts at row 6 with three header lines, so the first record row is 6 + 3 = 9,
    // followed by ten blank rows in all. The 9 and 10 given to BrowseRecords below must follow any
    // change here.
    PrepareEditorScreen(Tr("FÄLLIGKEITSDATEI BEARBEITEN"_cp), 6, 3,
                        {
                            "╔════════════╤═════╤═════╤══════════╤═════════════════════════════════════╗"_cp,
                            Tr("║ Anf. Datum │ Per │ Art │ Betrag   │ Bezeichnung                         ║"_cp),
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
    // With a count of 0 DueDateFileBytes writes no records, which leaves just the closing ENDE
    // line as the empty file.
    const SaveForm form{Tr("Alle Einträge gelöscht  -  leere Datei speichern ? { J } { N }"_cp),
                        Fill(Tr("Einträge nach dem %1. gehen verloren"_cp), {std::to_string(MaxDueDateRecords)}),
                        DueDateFileBytes(file.table, 0), WriteDueDates};
    // Captured by reference, so the browser gets the count found by loading, not the 0 that
    // file.count still holds here.
    EditRecordFile(file, ReadDueDates, form,
                   [&] { BrowseRecords(file.table, 9, file.count, 10, ColorRole::TableEntry, "12", 0); });
}

}  // namespace zelo
