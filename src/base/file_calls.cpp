/*
 * Counts the file layer's system calls by kind and lets a planned fault make one fail. The
 * wrappers pass through Fails, which updates the shared counters and compares them with the single
 * fault plan; on a hit they report -1 with errno set, just as a real failure would. ResetFileCalls
 * also drops the plan, so it has to come before FailFileCall. A separate queue of planned suffixes
 * feeds NextTempNameSuffix, which falls back to random ones when the queue is empty.
 */
#include "base/file_calls.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace zelo {

namespace {

std::array<int, FileCallKinds> counts{};
// Kind -1 matches no call, so by default nothing fails.
struct Fault {
    int kind = -1;
    int at = 0;  // the call count at which it fails
    int err = 0;
    bool lasting = false;
} fault;

// Counts the call; true when it is the one planned to fail (errno is then set).
bool Fails(FileCall call) {
    const int k = static_cast<int>(call);
    ++counts[static_cast<std::size_t>(k)];
    const int count = counts[static_cast<std::size_t>(k)];
    // With 3 writes counted, FailFileCall(FileCall::Write, 2, ENOSPC) sets at to 5: the 4th write
    // passes, the 5th fails, and the 6th passes again unless the fault is lasting.
    if (fault.kind != k || count < fault.at || (count > fault.at && !fault.lasting)) return false;
    errno = fault.err;
    return true;
}

}  // namespace

const char* FileCallName(FileCall call) {
    // Indexed by the enum value, so the order must follow FileCall.
    static const char* const names[FileCallKinds] = {"open",  "read",   "write",          "fsync",
                                                     "close", "rename", "directory fsync"};
    return names[static_cast<int>(call)];
}

std::array<int, FileCallKinds> FileCallCounts() { return counts; }

void ResetFileCalls() {
    counts = {};
    fault = {};
}

void FailFileCall(FileCall call, int n, int err) {
    const int k = static_cast<int>(call);
    fault = {k, counts[static_cast<std::size_t>(k)] + n, err, false};
}

void FailFileCallsFrom(FileCall call, int n, int err) {
    // FailFileCall stores a plan with lasting off, so the flag can only be set afterwards.
    FailFileCall(call, n, err);
    fault.lasting = true;
}

int CountedOpen(const char* path, int flags, mode_t mode) { return CountedOpenAt(AT_FDCWD, path, flags, mode); }

int CountedOpenAt(int dirFd, const char* name, int flags, mode_t mode) {
    if (Fails(FileCall::Open)) return -1;
    return ::openat(dirFd, name, flags, mode);
}

ssize_t CountedRead(int fd, void* buffer, std::size_t size) {
    if (Fails(FileCall::Read)) return -1;
    return ::read(fd, buffer, size);
}

ssize_t CountedWrite(int fd, const void* buffer, std::size_t size) {
    if (Fails(FileCall::Write)) return -1;
    return ::write(fd, buffer, size);
}

int CountedFsync(int fd) {
    if (Fails(FileCall::Fsync)) return -1;
    return ::fsync(fd);
}

int CountedDirectoryFsync(int dirFd) {
    if (Fails(FileCall::DirectoryFsync)) return -1;
    return ::fsync(dirFd);
}

int CountedClose(int fd) {
    // The real close still runs, so a planned fault leaks no descriptor; it may change errno,
    // which is why the planned value is set again below.
    const bool fails = Fails(FileCall::Close);
    const int result = ::close(fd);
    if (fails) {
        errno = fault.err;
        return -1;
    }
    return result;
}

int CountedRenameAt(int dirFd, const char* from, const char* to, bool noReplace) {
    if (Fails(FileCall::Rename)) return -1;
    return ::renameat2(dirFd, from, dirFd, to, noReplace ? RENAME_NOREPLACE : 0);
}

}  // namespace zelo

namespace zelo {

namespace {
std::vector<std::string> plannedSuffixes;
}  // namespace

void PlanTempNameSuffixes(std::initializer_list<const char*> suffixes) {
    plannedSuffixes.assign(suffixes.begin(), suffixes.end());
}

std::string NextTempNameSuffix() {
    if (!plannedSuffixes.empty()) {
        std::string next = plannedSuffixes.front();
        plannedSuffixes.erase(plannedSuffixes.begin());
        return next;
    }
    static constexpr char Alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[TempSuffixLength];
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        // Without the random source the name is still unique to this moment and process.
        std::uint64_t x = static_cast<std::uint64_t>(::getpid()) ^
                          static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        for (auto& b : random) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            b = static_cast<unsigned char>(x);
        }
    }
    std::string suffix;
    // 0 gives 'a', 35 gives '9' and 36 'a' again. The clean-up in files.cpp recognises only these
    // characters at exactly this length, so both must change together.
    for (unsigned char b : random) suffix += Alphabet[b % 36];
    return suffix;
}

}  // namespace zelo
