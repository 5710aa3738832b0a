#include "base/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>

#include "base/errors.h"
#include "base/file_calls.h"
#include "base/file_errors.h"

namespace zelo {

int ErrorNumberFromErrno(int err) {
    switch (err) {
        case ENOENT: return ErrFileNotFound;
        case ENOTDIR: return ErrPathNotFound;
        case EACCES:
        case EPERM:
        case EROFS: return ErrPermissionDenied;
        case ENAMETOOLONG:
        case EINVAL:
        case EISDIR:
        case ELOOP: return ErrBadFileName;
        case ENOSPC:
        case EDQUOT: return ErrDiskFull;
        case EMFILE:
        case ENFILE: return ErrTooManyFiles;
        case ENXIO:
        case ENODEV: return ErrDeviceUnavailable;
        case EIO: return ErrDeviceIo;
        case EBUSY:
        case EAGAIN:
        case ETXTBSY: return ErrDiskNotReady;
        case ENOMEM: return ErrOutOfMemory;
        case EEXIST: return ErrFileExists;
        default: return ErrDeviceIo;
    }
}

namespace {

// Closes on every way out of a scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) CountedClose(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    bool Ok() const { return fd_ >= 0; }

private:
    int fd_;
};

std::string DirectoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::uint64_t ContentHash(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

FileStamp StampOf(const struct stat& st, std::string_view bytes) {
    FileStamp s;
    s.taken = true;
    s.exists = true;
    s.size = static_cast<std::uint64_t>(st.st_size);
    s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.hashedBytes = bytes.size();
    s.hash = ContentHash(bytes);
    return s;
}

FileStamp AbsentStamp() {
    FileStamp s;
    s.taken = true;
    return s;
}

// A directory that was never there, and a deleted working directory, which still opens but
// takes no new file any more.
enum class DirectoryState { Present, Missing, Gone };

DirectoryState StateOfDirectory(const std::string& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? DirectoryState::Missing : DirectoryState::Present;
    return st.st_nlink == 0 ? DirectoryState::Gone : DirectoryState::Present;
}

int NoteMissing(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        return NoteFileFault(ErrFileNotFound, FileCause::DanglingLink, path);
    switch (StateOfDirectory(DirectoryOf(path))) {
        case DirectoryState::Missing: return NoteFileFault(ErrPathNotFound, FileCause::PathNotFound, path);
        case DirectoryState::Gone: return NoteFileFault(ErrPathNotFound, FileCause::DirectoryGone, path);
        case DirectoryState::Present: break;
    }
    return NoteFileFault(ErrFileNotFound, FileCause::NotFound, path);
}

int NoteNotPlain(const struct stat& st, const std::string& path) {
    return NoteFileFault(ErrBadFileName, S_ISDIR(st.st_mode) ? FileCause::IsDirectory : FileCause::NotPlainFile, path);
}

// Reads from fd to its end or maxBytes; 0 or errno. Into the room data has, so a large file
// is neither copied nor held beside a buffer; beyond it (the end, a file that grew) a piece
// at a time.
int ReadAll(int fd, std::size_t maxBytes, std::string& data) {
    char buffer[4096];
    while (data.size() < maxBytes) {
        const std::size_t had = data.size();
        const std::size_t room = data.capacity() - had;
        const std::size_t want = std::min(room >= sizeof buffer ? room : sizeof buffer, maxBytes - had);
        if (want <= room) data.resize(had + want);
        char* into = want <= room ? data.data() + had : buffer;
        const ssize_t n = CountedRead(fd, into, want);
        if (want <= room) data.resize(had + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) break;
        if (into == buffer) data.append(buffer, static_cast<std::size_t>(n));
    }
    return 0;
}

// Opens and reads a plain file, at most maxBytes: 0 or the error number (noted). The stamp's
// hash costs more than reading a small file: a reader that never saves goes without it.
int LoadAt(int dirFd, const std::string& name, const std::string& path, std::size_t maxBytes, int extraFlags,
           FileLoad& load, bool stamp = true) {
    // Non-blocking, so a named pipe without a writer cannot stall the open.
    Descriptor fd(CountedOpenAt(dirFd, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | extraFlags));
    if (!fd.Ok()) {
        const int e = errno;
        if (e == ENOENT) {
            load.stamp = AbsentStamp();
            return NoteMissing(path);
        }
        return NoteErrno(e, FileAction::Read, path);
    }
    // Only a plain file has an end: a pipe or a device such as /dev/zero in place of a data
    // file would hang the reader or fill the memory.
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) return NoteErrno(errno, FileAction::Read, path);
    if (!S_ISREG(st.st_mode)) return NoteNotPlain(st, path);
    // Room for the file at once: grown by doubling, a large one would lie twice in memory.
    load.bytes.reserve(
        static_cast<std::size_t>(std::min<std::uint64_t>(maxBytes, static_cast<std::uint64_t>(st.st_size))));
    if (const int e = ReadAll(fd.Get(), maxBytes, load.bytes)) {
        load.bytes.clear();
        return NoteErrno(e, FileAction::Read, path);
    }
    if (stamp) load.stamp = StampOf(st, load.bytes);
    return 0;
}

// The system's rule for links in shared directories, and beyond it: wherever other users
// may write the directory (sticky or not, by group or by everyone), only a link of this
// user or of the directory's owner is followed.
bool MayFollow(const std::string& link, const struct stat& st) {
    struct stat dir {};
    if (::stat(DirectoryOf(link).c_str(), &dir) != 0) return false;
    const bool shared = (dir.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    return !shared || st.st_uid == ::geteuid() || st.st_uid == dir.st_uid;
}

// Where a chain of links ends. The system's rule for links in shared directories is applied
// here too, as it may be switched off. A target that does not exist yet is created by the
// save, as the link says, when its directory is there.
int LinkTarget(const std::string& path, std::string& target) {
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno != ENOENT) return NoteErrno(errno, FileAction::Write, path);
            struct stat dir {};
            if (::stat(DirectoryOf(current).c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode))
                return NoteFileFault(ErrFileNotFound, FileCause::DanglingLink, path);
            target = current;
            return 0;
        }
        if (!S_ISLNK(st.st_mode)) {
            target = current;
            return 0;
        }
        if (!MayFollow(current, st)) return NoteFileFault(ErrPermissionDenied, FileCause::ForeignLink, path);
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), buffer, sizeof buffer - 1);
        if (n <= 0) return NoteErrno(n < 0 ? errno : EINVAL, FileAction::Write, path);
        std::string next(buffer, static_cast<std::size_t>(n));
        current = next[0] == '/' ? next : DirectoryOf(current) + "/" + next;
    }
    return NoteErrno(ELOOP, FileAction::Write, path);
}

