#include "base/file_errors.h"

#include <cerrno>

#include "base/cp437.h"
#include "base/errors.h"
#include "base/numbers.h"

namespace zelo {

namespace {
FileFault lastFault;
}  // namespace

const FileFault& LastFileFault() { return lastFault; }

int NoteFileFault(int number, FileCause cause, const std::string& path) {
    lastFault = {number, cause, path};
    return number;
}

int NoteErrno(int err, FileAction action, const std::string& path) {
    const int number = ErrorNumberFromErrno(err);
    FileCause cause = CauseOfNumber(number);
    switch (err) {
        case EACCES:
        case EPERM:
            cause = action == FileAction::Read                ? FileCause::NoReadPermission
                    : action == FileAction::CreateInDirectory ? FileCause::DirectoryWriteProtected
                                                              : FileCause::NoWritePermission;
            break;
        case EROFS: cause = FileCause::MediumWriteProtected; break;
        case EISDIR: cause = FileCause::IsDirectory; break;
        case ELOOP: cause = FileCause::LinkLoop; break;
        case EDQUOT: cause = FileCause::QuotaExhausted; break;
        case EIO: cause = action == FileAction::Read ? FileCause::ReadError : FileCause::WriteError; break;
        default: break;
    }
    return NoteFileFault(number, cause, path);
}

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
        case FileCause::NotFound: return "Datei " + name + " nicht vorhanden";
        case FileCause::DirectoryGone: return name + std::string(": Verzeichnis gelöscht"_cp);
        case FileCause::PathNotFound: return name + ": Verzeichnis nicht vorhanden";
        case FileCause::IsDirectory: return name + " ist ein Verzeichnis";
        case FileCause::NotPlainFile: return name + " ist keine normale Datei";
        case FileCause::NoReadPermission: return name + ": keine Leseberechtigung";
        case FileCause::NoWritePermission: return name + ": Schreibschutz entfernen";
        case FileCause::DirectoryWriteProtected: return name + std::string(": Verzeichnis schreibgeschützt"_cp);
        case FileCause::MediumWriteProtected: return name + std::string(": Datenträger schreibgeschützt"_cp);
        case FileCause::DiskFull: return name + std::string(": Datenträger voll"_cp);
        case FileCause::QuotaExhausted: return name + std::string(": Speicherkontingent erschöpft"_cp);
        case FileCause::TooManyFiles: return name + ": zu viele offene Dateien";
        case FileCause::ReadError: return name + ": Lesefehler";
        case FileCause::WriteError: return name + ": Schreibfehler";
        case FileCause::BadName: return name + std::string(": ungültiger Dateiname"_cp);
        case FileCause::LinkLoop: return name + ": Verweise im Kreis";
        case FileCause::DanglingLink: return name + ": Verweis ohne Ziel";
        case FileCause::ForeignLink: return name + ": fremder Verweis";
        case FileCause::NotReady: return name + ": Laufwerk nicht bereit";
        case FileCause::OutOfMemory: return name + ": Speicher reicht nicht";
        case FileCause::ChangedMeanwhile: return name + std::string(" von anderem Programm geändert"_cp);
        case FileCause::NotYetOnDisk: return name + ": geschrieben, noch unsicher";
        case FileCause::None: break;
    }
    return name + ": Fehler" + NumberText(number);
}

namespace {

std::string BaseName(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

std::string FileErrorMessage(int errorNumber, std::string_view fileName) {
    const FileFault& fault = LastFileFault();
    const FileCause cause = fault.number == errorNumber && BaseName(fault.path) == BaseName(fileName)
                                ? fault.cause
                                : CauseOfNumber(errorNumber);
    return FileCauseMessage(cause, errorNumber, fileName);
}

}  // namespace zelo
