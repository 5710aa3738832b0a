#include "base/files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/errors.h"

namespace zelo {

int ErrorNumberFromErrno(int err) {
    switch (err) {
        case ENOENT: return kErrFileNotFound;
        case ENOTDIR: return kErrPathNotFound;
        case EACCES:
        case EPERM:
        case EROFS: return kErrPermissionDenied;
        case ENAMETOOLONG:
        case EINVAL:
        case EISDIR:
        case ELOOP: return kErrBadFileName;
        case ENOSPC:
        case EDQUOT: return kErrDiskFull;
        case EMFILE:
        case ENFILE: return kErrTooManyFiles;
        case ENXIO:
        case ENODEV: return kErrDeviceUnavailable;
        case EIO: return kErrDeviceIo;
        case EBUSY:
        case EAGAIN:
        case ETXTBSY: return kErrDiskNotReady;
        case ENOMEM: return kErrOutOfMemory;
        case EEXIST: return kErrFileExists;
        default: return kErrDeviceIo;
    }
}

std::optional<std::string> ReadWholeFile(const std::string& path, int* errorNumber) {
    return ReadFilePrefix(path, static_cast<std::size_t>(-1), errorNumber);
}

std::optional<std::string> ReadFilePrefix(const std::string& path, std::size_t maxBytes, int* errorNumber) {
    if (errorNumber) *errorNumber = 0;
    // Non-blocking, so a named pipe without a writer cannot stall the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errorNumber) *errorNumber = ErrorNumberFromErrno(errno);
        return std::nullopt;
    }
    // Only a plain file has an end: a pipe or a device such as /dev/zero in place of a data
    // file would hang the reader or fill the memory.
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (errorNumber) *errorNumber = kErrBadFileName;
        return std::nullopt;
    }
    std::string data;
    char buffer[65536];
    while (data.size() < maxBytes) {
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, maxBytes - data.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            if (errorNumber) *errorNumber = ErrorNumberFromErrno(e);
            return std::nullopt;
        }
        if (n == 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return data;
}

int WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string temp = path + ".tmp~";
    // Keep the permissions of the file being replaced.
    mode_t mode = 0644;
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return kErrBadFileName;
        mode = st.st_mode & 07777;
        if (::access(path.c_str(), W_OK) != 0) return ErrorNumberFromErrno(errno);
    }
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return ErrorNumberFromErrno(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            return ErrorNumberFromErrno(e);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        return ErrorNumberFromErrno(e);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        return ErrorNumberFromErrno(e);
    }
    return 0;
}

namespace {
bool Exists(const std::string& path) { return ::access(path.c_str(), R_OK) == 0; }

std::string ExecutableDirectory() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    std::string path(buffer, static_cast<std::size_t>(n));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}
}  // namespace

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
