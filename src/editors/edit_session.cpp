/*
 * Carries a record file through load, browse and save for the editors. EditRecordFile loads first,
 * then registers the editor for the program-end question, then alternates browsing and saving
 * until a save succeeds or is declined. Whether anything needs saving is decided by comparing the
 * current records with the copy taken right after loading.
 */
#include "editors/edit_session.h"

#include "base/errors.h"
#include "base/translation.h"
#include "editors/editors.h"
#include "ui/toolkit.h"

namespace zelo {

RecordRows CopyRecords(const RecordTable& table, int count) {
    RecordRows rows;
    for (int r = 1; r <= count; ++r) rows.push_back(table.records[static_cast<std::size_t>(r)]);
    return rows;
}

int KeptCount(const RecordTable& table, int count) {
    // Only a new record in last place is left out: with count 5 and newRecord 5 the result is 4,
    // with newRecord 0 it stays 5.
    return table.newRecord > 0 && table.newRecord == count ? count - 1 : count;
}

bool LoadForEditing(EditedFile& file, int (*read)(EditedFile& file)) {
    for (;;) {
        file.count = 0;
        const int result = TryOpenFile(file.name, FileCheck::Read);
        if (result == ErrFileNotFound) {
            // A save then makes sure no other program has created it meanwhile.
            file.load.stamp = LoadFile(file.name).stamp;
            break;
        }
        if (result != 0) return false;  // ESC while the fault lasts
        const int count = read(file);
        if (count >= 0) {
            file.count = count;
            break;
        }
        // It opened but could not be read: an empty table must not replace it.
        if (!AskFileRetry(file.load.error, file.name)) return false;
    }
    // Taken after the loader has padded and cut the fields, so those adjustments alone do not
    // count as changes. After a missing file the copy is empty.
    file.loaded = CopyRecords(file.table, file.count);
    return true;
}

bool SaveChanges(EditedFile& file, const SaveForm& form, bool askForEmptyFile) {
    if (!file.Unsaved()) return true;
    const int count = KeptCount(file.table, file.count);
    if (count == 0) {
        // Answering no returns true: the editor closes and the file stays as it is. Only a failed
        // write returns false and leads back to browsing.
        if (askForEmptyFile && !AskYesNo(form.emptyQuestion)) return true;
        ShowStatus(Tr(" Daten werden gespeichert "));
        const int result = SaveEditedFile(file.name, form.emptyBytes, file.load.stamp);
        ShowStatus("");
        return result == 0;
    }
    // Declining here also ends the editing without writing, as it is the user's decision and not a
    // cancelled save.
    if (!ConfirmSaveDespiteLosses(file.load, form.recordsLost)) return true;
    return form.write(file, count) == 0;
}

bool AskToSaveAgain() { return AskYesNo(Tr("Änderungen nicht gespeichert  -  jetzt speichern ? { J } { N }"_cp)); }

void BrowseUntilSaved(const std::function<void()>& browse, const std::function<bool()>& unsaved,
                      const std::function<bool()>& save) {
    bool saveCancelled = false;
    for (;;) {
        browse();
        // The first departure saves directly. After a cancelled save the next one asks first; if
        // the user has undone the changes meanwhile, the question is skipped and save has nothing
        // to write.
        if (saveCancelled && unsaved() && !AskToSaveAgain()) return;
        if (save()) return;
        saveCancelled = true;
    }
}

OpenEditorScope::OpenEditorScope(std::string_view what, std::function<bool()> unsavedChanges,
                                 std::function<bool()> saveBeforeEnd, std::function<void()> discard) {
    // There is a single slot for the running editor, so scopes must not be nested: the inner one
    // would replace the outer and clear it on ending.
    OpenEditor() = {std::string(what), std::move(unsavedChanges), std::move(saveBeforeEnd), std::move(discard)};
}

OpenEditorScope::~OpenEditorScope() { OpenEditor() = {}; }

void EditRecordFile(EditedFile& file, int (*read)(EditedFile& file), const SaveForm& form,
                    const std::function<void()>& browse) {
    if (!LoadForEditing(file, read)) return;
    // Registered only after a successful load. The callbacks refer to file and form, which must
    // outlive this scope; its destructor drops them on return.
    const OpenEditorScope open(
        file.name, [&] { return file.Unsaved(); }, [&] { return SaveChanges(file, form, false); });
    BrowseUntilSaved(
        browse, [&] { return file.Unsaved(); }, [&] { return SaveChanges(file, form, true); });
}

}  // namespace zelo
