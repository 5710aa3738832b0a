// Printouts of the real program to a printer that is a named pipe in the working directory,
// read by the test as a slow printer would take the bytes.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "pty_terminal.h"

namespace zelo::test {
namespace {

using Clock = std::chrono::steady_clock;

// The reader of the pipe LPT1: takes at most `chunk` bytes every `pauseMs`, through a pipe
// buffer of one page, so the program waits on the printer as on a real one. With leaveAfter
// above 0 it closes its end once it has that many bytes: the printer went away.
class PipePrinter {
public:
    PipePrinter(const std::filesystem::path& fifo, std::size_t chunk, int pauseMs, std::size_t leaveAfter = 0)
        : chunk_(chunk), pauseMs_(pauseMs), leaveAfter_(leaveAfter) {
        ::mkfifo(fifo.c_str(), 0600);
        fd_ = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ >= 0) ::fcntl(fd_, F_SETPIPE_SZ, 4096);
        thread_ = std::thread([this] { Run(); });
    }
    ~PipePrinter() {
        stop_ = true;
        thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    bool Ok() const { return fd_ >= 0; }
    std::string Received() {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }
    bool Left() const { return left_; }
    Clock::time_point LeftAt() {
        std::lock_guard<std::mutex> lock(mutex_);
        return leftAt_;
    }

private:
    void Run() {
        std::vector<char> buffer(chunk_);
        while (!stop_ && fd_ >= 0) {
            pollfd p{fd_, POLLIN, 0};
            ::poll(&p, 1, pauseMs_);
            const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
            if (n > 0) {
                std::lock_guard<std::mutex> lock(mutex_);
                received_.append(buffer.data(), static_cast<std::size_t>(n));
                if (leaveAfter_ > 0 && received_.size() >= leaveAfter_) {
                    ::close(fd_);
                    fd_ = -1;
                    leftAt_ = Clock::now();
                    left_ = true;
                    return;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs_));
        }
    }

    std::size_t chunk_;
    int pauseMs_;
    std::size_t leaveAfter_;
    int fd_ = -1;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> left_{false};
    std::mutex mutex_;
    std::string received_;
    Clock::time_point leftAt_{};
};

class PrintingOnTheTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("zelo-e2e-print-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::copy_file(std::string(ZELO_SOURCE_DATA) + "/sample/FEIERTAG.DAT", dir_ / "FEIERTAG.DAT");
        // The EPSON FX-80 on LPT1, every other setting at its default.
        std::ofstream param(dir_ / "ZELOPAR.DAT", std::ios::binary);
        const char* lines[] = {" 0", " 1", " 1", " 0", " 0", " 9", "EPSON FX-80/100", "", "", " 0", " 70"};
        for (const char* line : lines) param << '"' << line << "\"\r\n";
        for (int i = 0; i < 10; ++i) param << "\"\"\r\n";
        param << "\"LPT1:\"\r\n";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void Start(const std::vector<std::string>& args) {
        std::vector<std::string> argv{"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", dir_.string(), ZELO_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        ASSERT_TRUE(terminal_.Start(argv));
    }

    // The monthly calendar, its printout started with F7 and F2.
    void StartMonthPrintout() {
        Start({"/M"});
        ASSERT_TRUE(terminal_.WaitForText(24, "Druck  F7")) << terminal_.Screen();
        terminal_.WaitQuiet();
        terminal_.Send("\x1b[18~");  // F7
        ASSERT_TRUE(terminal_.WaitForText(24, "Drucken  F2")) << terminal_.Screen();
        terminal_.WaitQuiet();
        terminal_.Send("\x1bOQ");  // F2
    }

    std::filesystem::path dir_;
    PtyTerminal terminal_;
};

// A slow printer (about 3 KB/s): the screen says that the printout runs, and ESC stops it
// with a form feed and a message.
TEST_F(PrintingOnTheTerminal, ASlowPrintoutShowsItRunsAndStopsWithEsc) {
    PipePrinter printer(dir_ / "LPT1", 64, 20);
    ASSERT_TRUE(printer.Ok());
    StartMonthPrintout();
    ASSERT_TRUE(terminal_.WaitForText(24, "Bitte Warten  - Druckausgabe läuft", 5000)) << terminal_.Screen();
    EXPECT_EQ(terminal_.Row(24).find("Drucken"), std::string::npos) << terminal_.Screen();
    terminal_.Send("\x1b");
    ASSERT_TRUE(terminal_.WaitForText(24, "Druckausgabe abgebrochen", 10000)) << terminal_.Screen();
    // The printer still has what the pipe holds to take.
    EXPECT_TRUE(terminal_.WaitFor(
        [&] {
            const std::string received = printer.Received();
            return !received.empty() && received.back() == '\x0c';
        },
        5000))
        << "the page ends with a form feed";
    terminal_.Send("x");
    ASSERT_TRUE(terminal_.WaitForText(24, "Druck  F7", 3000)) << terminal_.Screen();
}

TEST_F(PrintingOnTheTerminal, APrinterThatGoesAwayCostsOneMessageAndOneKey) {
    PipePrinter printer(dir_ / "LPT1", 256, 5, 1500);
    ASSERT_TRUE(printer.Ok());
    StartMonthPrintout();
    ASSERT_TRUE(terminal_.WaitForText(24, "Drucker meldet sich nicht", 20000)) << terminal_.Screen();
    ASSERT_TRUE(printer.Left());
    const int bells = terminal_.bells;
    terminal_.WaitQuiet();
    terminal_.Send("x");
    ASSERT_TRUE(terminal_.WaitForText(24, "Druck  F7", 3000)) << "back in the calendar\n" << terminal_.Screen();
    const double seconds = std::chrono::duration<double>(Clock::now() - printer.LeftAt()).count();
    RecordProperty("seconds_from_fault_to_control", std::to_string(seconds));
    terminal_.WaitQuiet(300);
    EXPECT_EQ(terminal_.bells, bells) << "no second message";
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(PrintingOnTheTerminal, HardcopyFilesOfTwoRunsAreNumberedOnAndNamed) {
    std::string first;
    for (const char* expected : {"BILD001", "BILD002"}) {
        PtyTerminal run;
        ASSERT_TRUE(run.Start({"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", dir_.string(), ZELO_BINARY, "/HCOPYF"}));
        ASSERT_TRUE(run.WaitForText(14, "Jahreskalender")) << run.Screen();
        run.WaitQuiet();
        run.Send("\x1b[20~");  // F9
        ASSERT_TRUE(run.WaitForText(24, std::string("Bildschirm in Datei ") + expected + " gespeichert", 5000))
            << run.Screen();
        run.WaitQuiet();
        run.Send("\x1b[B");  // the next key does its work, and the note goes
        ASSERT_TRUE(run.WaitFor([&] { return run.Row(24).find("gespeichert") == std::string::npos; }, 3000))
            << run.Screen();
        EXPECT_NE(run.Row(23).find("═"), std::string::npos) << run.Screen();
        if (first.empty()) first = ReadAll(dir_ / "BILD001");
        run.Send("\x1b[21~");  // F10
        ASSERT_TRUE(run.WaitForText(24, "Programm beenden")) << run.Screen();
        run.Send("j");
        run.WaitExit();
    }
    EXPECT_EQ(first.size(), 2027u);
    EXPECT_EQ(ReadAll(dir_ / "BILD001"), first) << "the first run's file is kept";
    EXPECT_EQ(ReadAll(dir_ / "BILD002").size(), 2027u);
}

// F9 where nothing can be written goes on where the user was, instead of the restart of an
// unexpected error.
TEST_F(PrintingOnTheTerminal, HardcopyThatFailsIsToldAndTheProgramGoesOn) {
    std::filesystem::create_symlink(dir_ / "unplugged", dir_ / "LPT1");
    struct Case {
        std::string directory;
        const char* hardcopySwitch;
        const char* shown;
        const char* answer;
    } cases[] = {
        {"/sys", "/HCOPYF", "Wiederholen  F2", "\x1b"},           // no one may create files there
        {dir_.string(), "/HCOPY", "Gerät nicht vorhanden", "x"},  // LPT1 leads nowhere
    };
    for (const auto& c : cases) {
        PtyTerminal run;
        ASSERT_TRUE(
            run.Start({"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", c.directory, ZELO_BINARY, c.hardcopySwitch}));
        ASSERT_TRUE(run.WaitForText(14, "Jahreskalender")) << run.Screen();
        run.WaitQuiet();
        run.Send("\x1b[B");
        ASSERT_TRUE(run.WaitFor([&] { return run.Background(15, 7) == 6; })) << "on the second entry";
        run.WaitQuiet();
        run.Send("\x1b[20~");  // F9
        ASSERT_TRUE(run.WaitForText(24, c.shown, 10000)) << run.Screen();
        run.WaitQuiet();
        run.Send(c.answer);
        ASSERT_TRUE(run.WaitFor([&] { return run.Row(24).find(c.shown) == std::string::npos; }, 3000)) << run.Screen();
        run.WaitQuiet(300);
        EXPECT_EQ(run.Screen().find("Systemfehler"), std::string::npos) << run.Screen();
        EXPECT_EQ(run.Background(15, 7), 6) << "still on the second entry\n" << run.Screen();
        run.Send("\x1b[21~");
        ASSERT_TRUE(run.WaitForText(24, "Programm beenden")) << run.Screen();
        run.Send("n");
    }
}

}  // namespace
}  // namespace zelo::test