// The file a save replaces: the path itself, or the file a symbolic link leads to.
int SaveTarget(const std::string& path, std::string& target) {
    target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return StateOfDirectory(DirectoryOf(path)) != DirectoryState::Present ? NoteMissing(path) : 0;
        return NoteErrno(errno, FileAction::Write, path);
    }
    return S_ISLNK(st.st_mode) ? LinkTarget(path, target) : 0;
}

// Best effort: the save goes on when the user may not set the owner.
void Ignore(int) {}

mode_t CurrentUmask() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

std::string TempName(const std::string& base, const std::string& suffix) { return "." + base + ".zelo-" + suffix; }

// The base name a temporary file of this program's naming was made for, or "".
std::string TempNameBase(const std::string& name) {
    const std::size_t tail = 6 + TempSuffixLength;  // ".zelo-" and the suffix
    if (name.size() <= 1 + tail || name[0] != '.') return {};
    const std::string marker = name.substr(name.size() - tail, 6);
    if (marker != ".zelo-") return {};
    for (std::size_t i = name.size() - TempSuffixLength; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return {};
    }
    return name.substr(1, name.size() - 1 - tail);
}

// Serialises the saves of all instances in one directory; released when dirFd closes. Where
// the file system has no locks, saves go on without.
void LockDirectory(int dirFd) {
    while (::flock(dirFd, LOCK_EX) != 0 && errno == EINTR) {}
}

ContentWriter Whole(std::string_view bytes) {
    return [bytes](const PieceWriter& write) { write(bytes); };
}

