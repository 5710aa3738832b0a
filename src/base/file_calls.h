// The system calls through which the file layer reads and writes, counted by kind. A test
// can make the n-th call of a kind fail, to see that every fault leaves the old file or the
// complete new one and that the user is told.
#pragma once

#include <sys/types.h>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>

namespace zelo {

enum class FileCall { Open, Read, Write, Fsync, Close, Rename, DirectoryFsync };
inline constexpr int FileCallKinds = 7;
const char* FileCallName(FileCall call);

// The calls of each kind made since the last ResetFileCalls.
std::array<int, FileCallKinds> FileCallCounts();
// Counts back to zero and no fault planned.
void ResetFileCalls();
// The n-th call of that kind from now on (1 = the next one) fails with err; calls of other
// kinds and the calls after it succeed. One fault at a time.
void FailFileCall(FileCall call, int n, int err);
// A lasting fault: the n-th call of that kind and every one after it fail.
void FailFileCallsFrom(FileCall call, int n, int err);

int CountedOpen(const char* path, int flags, mode_t mode = 0);
int CountedOpenAt(int dirFd, const char* name, int flags, mode_t mode = 0);
ssize_t CountedRead(int fd, void* buffer, std::size_t size);
ssize_t CountedWrite(int fd, const void* buffer, std::size_t size);
int CountedFsync(int fd);
int CountedDirectoryFsync(int dirFd);
// Closes in every case; a planned fault only changes the result.
int CountedClose(int fd);
// Within one directory; noReplace refuses to replace an existing name (EEXIST).
int CountedRenameAt(int dirFd, const char* from, const char* to, bool noReplace);

}  // namespace zelo

namespace zelo {
// The random part of the next temporary file names: a test plans them to place a link
// where a save will create its file; otherwise they come from the system's random source.
void PlanTempNameSuffixes(std::initializer_list<const char*> suffixes);
std::string NextTempNameSuffix();
inline constexpr std::size_t TempSuffixLength = 12;
}  // namespace zelo
