// Why a file could not be read or written, beyond the run-time error number: the file layer
// notes the cause of its last failure, so a message can name the file and the real cause.
#pragma once

#include <string>
#include <string_view>

namespace zelo {

enum class FileCause {
    None,
    NotFound,
    DirectoryGone,
    PathNotFound,
    IsDirectory,
    NotPlainFile,
    NoReadPermission,
    NoWritePermission,
    DirectoryWriteProtected,
    MediumWriteProtected,
    DiskFull,
    QuotaExhausted,
    TooManyFiles,
    ReadError,
    WriteError,
    BadName,
    LinkLoop,
    DanglingLink,
    ForeignLink,
    NotReady,
    OutOfMemory,
    ChangedMeanwhile,
    NotYetOnDisk,  // written and renamed, but the directory could not be flushed
};

// What the file layer was doing when a call failed; the same errno means different things.
enum class FileAction { Read, Write, CreateInDirectory };

struct FileFault {
    int number = 0;
    FileCause cause = FileCause::None;
    std::string path;
};

// The last failure the file layer noted.
const FileFault& LastFileFault();
// Notes a failure and returns its number.
int NoteFileFault(int number, FileCause cause, const std::string& path);
// Notes the failure errno gives for the action, and returns its run-time error number.
int NoteErrno(int err, FileAction action, const std::string& path);
// The cause an error number stands for when nothing more is known.
FileCause CauseOfNumber(int number);

// German message naming the file, with braces around the name for the highlight:
// "Datei { FEIERTAG.DAT } nicht vorhanden", "{ ZELOPAR.DAT } ist ein Verzeichnis".
std::string FileCauseMessage(FileCause cause, int number, std::string_view fileName);

// The message for a file error: the file's name and the cause, German, braces around the name;
// the cause noted last when it was noted for this error and file.
std::string FileErrorMessage(int errorNumber, std::string_view fileName);

}  // namespace zelo