// whole: the bytes themselves where content hands them over at once, for the stamp.
int Replace(const std::string& path, const ContentWriter& content, const FileStamp* expected, FileStamp* now,
            bool mustBeNew, const std::string_view* whole) {
    std::string target = path;
    if (!mustBeNew) {
        if (const int e = SaveTarget(path, target)) return e;
    }
    const std::string dir = DirectoryOf(target);
    const std::string base = BaseName(target);
    Descriptor dirFd(CountedOpen(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dirFd.Ok()) {
        if (errno == ENOENT || errno == ENOTDIR) return NoteFileFault(ErrPathNotFound, FileCause::PathNotFound, path);
        return NoteErrno(errno, FileAction::CreateInDirectory, path);
    }
    struct stat st {};
    if (::fstat(dirFd.Get(), &st) == 0 && st.st_nlink == 0)
        return NoteFileFault(ErrPathNotFound, FileCause::DirectoryGone, path);
    LockDirectory(dirFd.Get());

    const bool exists = ::fstatat(dirFd.Get(), base.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) return NoteErrno(errno, FileAction::Write, path);
    if (exists) {
        if (mustBeNew) return NoteFileFault(ErrFileExists, FileCause::BadName, path);
        if (!S_ISREG(st.st_mode)) return NoteNotPlain(st, path);
        // A write-protected file stays protected, even though its directory would allow the rename.
        if (::faccessat(dirFd.Get(), base.c_str(), W_OK, AT_EACCESS) != 0)
            return NoteErrno(errno, FileAction::Write, path);
    }
    if (expected != nullptr && expected->taken) {
        FileLoad current;
        current.stamp = AbsentStamp();
        if (exists) {
            const std::size_t hashed = expected->exists ? static_cast<std::size_t>(expected->hashedBytes) : 0;
            if (const int e = LoadAt(dirFd.Get(), base, path, hashed, O_NOFOLLOW, current)) return e;
        }
        if (!SameFile(current.stamp, *expected)) {
            if (now != nullptr) *now = current.stamp;
            return NoteFileFault(ErrChangedMeanwhile, FileCause::ChangedMeanwhile, path);
        }
    }

    // Exclusive creation never follows a link that someone placed at the name.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = TempName(base, NextTempNameSuffix());
        fd = CountedOpenAt(dirFd.Get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) return NoteErrno(errno, FileAction::CreateInDirectory, path);
    }
    if (fd < 0) return NoteErrno(EEXIST, FileAction::CreateInDirectory, path);
    const auto fail = [&](int e, FileAction action) {
        ::unlinkat(dirFd.Get(), temp.c_str(), 0);
        return NoteErrno(e, action, path);
    };
    if (exists) {
        // Owner and group as before where the user may set them; the mode after, as a change
        // of owner clears the set-id bits.
        if (::fchown(fd, st.st_uid, st.st_gid) != 0) Ignore(::fchown(fd, static_cast<uid_t>(-1), st.st_gid));
        Ignore(::fchmod(fd, st.st_mode & 07777));
    } else {
        Ignore(::fchmod(fd, 0666 & ~CurrentUmask()));
    }
    int writeError = 0;
    const PieceWriter write = [&](std::string_view bytes) {
        for (std::size_t done = 0; writeError == 0 && done < bytes.size();) {
            const ssize_t n = CountedWrite(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno != EINTR) writeError = errno;
                continue;
            }
            done += static_cast<std::size_t>(n);
        }
        return writeError == 0;
    };
    try {
        content(write);
    } catch (...) {
        CountedClose(fd);
        ::unlinkat(dirFd.Get(), temp.c_str(), 0);
        throw;
    }
    if (writeError != 0) {
        CountedClose(fd);
        return fail(writeError, FileAction::Write);
    }
    if (CountedFsync(fd) != 0) {
        const int e = errno;
        CountedClose(fd);
        return fail(e, FileAction::Write);
    }
    if (CountedClose(fd) != 0) return fail(errno, FileAction::Write);
    if (CountedRenameAt(dirFd.Get(), temp.c_str(), base.c_str(), mustBeNew) != 0) {
        const int e = errno;
        if (e == EEXIST) {
            ::unlinkat(dirFd.Get(), temp.c_str(), 0);
            return NoteFileFault(ErrFileExists, FileCause::BadName, path);
        }
        return fail(e, FileAction::CreateInDirectory);
    }
    if (now != nullptr && whole != nullptr) {
        struct stat written {};
        if (::fstatat(dirFd.Get(), base.c_str(), &written, AT_SYMLINK_NOFOLLOW) == 0) *now = StampOf(written, *whole);
    }
    // The rename is only lasting once the directory is on disk. File systems that cannot
    // flush a directory say so with EINVAL.
    // The new file is in place by then: say that it is written but not yet safe.
    if (CountedDirectoryFsync(dirFd.Get()) != 0 && errno != EINVAL)
        return NoteFileFault(ErrorNumberFromErrno(errno), FileCause::NotYetOnDisk, path);
    return 0;
}

}  // namespace

bool SameFile(const FileStamp& a, const FileStamp& b) {
    if (a.exists != b.exists) return false;
    return !a.exists || (a.size == b.size && a.hashedBytes == b.hashedBytes && a.hash == b.hash);
}

FileLoad LoadFile(const std::string& path, std::size_t maxBytes) {
    FileLoad load;
    load.error = LoadAt(AT_FDCWD, path, path, maxBytes, 0, load);
    return load;
}

std::optional<std::string> ReadWholeFile(const std::string& path, int* errorNumber) {
    return ReadFilePrefix(path, WholeFile, errorNumber);
}

