// What the file editors share beyond the browser: loading with a way out of a lasting
// fault, telling whether the records changed, saving only then, and making the running
// editor known to the program-end question.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editors/record_browser.h"
#include "ui/data_file_editing.h"

namespace zelo {

// The data records 1..count as texts, to compare with the records as loaded.
using RecordRows = std::vector<std::vector<std::string>>;
RecordRows CopyRecords(const RecordTable& table, int count);

// The records the table holds, without a new one still being typed in.
int KeptCount(const RecordTable& table, int count);

// A record file held by its editor.
struct EditedFile {
    std::string name;
    RecordTable table;
    int count = 0;
    RecordRows loaded;  // the records as loaded
    EditingLoad load;
    bool Unsaved() const { return CopyRecords(table, KeptCount(table, count)) != loaded; }
};

// The read check and read returns count or -1 (load.error set). A missing file (ESC in the
// check's dialog) gives the empty table; false when the user gave up on any other fault,
// and the editor then closes without writing.
bool LoadForEditing(EditedFile& file, int (*read)(EditedFile& file));

// Texts and writer of one file for SaveChanges.
struct SaveForm {
    std::string_view emptyQuestion;             // "Alle Regeln gelöscht  -  leere Datei speichern ? ..."
    std::string recordsLost;                    // "Regeln nach der 30. gehen verloren"
    std::string emptyBytes;                     // the file without records
    int (*write)(EditedFile& file, int count);  // 0 or the error the user gave up on
};

// Nothing when nothing changed. Every record deleted: the empty file, after asking when
// askForEmptyFile. Otherwise the records, after asking when saving loses what the load left
// out or cut. False when a save was cancelled and the user goes back to the editor.
bool SaveChanges(EditedFile& file, const SaveForm& form, bool askForEmptyFile);

// After the user cancelled a save: whether to try it again (J) or leave without it (N).
bool AskToSaveAgain();

// Runs the editor's browsing until the user leaves and its save succeeds or is not
// wanted. A cancelled save goes back to the browsing with the edit intact; leaving again
// then asks whether to save at all, so a lasting fault never holds the user in the editor.
void BrowseUntilSaved(const std::function<void()>& browse, const std::function<bool()>& unsaved,
                      const std::function<bool()>& save);

// Makes an editor known to the program-end question for as long as it runs, on every
// way out of it too.
class OpenEditorScope {
public:
    OpenEditorScope(std::string_view what, std::function<bool()> unsavedChanges, std::function<bool()> saveBeforeEnd,
                    std::function<void()> discard = {});
    ~OpenEditorScope();
    OpenEditorScope(const OpenEditorScope&) = delete;
    OpenEditorScope& operator=(const OpenEditorScope&) = delete;
};

// The whole run of a record file editor after its screen is drawn: load, browse, save;
// F10 meanwhile offers to save first.
void EditRecordFile(EditedFile& file, int (*read)(EditedFile& file), const SaveForm& form,
                    const std::function<void()>& browse);

}  // namespace zelo
