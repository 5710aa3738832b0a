// File access shared by every reader and writer of the data files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelo {

// A file as this program read or wrote it: enough to tell later whether another program
// has changed it meanwhile. A stamp that was never taken checks nothing.
struct FileStamp {
    bool taken = false;
    bool exists = false;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::uint64_t hashedBytes = 0;  // the hash covers the first hashedBytes of the file
    std::uint64_t hash = 0;
};
// The same content (a file touched without a change is the same file).
bool SameFile(const FileStamp& a, const FileStamp& b);

// A whole load: the bytes, or why there are none, and the stamp of what was read.
struct FileLoad {
    int error = 0;  // 0, 53 when the file does not exist, else why it could not be read
    std::string bytes;
    FileStamp stamp;  // taken also when the file does not exist (a later save checks it is still absent)
    bool Missing() const { return error == 53; }
    // The file is there but could not be read: never replace it without asking.
    bool Unreadable() const { return error != 0 && !Missing(); }
};
inline constexpr std::size_t WholeFile = static_cast<std::size_t>(-1);
// Reads a plain file, at most maxBytes of it. A directory, pipe or device gives 52.
FileLoad LoadFile(const std::string& path, std::size_t maxBytes = WholeFile);

// Whole file as bytes; nothing when it cannot be read or is no plain file (errorNumber
// tells why: 52 for a directory, pipe or device).
std::optional<std::string> ReadWholeFile(const std::string& path, int* errorNumber = nullptr);
// The same, but at most the first maxBytes (fonts, help file, month notes: readers that
// never need more).
std::optional<std::string> ReadFilePrefix(const std::string& path, std::size_t maxBytes, int* errorNumber = nullptr);

// Another program changed the file since its stamp was taken (not a run-time error number).
inline constexpr int ErrChangedMeanwhile = 1001;

// Replaces the file atomically: a temporary file with an unpredictable name, created
// exclusively beside the file, written, flushed and renamed over it, then the directory
// flushed. A symbolic link is saved through: its target is replaced and the link stays.
// The file keeps its permissions (a new one gets the umask's). With expected taken, the
// file must still be the one stamped, else nothing is written and the result is
// ErrChangedMeanwhile. Returns 0 or the error number; `now` (when given) receives the
// stamp of the file as it stands afterwards whenever that is known.
int ReplaceFile(const std::string& path, std::string_view bytes, const FileStamp* expected = nullptr,
                FileStamp* now = nullptr);
// The same without the check.
int WriteFileAtomically(const std::string& path, std::string_view bytes);
// The same for content made piece by piece, so that it is never held whole: content hands
// each piece to the writer, which answers false once a write failed (the rest is not
// written and the save fails). An exception from content leaves the old file.
using PieceWriter = std::function<bool(std::string_view)>;
using ContentWriter = std::function<void(const PieceWriter&)>;
int WriteFileAtomically(const std::string& path, const ContentWriter& content);
// Writes a new file that must not exist yet (58 when it does).
int WriteNewFile(const std::string& path, std::string_view bytes);

// The checks of the file-open test. The write check never changes or leaves a file.
int CheckReadable(const std::string& path);
int CheckWritable(const std::string& path);

// Removes the temporary files that saves of an earlier run left behind when it was killed:
// in the current directory and the given directories, and beside the targets of the data
// files that are links. Only files of this program's own naming and of this user are
// touched, and none while another instance is saving there. Returns how many were removed.
int RemoveLeftoverTempFiles(const std::vector<std::string>& dataFiles,
                            const std::vector<std::string>& directories = {});

// Read-only resources (help file, fonts): the current directory first, then the data
// directory installed beside the binary, then the build tree's data. Returns the path found,
// or the bare name when none exists.
std::string FindResourceFile(const std::string& name);
// The directory of the running program, without its closing slash ("" when unknown).
std::string ExecutableDirectory();

}  // namespace zelo
