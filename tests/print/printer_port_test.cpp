/*
 * Runs the system port driver against files, links, named pipes and /dev/null in place of
 * printers. The fixture makes a scratch directory the working directory and points
 * portDeviceDirectory at its "dev" folder, because a port name is looked up in the working
 * directory first and then among the devices. The tests send bytes through SendToPrinterPort or
 * call PortDriver directly, and check error codes and the bytes that arrived.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>

#include "base/errors.h"
#include "base/files.h"
#include "print/printer_port.h"

namespace zelo {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The real port layer in a scratch working directory with its own "/dev".
class PrinterPort : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/zelo-port-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        previous_ = fs::current_path();
        fs::current_path(dir_);
        fs::create_directory("dev");
        portDeviceDirectory = dir_ + "/dev";
        portTimeoutMilliseconds = 2;
        PortDriver() = SystemPortDriver();
    }
    void TearDown() override {
        // The process leaves the scratch directory before it is removed. The device directory and
        // the time-out then go back as well, since later tests in the same process share these
        // globals.
        fs::current_path(previous_);
        fs::remove_all(dir_);
        portDeviceDirectory = "/dev";
        portTimeoutMilliseconds = 50;
    }
    static void Write(const std::string& path, const std::string& bytes) {
        ASSERT_EQ(WriteFileAtomically(path, bytes), 0);
    }
    static std::string Read(const std::string& path) { return ReadWholeFile(path).value_or("<none>"); }
    static int Send(const std::string& port, std::string_view bytes) { return SendToPrinterPort(port, bytes, 100); }

    std::string dir_;
    fs::path previous_;
};

// LPTn stands for device lp(n-1), so LPT1: finds dev/lp0. LPT3 exists in both places, and the
// working directory wins over dev/lp2.
TEST_F(PrinterPort, ResolvesTheWorkingDirectoryFirstThenTheDevices) {
    Write("dev/lp0", "");
    Write("dev/lp2", "");
    Write("LPT3", "");
    int error = -1;
    EXPECT_EQ(ResolvePrinterPort("LPT1:", error), dir_ + "/dev/lp0");
    EXPECT_EQ(error, 0);
    EXPECT_EQ(ResolvePrinterPort("LPT3:", error), "LPT3");
    EXPECT_EQ(ResolvePrinterPort("LPT3", error), "LPT3");
    for (const char* port : {"LPT2:", "LPT4:", "COM1:", "lpt1:", "", "LPT1::"}) {
        EXPECT_EQ(ResolvePrinterPort(port, error), "") << port;
        EXPECT_EQ(error, ErrDeviceUnavailable) << port;
    }
}

TEST_F(PrinterPort, RegularFileIsAppendedByteExact) {
    std::string all;
    // With all 256 byte values a changed line end, a dropped NUL or a stop at 0x1A would show.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    Write("LPT1", "earlier\r\n");
    EXPECT_EQ(Send("LPT1:", all), 0);
    EXPECT_EQ(Send("LPT1:", ""), 0);
    EXPECT_EQ(Send("LPT1:", "\x0c"), 0);
    EXPECT_EQ(Read("LPT1"), "earlier\r\n" + all + "\x0c");

    // Through a link, and on the device path when the directory has no entry.
    fs::create_directory("spool");
    Write("spool/capture", "");
    fs::create_symlink("spool/capture", "LPT2");
    Write("dev/lp2", "");
    EXPECT_EQ(Send("LPT2:", "linked"), 0);
    EXPECT_EQ(Send("LPT3:", "device"), 0);
    EXPECT_EQ(Read("spool/capture"), "linked");
    EXPECT_EQ(Read("dev/lp2"), "device");
    EXPECT_TRUE(PortDriver().ready("LPT1:"));
}

TEST_F(PrinterPort, MissingPortsAreNotPresent) {
    EXPECT_EQ(Send("LPT1:", "x"), ErrDeviceUnavailable);
    EXPECT_FALSE(PortDriver().ready("LPT1:"));
    EXPECT_FALSE(PortDriver().present("LPT1:"));
    fs::create_symlink("/nonexistent/usb/lp0", "LPT2");  // a printer that is unplugged
    EXPECT_EQ(Send("LPT2:", "x"), ErrDeviceUnavailable);
    EXPECT_FALSE(PortDriver().ready("LPT2:"));
    EXPECT_TRUE(PortDriver().present("LPT2:")) << "there, only not plugged in";
    // The device path follows from the port name: neither the link LPT2 nor the absence of dev/lp1
    // changes it.
    EXPECT_EQ(PortDevicePath("LPT2:"), dir_ + "/dev/lp1");
    EXPECT_EQ(Send("PRN", "x"), ErrDeviceUnavailable);
    EXPECT_FALSE(fs::exists("dev/lp0")) << "nothing is created";
}

TEST_F(PrinterPort, NamedPipeWithoutReaderTimesOut) {
    // Opening a pipe for writing needs a reader; without one the driver reports a time-out, not a
    // missing device.
    ASSERT_EQ(::mkfifo("LPT1", 0600), 0);
    int channel = -1;
    EXPECT_EQ(PortDriver().open("LPT1:", channel), ErrPrinterTimeout);
    EXPECT_EQ(Send("LPT1:", "x"), ErrPrinterTimeout);
    EXPECT_FALSE(PortDriver().ready("LPT1:"));
}

TEST_F(PrinterPort, NamedPipeWithReaderReceivesTheBytes) {
    ASSERT_EQ(::mkfifo("LPT1", 0600), 0);
    // O_NONBLOCK opens the read end at once; a blocking open would wait here for a writer that
    // comes only later.
    const int reader = ::open("LPT1", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(PortDriver().ready("LPT1:"));
    EXPECT_EQ(Send("LPT1:", "\x1b@abc\r\n"), 0);
    char buffer[64];
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 7);
    EXPECT_EQ(std::string(buffer, 7), "\x1b@abc\r\n");

    // A reader that stops reading: the port takes what fits, then times out.
    int channel = -1;
    ASSERT_EQ(PortDriver().open("LPT1:", channel), 0);
    // One MiB is more than the pipe takes unread, so the write stops part-way and taken tells how
    // much went in.
    const std::string big(1 << 20, 'x');
    std::size_t taken = 0;
    EXPECT_EQ(PortDriver().write(channel, big, taken), ErrPrinterTimeout);
    EXPECT_GT(taken, 0u);
    EXPECT_LT(taken, big.size());

    // A reader that goes away gives a time-out, not the end of the program by SIGPIPE.
    ::close(reader);
    EXPECT_EQ(PortDriver().write(channel, "y", taken), ErrPrinterTimeout);
    // taken still held the count of the write before, so zero shows that a failing call sets it
    // too.
    EXPECT_EQ(taken, 0u);
    EXPECT_EQ(PortDriver().close(channel), 0);
}

// /dev/null takes bytes but answers no printer status query, and that must not make the port
// unready.
TEST_F(PrinterPort, CharacterDeviceWithoutPrinterStatus) {
    fs::create_symlink("/dev/null", "LPT1");
    EXPECT_EQ(Send("LPT1:", "discarded"), 0);
    EXPECT_TRUE(PortDriver().ready("LPT1:"));
}

}  // namespace
}  // namespace zelo