std::optional<std::string> ReadFilePrefix(const std::string& path, std::size_t maxBytes, int* errorNumber) {
    FileLoad load;
    load.error = LoadAt(AT_FDCWD, path, path, maxBytes, 0, load, false);
    if (errorNumber) *errorNumber = load.error;
    if (load.error != 0) return std::nullopt;
    return std::move(load.bytes);
}

int ReplaceFile(const std::string& path, std::string_view bytes, const FileStamp* expected, FileStamp* now) {
    return Replace(path, Whole(bytes), expected, now, false, &bytes);
}

int WriteFileAtomically(const std::string& path, std::string_view bytes) {
    return Replace(path, Whole(bytes), nullptr, nullptr, false, &bytes);
}

int WriteFileAtomically(const std::string& path, const ContentWriter& content) {
    return Replace(path, content, nullptr, nullptr, false, nullptr);
}

int WriteNewFile(const std::string& path, std::string_view bytes) {
    return Replace(path, Whole(bytes), nullptr, nullptr, true, &bytes);
}

int CheckReadable(const std::string& path) {
    Descriptor fd(CountedOpen(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.Ok()) return errno == ENOENT ? NoteMissing(path) : NoteErrno(errno, FileAction::Read, path);
    // A directory, pipe or device is no data file: the readers could not take it.
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) return NoteErrno(errno, FileAction::Read, path);
    return S_ISREG(st.st_mode) ? 0 : NoteNotPlain(st, path);
}

// Opens without truncating, and removes a file it had to create, so a caller that then
// decides not to write leaves everything as it was. The directory must be writable too,
// because saving replaces the file by a renamed temporary one.
int CheckWritable(const std::string& path) {
    std::string target;
    if (const int e = SaveTarget(path, target)) return e;
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        if (errno != ENOENT) return NoteErrno(errno, FileAction::Write, path);
        const int fd = CountedOpen(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == ENOENT) return NoteMissing(path);
            return NoteErrno(errno, FileAction::CreateInDirectory, path);
        }
        CountedClose(fd);
        ::unlink(target.c_str());
        return 0;
    }
    if (!S_ISREG(st.st_mode)) return NoteNotPlain(st, path);
    {
        Descriptor fd(CountedOpen(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        if (!fd.Ok()) return NoteErrno(errno, FileAction::Write, path);
    }
    if (::access(DirectoryOf(target).c_str(), W_OK) != 0) return NoteErrno(errno, FileAction::CreateInDirectory, path);
    return 0;
}

namespace {

// Removes in dir the temporary files of this user made for base (any base when empty).
int RemoveTempFilesIn(const std::string& dir, const std::string& base) {
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return 0;
    // A save in progress holds the lock: its temporary file is no left-over.
    if (::flock(dirFd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(dirFd);
        return 0;
    }
    DIR* listing = ::fdopendir(::dup(dirFd));
    int removed = 0;
    if (listing != nullptr) {
        while (const dirent* entry = ::readdir(listing)) {
            const std::string name = entry->d_name;
            const std::string madeFor = TempNameBase(name);
            if (madeFor.empty() || (!base.empty() && madeFor != base)) continue;
            struct stat st {};
            if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
            if (::unlinkat(dirFd, name.c_str(), 0) == 0) ++removed;
        }
        ::closedir(listing);
    }
    ::close(dirFd);
    return removed;
}

}  // namespace

int RemoveLeftoverTempFiles(const std::vector<std::string>& dataFiles, const std::vector<std::string>& directories) {
    int removed = RemoveTempFilesIn(".", "");
    for (const std::string& dir : directories) removed += RemoveTempFilesIn(dir, "");
    for (const std::string& file : dataFiles) {
        struct stat st {};
        if (::lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) continue;
        std::string target;
        if (SaveTarget(file, target) != 0) continue;
        removed += RemoveTempFilesIn(DirectoryOf(target), BaseName(target));
    }
    return removed;
}

namespace {
bool Exists(const std::string& path) { return ::access(path.c_str(), R_OK) == 0; }

}  // namespace

std::string ExecutableDirectory() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    std::string path(buffer, static_cast<std::size_t>(n));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string FindResourceFile(const std::string& name) {
    if (Exists(name)) return name;
    const std::string dir = ExecutableDirectory();
    if (!dir.empty()) {
        const std::string installed = dir + "/" ZELO_DATA_DIR_RELATIVE "/" + name;
        if (Exists(installed)) return installed;
    }
    const std::string built = std::string(ZELO_SOURCE_DATA_DIR) + "/" + name;
    if (Exists(built)) return built;
    return name;
}

}  // namespace zelo
