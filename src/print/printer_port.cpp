#include "print/printer_port.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>

#include "base/errors.h"
#include "print/print_job.h"

namespace zelo {

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point Deadline() { return Clock::now() + std::chrono::milliseconds(portTimeoutMilliseconds); }

void SleepBriefly() {
    const timespec pause{0, 2'000'000};
    ::nanosleep(&pause, nullptr);
}

// Port number 1..3 of "LPT1:" .. "LPT3:" (the colon may be left out), else 0.
int PortNumber(std::string_view port) {
    if (!port.empty() && port.back() == ':') port.remove_suffix(1);
    if (port.size() != 4 || port.substr(0, 3) != "LPT") return 0;
    const char digit = port[3];
    return digit >= '1' && digit <= '3' ? digit - '0' : 0;
}

// The printer's status lines, when the device reports them.
bool ReadPrinterStatus(int fd, int& status) {
    status = 0;
    return ::ioctl(fd, LPGETSTATUS, &status) == 0;
}

// A fault the printer reports itself; 0 when it reports none or has no status.
int StatusFault(int fd) {
    int status = 0;
    if (!ReadPrinterStatus(fd, status)) return 0;
    if (status & LP_POUTPA) return ErrPaperOut;
    if (!(status & LP_PSELECD)) return ErrPrinterTimeout;  // off-line
    if (!(status & LP_PERRORP)) return ErrDeviceFault;
    return 0;
}

bool IsDevice(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISCHR(st.st_mode);
}

// What a port may be: a device, a named pipe, or a file that captures the output.
bool IsPortType(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISREG(st.st_mode));
}

// O_NONBLOCK: opening never waits for a pipe's reader or a printer; files ignore it.
constexpr int OpenFlags = O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

int OpenFault(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
        case ENXIO:
        case ENODEV:
        case EISDIR: return ErrDeviceUnavailable;
        case ENOSPC: return ErrPaperOut;
        case EIO: return ErrDeviceIo;
        default: return ErrorNumberFromErrno(err);
    }
}

// Never blocks: the entry may be anything, so the type is taken from what was opened. A
// pipe without reader refuses at once (ENXIO) and an lp device that another job holds
// answers EBUSY; both get the time-out's grace before they count as 24.
int SystemOpen(const std::string& port, int& channel) {
    channel = -1;
    int error = 0;
    const std::string path = ResolvePrinterPort(port, error);
    if (path.empty()) return error;
    const auto deadline = Deadline();
    for (;;) {
        const int fd = ::open(path.c_str(), OpenFlags);
        if (fd >= 0) {
            if (!IsPortType(fd)) {
                ::close(fd);
                return ErrDeviceUnavailable;
            }
            if (IsDevice(fd)) {
                int fault = StatusFault(fd);
                while (fault == ErrPrinterTimeout && Clock::now() < deadline) {
                    SleepBriefly();
                    fault = StatusFault(fd);
                }
                if (fault) {
                    ::close(fd);
                    return fault;
                }
            }
            channel = fd;
            return 0;
        }
        const int err = errno;
        struct stat st {};
        const bool pipe = ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
        const bool waitable = err == EINTR || err == EBUSY || err == EAGAIN || (err == ENXIO && pipe);
        if (!waitable) return OpenFault(err);
        if (Clock::now() >= deadline) return ErrPrinterTimeout;
        if (err != EINTR) SleepBriefly();
    }
}

// write() with SIGPIPE held back, so a reader that goes away gives EPIPE, not the end of
// the program.
ssize_t WriteWithoutSigpipe(int fd, const char* data, std::size_t size, int& err) {
    sigset_t pipeOnly, old;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeOnly, &old);
    const ssize_t n = ::write(fd, data, size);
    err = n < 0 ? errno : 0;
    if (err == EPIPE && !alreadyPending) {
        const timespec now{0, 0};
        while (sigtimedwait(&pipeOnly, nullptr, &now) < 0 && errno == EINTR) {}
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return n;
}

int SystemWrite(int channel, std::string_view bytes, std::size_t& taken) {
    taken = 0;
    auto deadline = Deadline();
    bool pollSaidReady = false;
    while (taken < bytes.size()) {
        int err = 0;
        const ssize_t n = WriteWithoutSigpipe(channel, bytes.data() + taken, bytes.size() - taken, err);
        if (n > 0) {
            taken += static_cast<std::size_t>(n);
            deadline = Deadline();  // a slow printer that keeps taking bytes is no time-out
            continue;
        }
        if (err == EINTR) continue;
        const bool device = IsDevice(channel);
        if (n == 0 || err == EAGAIN || err == EWOULDBLOCK || err == EPIPE) {
            if (Clock::now() >= deadline) {
                const int fault = device ? StatusFault(channel) : 0;
                return fault ? fault : ErrPrinterTimeout;
            }
            // The lp driver has no poll and always answers ready; then just pause.
            if (err == EPIPE || pollSaidReady) {
                SleepBriefly();
                pollSaidReady = false;
            } else {
                pollfd p{channel, POLLOUT, 0};
                pollSaidReady = ::poll(&p, 1, 2) > 0;
            }
            continue;
        }
        if (device && (err == EIO || err == ENOSPC)) {
            const int fault = StatusFault(channel);
            if (fault) return fault;
            return err == ENOSPC ? ErrPaperOut : ErrDeviceIo;
        }
        return ErrorNumberFromErrno(err);
    }
    // A USB printer may still hold the last block in flight, and closing would drop it:
    // wait until the device says it is done (lp devices and others answer at once).
    if (IsDevice(channel)) {
        for (;;) {
            pollfd p{channel, POLLOUT, 0};
            if (::poll(&p, 1, 2) > 0) {
                if (!(p.revents & (POLLERR | POLLHUP | POLLNVAL))) break;
                const int fault = StatusFault(channel);
                return fault ? fault : ErrDeviceIo;
            }
            if (Clock::now() >= deadline) {
                const int fault = StatusFault(channel);
                return fault ? fault : ErrPrinterTimeout;
            }
        }
    }
    return 0;
}

