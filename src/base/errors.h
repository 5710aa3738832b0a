// Run-time error numbers and the one exception type for errors no screen handles itself.
#pragma once

#include <stdexcept>
#include <string>

namespace zelo {

// Run-time error numbers used throughout the program.
enum ErrorNumber : int {
    ErrOutOfMemory = 7,
    ErrPrinterTimeout = 24,
    ErrDeviceFault = 25,
    ErrPaperOut = 27,
    ErrInternal = 51,
    ErrBadFileName = 52,
    ErrFileNotFound = 53,
    ErrBadFileMode = 54,
    ErrFileAlreadyOpen = 55,
    ErrDeviceIo = 57,
    ErrFileExists = 58,
    ErrDiskFull = 61,
    ErrInputPastEnd = 62,
    ErrTooManyFiles = 67,
    ErrDeviceUnavailable = 68,
    ErrPermissionDenied = 70,
    ErrDiskNotReady = 71,
    ErrPathNotFound = 76,
};

// An unexpected error: caught by the main loop, which reports it and restarts.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, int deviceStatus = 0, const std::string& what = "runtime error")
        : std::runtime_error(what), number(number), deviceStatus(deviceStatus) {}
    int number;
    int deviceStatus;
};

// Maps an errno value onto the run-time error numbers.
int ErrorNumberFromErrno(int err);

}  // namespace zelo
