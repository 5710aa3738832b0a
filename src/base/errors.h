// Run-time error numbers and the one exception type for errors no screen handles itself.
#pragma once

#include <stdexcept>
#include <string>

namespace zelo {

// Run-time error numbers used throughout the program.
enum ErrorNumber : int {
    kErrOutOfMemory = 7,
    kErrPrinterTimeout = 24,
    kErrDeviceFault = 25,
    kErrPaperOut = 27,
    kErrInternal = 51,
    kErrBadFileName = 52,
    kErrFileNotFound = 53,
    kErrBadFileMode = 54,
    kErrFileAlreadyOpen = 55,
    kErrDeviceIo = 57,
    kErrFileExists = 58,
    kErrDiskFull = 61,
    kErrInputPastEnd = 62,
    kErrTooManyFiles = 67,
    kErrDeviceUnavailable = 68,
    kErrPermissionDenied = 70,
    kErrDiskNotReady = 71,
    kErrPathNotFound = 76,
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