int SystemClose(int channel) {
    if (channel < 0) return 0;
    // Linux releases the descriptor even when close reports an error; never repeat it.
    if (::close(channel) != 0 && errno == EIO) return ErrDeviceIo;
    return 0;
}

bool SystemReady(const std::string& port) {
    int error = 0;
    const std::string path = ResolvePrinterPort(port, error);
    if (path.empty()) return false;
    const int fd = ::open(path.c_str(), OpenFlags);
    if (fd < 0) return false;
    bool ready = IsPortType(fd);
    int status = 0;
    if (ready && IsDevice(fd) && ReadPrinterStatus(fd, status)) ready = (status & LP_PERRORP) != 0;
    ::close(fd);
    return ready;
}

// A directory in place of the port collects the printout as files (print_job.h).
bool Collected(int channel) { return channel == JobChannel || channel == LooseChannel; }

int PortOpen(const std::string& port, int& channel) {
    int error = 0;
    const std::string path = ResolvePrinterPort(port, error);
    if (!path.empty() && IsDirectoryPort(path)) return CollectOpen(path, channel);
    return SystemOpen(port, channel);
}

int PortWrite(int channel, std::string_view bytes, std::size_t& taken) {
    return Collected(channel) ? CollectWrite(channel, bytes, taken) : SystemWrite(channel, bytes, taken);
}

int PortClose(int channel) { return Collected(channel) ? CollectClose(channel) : SystemClose(channel); }

bool PortReady(const std::string& port) {
    int error = 0;
    const std::string path = ResolvePrinterPort(port, error);
    if (!path.empty() && IsDirectoryPort(path)) return ::access(path.c_str(), W_OK | X_OK) == 0;
    return SystemReady(port);
}

bool PortPresent(const std::string& port) {
    int error = 0;
    return !ResolvePrinterPort(port, error).empty();
}

constexpr PrinterPortDriver SystemDriver{PortOpen, PortWrite, PortClose, PortReady, PortPresent};

}  // namespace

const PrinterPortDriver& SystemPortDriver() { return SystemDriver; }

PrinterPortDriver& PortDriver() {
    static PrinterPortDriver driver = SystemDriver;
    return driver;
}

std::string ResolvePrinterPort(std::string_view port, int& errorNumber) {
    errorNumber = 0;
    const int number = PortNumber(port);
    if (number == 0) {
        errorNumber = ErrDeviceUnavailable;
        return {};
    }
    // An entry in the working directory wins, even a dangling link (an unplugged printer).
    const std::string local = "LPT" + std::to_string(number);
    struct stat st {};
    if (::lstat(local.c_str(), &st) == 0) return local;
    const std::string device = PortDevicePath(port);
    if (::lstat(device.c_str(), &st) == 0) return device;
    errorNumber = ErrDeviceUnavailable;
    return {};
}

std::string PortDevicePath(std::string_view port) {
    const int number = PortNumber(port);
    if (number == 0) return {};
    return portDeviceDirectory + "/lp" + std::to_string(number - 1);
}

int SendToPrinterPort(const std::string& port, std::string_view bytes, int maxRetries) {
    const PrinterPortDriver& driver = PortDriver();
    int retries = 0;
    auto mayRetry = [&](int error) { return error == ErrPrinterTimeout && retries++ < maxRetries; };
    int channel = -1;
    int error;
    while ((error = driver.open(port, channel)) != 0)
        if (!mayRetry(error)) return error;
    std::size_t sent = 0;
    for (;;) {
        std::size_t taken = 0;
        error = driver.write(channel, bytes.substr(sent), taken);
        sent += std::min(taken, bytes.size() - sent);
        if (error == 0) break;
        if (!mayRetry(error)) {
            for (int i = 0; i <= maxRetries && driver.close(channel) == ErrPrinterTimeout; ++i) {}
            return error;
        }
    }
    while ((error = driver.close(channel)) != 0)
        if (!mayRetry(error)) return error;
    return 0;
}

}  // namespace zelo
