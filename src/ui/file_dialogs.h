// The file-open check with its retry dialog, and the dialogs around loading and saving a
// file: messages that name the file and the cause, retry or cancel when a save fails, and
// the question when another program changed the file meanwhile.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/file_errors.h"
#include "base/files.h"

namespace zelo {

// How TryOpenFile checks a file; the two with a dialog offer F2 retry and ESC.
enum class FileCheck {
    Read,        // can be read; a dialog on failure
    Write,       // can be written, without emptying it; a dialog on failure
    SilentRead,  // can be read; no dialog
};
// Checks that a file can be opened. Returns 0 or the error.
int TryOpenFile(std::string_view name, FileCheck check);
// The same with the check as a one-digit prefix of the name: "9" silent read, another digit
// write, none read.
int TryOpenFile(std::string_view fileSpec);

// TryOpenFile and the read in one: the same prefixes, and a read that fails after the open
// is reported like a failed open. Nothing when it cannot be read (errorNumber says why).
std::optional<std::string> ReadCheckedFile(std::string_view fileSpec, std::size_t maxBytes = WholeFile,
                                           int* errorNumber = nullptr);

// Tells the user that a file went on beyond what its format holds, so that only its first
// count units (what: "Zeilen", "Einträge") were read; waits for a key.
void TellFileTooLong(std::string_view fileName, int count, std::string_view what);

// The message for the error with F2 retry and ESC; true for retry.
bool AskFileRetry(int errorNumber, std::string_view fileName);

// Loads a file that a screen may save again. A file that is there but cannot be read shows
// its message with F2 retry and ESC; after ESC the result is Unreadable().
FileLoad LoadFileWithRetry(const std::string& name, std::size_t maxBytes = WholeFile);

enum class SaveOutcome { Saved, SavedUnderOtherName, Cancelled };
struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Cancelled;
    int error = 0;     // why it was not saved (Cancelled)
    std::string name;  // the file written
};
// Saves over name when it is still the file stamp describes; stamp then describes the file
// saved. When another program changed the file meanwhile: says so and offers F2 overwrite,
// F3 a new file beside it (FEIERTAG.001, ...) and ESC. A failed save offers F2 retry and ESC.
SaveResult SaveFileChecked(const std::string& name, std::string_view bytes, FileStamp& stamp);

// Before a file that exists but could not be read is replaced: true when the user, told
// so, wants it replaced ("j"); "n" and ESC keep it.
bool ConfirmReplacingUnreadFile(const std::string& name);

}  // namespace zelo
