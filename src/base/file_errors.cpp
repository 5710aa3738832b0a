/*
 * Turns a failed file operation into a run-time error number plus a finer cause, and later into
 * the message the user reads. NoteErrno and NoteFileFault overwrite one shared record with the
 * latest failure; FileErrorMessage reads it back and falls back on the cause implied by the number
 * when the record belongs to another error or file. A message therefore has to be built before the
 * next failure is noted.
 */
#include "base/file_errors.h"

#include <cerrno>

#include "base/cp437.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/translation.h"

namespace zelo {

namespace {
// Nothing here resets this after a success, so an old failure stays until the next one replaces
// it.
FileFault lastFault;
}  // namespace

// The reference shows the live record: a caller that needs the fault past the next failure must
// copy it.
const FileFault& LastFileFault() { return lastFault; }

// Handing the number back lets a caller note the fault and return the error in one statement.
int NoteFileFault(int number, FileCause cause, const std::string& path) {
    lastFault = {number, cause, path};
    return number;
}

// The number depends on errno alone; the action only refines the cause. EROFS, for example, gives
// 70, which alone would mean NoWritePermission, and the switch then sharpens it to
// MediumWriteProtected.
int NoteErrno(int err, FileAction action, const std::string& path) {
    const int number = ErrorNumberFromErrno(err);
    FileCause cause = CauseOfNumber(number);
    switch (err) {
        case EACCES:
        case EPERM:
            // When creating in a directory, it is the directory that refuses, so the message must
            // not blame the file.
            cause = action == FileAction::Read                ? FileCause::NoReadPermission
                    : action == FileAction::CreateInDirectory ? FileCause::DirectoryWriteProtected
                                                              : FileCause::NoWritePermission;
            break;
        case EROFS: cause = FileCause::MediumWriteProtected; break;
        case EISDIR: cause = FileCause::IsDirectory; break;
        case ELOOP: cause = FileCause::LinkLoop; break;
        case EDQUOT: cause = FileCause::QuotaExhausted; break;
        // ErrDeviceIo has no cause of its own in CauseOfNumber; without this case the message
        // would show only the number.
        case EIO: cause = action == FileAction::Read ? FileCause::ReadError : FileCause::WriteError; break;
        default: break;
    }
    return NoteFileFault(number, cause, path);
}

// Coarser than NoteErrno: 70 is taken as a missing write permission, even if a read was refused.
FileCause CauseOfNumber(int number) {
    switch (number) {
        case ErrFileNotFound: return FileCause::NotFound;
        case ErrPathNotFound: return FileCause::PathNotFound;
        case ErrPermissionDenied: return FileCause::NoWritePermission;
        case ErrBadFileName: return FileCause::BadName;
        case ErrDiskFull: return FileCause::DiskFull;
        case ErrTooManyFiles: return FileCause::TooManyFiles;
        case ErrDiskNotReady: return FileCause::NotReady;
        case ErrOutOfMemory: return FileCause::OutOfMemory;
        default: return FileCause::None;
    }
}

std::string FileCauseMessage(FileCause cause, int number, std::string_view fileName) {
    const std::string name = "{ " + std::string(fileName) + " }";
    switch (cause) {
        case FileCause::NotFound: return Fill(Tr("Datei %1 nicht vorhanden"), {name});
        // Texts with umlauts carry the _cp suffix; the pure ASCII ones do without.
        case FileCause::DirectoryGone: return Fill(Tr("%1: Verzeichnis gelöscht"_cp), {name});
        case FileCause::PathNotFound: return Fill(Tr("%1: Verzeichnis nicht vorhanden"), {name});
        case FileCause::IsDirectory: return Fill(Tr("%1 ist ein Verzeichnis"), {name});
        case FileCause::NotPlainFile: return Fill(Tr("%1 ist keine normale Datei"), {name});
        case FileCause::NoReadPermission: return Fill(Tr("%1: keine Leseberechtigung"), {name});
        case FileCause::NoWritePermission: return Fill(Tr("%1: Schreibschutz entfernen"), {name});
        case FileCause::DirectoryWriteProtected: return Fill(Tr("%1: Verzeichnis schreibgeschützt"_cp), {name});
        case FileCause::MediumWriteProtected: return Fill(Tr("%1: Datenträger schreibgeschützt"_cp), {name});
        case FileCause::DiskFull: return Fill(Tr("%1: Datenträger voll"_cp), {name});
        case FileCause::QuotaExhausted: return Fill(Tr("%1: Speicherkontingent erschöpft"_cp), {name});
        case FileCause::TooManyFiles: return Fill(Tr("%1: zu viele offene Dateien"), {name});
        case FileCause::ReadError: return Fill(Tr("%1: Lesefehler"), {name});
        case FileCause::WriteError: return Fill(Tr("%1: Schreibfehler"), {name});
        case FileCause::BadName: return Fill(Tr("%1: ungültiger Dateiname"_cp), {name});
        case FileCause::LinkLoop: return Fill(Tr("%1: Verweise im Kreis"), {name});
        case FileCause::DanglingLink: return Fill(Tr("%1: Verweis ohne Ziel"), {name});
        case FileCause::ForeignLink: return Fill(Tr("%1: fremder Verweis"), {name});
        case FileCause::NotReady: return Fill(Tr("%1: Laufwerk nicht bereit"), {name});
        case FileCause::OutOfMemory: return Fill(Tr("%1: Speicher reicht nicht"), {name});
        case FileCause::ChangedMeanwhile: return Fill(Tr("%1 von anderem Programm geändert"_cp), {name});
        // The new content is already in place here, although the save returned an error number.
        case FileCause::NotYetOnDisk: return Fill(Tr("%1: geschrieben, noch unsicher"), {name});
        case FileCause::None: break;
    }
    // Reached for None, such as ErrFileExists without a noted cause; only here does the number
    // appear in the text.
    return Fill(Tr("%1: Fehler%2"), {name, NumberText(number)});
}

namespace {

std::string BaseName(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

std::string FileErrorMessage(int errorNumber, std::string_view fileName) {
    const FileFault& fault = LastFileFault();
    // Directories are ignored, as the caller may pass a bare name. After 70 with
    // DirectoryWriteProtected was noted for data/FEIERTAG.DAT, asking for 70 and FEIERTAG.DAT
    // finds that cause, while asking for 53 yields NotFound.
    const FileCause cause = fault.number == errorNumber && BaseName(fault.path) == BaseName(fileName)
                                ? fault.cause
                                : CauseOfNumber(errorNumber);
    return FileCauseMessage(cause, errorNumber, fileName);
}

}  // namespace zelo
