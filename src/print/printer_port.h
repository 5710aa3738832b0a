// The printer ports "LPT1:" to "LPT3:". Each is resolved on every open: an entry LPT1, LPT2
// or LPT3 in the current directory (a device, a link to one, a named pipe read by a spooler,
// or a regular file, which is appended to), else the kernel's /dev/lp0 .. /dev/lp2. Output
// is byte-exact. Faults are the program's error numbers: 24 the port took no bytes in time
// (a pipe without reader, a printer off-line or busy), 25 printer fault, 27 paper out,
// 57 I/O error, 68 no such port; a file behind the port may give its own numbers (61, 70).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zelo {

// The operations of one port channel, replaceable as a whole so tests can stand in a port.
struct PrinterPortDriver {
    // 0 and the channel, or an error number.
    int (*open)(const std::string& port, int& channel);
    // 0 when all bytes were taken; otherwise the error number, with taken = bytes accepted
    // before the fault, so a repeat sends only the rest.
    int (*write)(int channel, std::string_view bytes, std::size_t& taken);
    // 0 or an error number; an error other than 24 still releases the channel.
    int (*close)(int channel);
    // True when the port could print now. Sends nothing.
    bool (*ready)(const std::string& port);
    // True when the port names something to print to (ready or not); left empty, every
    // port counts as there.
    bool (*present)(const std::string& port) = nullptr;
};
// The driver in force; starts as SystemPortDriver().
PrinterPortDriver& PortDriver();
const PrinterPortDriver& SystemPortDriver();

// How long one attempt waits for a port that takes no bytes before it reports 24.
inline int portTimeoutMilliseconds = 50;
// Where the kernel's lp devices are looked for; tests point it elsewhere.
inline std::string portDeviceDirectory = "/dev";

// Path a port name stands for now, or "" with errorNumber 68.
std::string ResolvePrinterPort(std::string_view port, int& errorNumber);
// The kernel's device a port name falls back to ("/dev/lp0" for "LPT1:"), "" for no port name.
std::string PortDevicePath(std::string_view port);

// Open, write, close through PortDriver(). A time-out (24) repeats the failed step, up to
// maxRetries times in all; any other fault ends at once. The channel is always closed on
// return. Returns 0 or the error number.
int SendToPrinterPort(const std::string& port, std::string_view bytes, int maxRetries);

}  // namespace zelo
