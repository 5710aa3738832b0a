/*
 * Runs the file functions of base inside dialog loops: an attempt that fails is shown in a message
 * box, F2 makes the same attempt again and ESC hands the error back to the caller. Silent checks
 * and reads skip the box. A save also compares the file with the caller's FileStamp, and a
 * mismatch leads to overwriting, a copy beside the file, or giving up. No state is kept here
 * between calls, so the caller must hand the stamp from its load to each later save.
 */
#include "ui/file_dialogs.h"

#include "base/cp437.h"
#include "base/errors.h"
#include "base/file_errors.h"
#include "base/translation.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/menu.h"

namespace zelo {

namespace {

std::string BaseName(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A free name beside the file for the copy the user chose to keep: the stem with .001 .. .999.
SaveResult SaveBeside(const std::string& name, std::string_view bytes) {
    const auto dot = name.rfind('.');
    const auto slash = name.rfind('/');
    // A dot counts as the start of an extension only after the last slash: "a.b/FILE" stays whole,
    // while "a.b/FILE.DAT" becomes "a.b/FILE".
    const std::string stem =
        dot == std::string::npos || (slash != std::string::npos && dot < slash) ? name : name.substr(0, dot);
    // The number moves on only when the name is taken, so F2 after another fault tries the same
    // name again.
    for (int n = 1; n <= 999;) {
        const std::string number = std::to_string(n);
        // Padded to three digits, 7 gives "007"; the limit of 999 keeps the subtraction from going
        // below zero.
        const std::string candidate = stem + "." + std::string(3 - number.size(), '0') + number;
        const int error = WriteNewFile(candidate, bytes);
        if (error == ErrFileExists) {
            ++n;
            continue;
        }
        if (error == 0) {
            ShowMessage(Fill(Tr("Gespeichert als { %1 }"), {BaseName(candidate)}), "0");
            return {SaveOutcome::SavedUnderOtherName, 0, candidate};
        }
        if (!AskFileRetry(error, BaseName(candidate))) return {SaveOutcome::Cancelled, error, name};
    }
    // All 999 names are taken: nothing was written.
    return {SaveOutcome::Cancelled, ErrFileExists, name};
}

}  // namespace

void TellFileTooLong(std::string_view fileName, int count, std::string_view what) {
    ShowMessage(
        Fill(Tr("{ %1 }  ist zu lang: nur die ersten %2 %3 werden gelesen"), {fileName, std::to_string(count), what}),
        "0");
}

bool AskFileRetry(int errorNumber, std::string_view fileName) {
    // ShowMessage answers with the position in the key list, so 1 is F2 and 2 is ESC.
    return ShowMessage(
               FileErrorMessage(errorNumber, fileName) + std::string(Tr("    Wiederholen { F2 }   Abbruch { ESC }")),
               KeyList({KeyF2, KeyEsc})) == 1;
}

int TryOpenFile(std::string_view name, FileCheck check) {
    const std::string path(name);
    for (;;) {
        const int error = path.empty()                ? ErrBadFileName
                          : check == FileCheck::Write ? CheckWritable(path)
                                                      : CheckReadable(path);
        if (error == 0) return 0;
        if (check == FileCheck::SilentRead) return error;
        if (!AskFileRetry(error, path)) return error;
    }
}

int TryOpenFile(std::string_view fileSpec) {
    // Only 1 to 9 are prefixes; a leading 0 stays part of the name and gets the plain read check.
    if (fileSpec.empty() || fileSpec[0] < '1' || fileSpec[0] > '9') return TryOpenFile(fileSpec, FileCheck::Read);
    return TryOpenFile(fileSpec.substr(1), fileSpec[0] == '9' ? FileCheck::SilentRead : FileCheck::Write);
}

std::optional<std::string> ReadCheckedFile(std::string_view fileSpec, std::size_t maxBytes, int* errorNumber) {
    const bool silent = !fileSpec.empty() && fileSpec[0] == '9';
    const std::string name(silent ? fileSpec.substr(1) : fileSpec);
    for (;;) {
        FileLoad load = LoadFile(name, maxBytes);
        // Set on each pass, so it ends as 0 when a retry succeeds.
        if (errorNumber) *errorNumber = load.error;
        if (load.error == 0) return std::move(load.bytes);
        // A resource found elsewhere is named by its file name: the message has one row.
        if (silent || !AskFileRetry(load.error, BaseName(name))) return std::nullopt;
    }
}

FileLoad LoadFileWithRetry(const std::string& name, std::size_t maxBytes) {
    for (;;) {
        FileLoad load = LoadFile(name, maxBytes);
        // Tests Unreadable() and not the error, so a load can come back without a dialog and still
        // carry an error number.
        if (!load.Unreadable() || !AskFileRetry(load.error, name)) return load;
    }
}

SaveResult SaveFileChecked(const std::string& name, std::string_view bytes, FileStamp& stamp) {
    // A working copy: after ESC at the changed-file question the caller's stamp still describes
    // the file as it was loaded.
    FileStamp expected = stamp;
    for (;;) {
        FileStamp now;
        const int error = ReplaceFile(name, bytes, &expected, &now);
        if (error == 0) {
            stamp = now;
            return {SaveOutcome::Saved, 0, name};
        }
        if (error == ErrChangedMeanwhile) {
            ShowMessage(FileErrorMessage(error, name) + std::string(Tr("   { Weiter: beliebige Taste }")), "0");
            const int choice = ShowMessage(Tr("Überschreiben { F2 }   Als neue Datei { F3 }   Abbruch { ESC }"_cp),
                                           KeyList({KeyF2, KeyF3, KeyEsc}));
            if (choice == 1) {
                // Overwriting is agreed only for the state just seen; if the file changes once
                // more before the next pass, the question comes again.
                expected = now;  // the file as the other program left it
                continue;
            }
            if (choice == 2) return SaveBeside(name, bytes);
            return {SaveOutcome::Cancelled, error, name};
        }
        // A save whose last step failed has put the file in place all the same.
        if (now.taken) stamp = expected = now;
        // A retry compares with the updated stamp; with the old one, the file this save itself put
        // in place would look like another program's change.
        if (!AskFileRetry(error, name)) return {SaveOutcome::Cancelled, error, name};
    }
}

bool ConfirmReplacingUnreadFile(const std::string& name) {
    return AskYesNo(Fill(Tr("Datei { %1 } nicht gelesen - trotzdem überschreiben { J } { N }"_cp), {name}));
}

}  // namespace zelo
