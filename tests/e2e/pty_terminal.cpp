#include "pty_terminal.h"

#include "base/cp437.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

extern char** environ;

namespace zelo::test {

namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

int PaletteIndex(const VTermColor& color, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&color) : VTERM_COLOR_IS_DEFAULT_BG(&color)) return -1;
    return VTERM_COLOR_IS_INDEXED(&color) ? color.indexed.idx : -1;
}

}  // namespace

PtyTerminal::PtyTerminal(int rows, int cols) : rows_(rows), cols_(cols) {
    vterm_ = vterm_new(rows, cols);
    vterm_set_utf8(vterm_, 1);
    vterm_output_set_callback(vterm_, &PtyTerminal::OnOutput, this);
    screen_ = vterm_obtain_screen(vterm_);
    callbacks_.settermprop = &PtyTerminal::OnTermProp;
    callbacks_.bell = &PtyTerminal::OnBell;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
}

namespace {

// A faketime wrapper killed with its program leaves its shared memory and semaphore named by
// its process id; a later process with that id could then not start under faketime.
void KillAndReap(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    const std::string id = std::to_string(pid);
    unlink(("/dev/shm/faketime_shm_" + id).c_str());
    unlink(("/dev/shm/sem.faketime_sem_" + id).c_str());
}

}  // namespace

PtyTerminal::~PtyTerminal() {
    if (pid_ > 0 && exitStatus_ < 0) KillAndReap(pid_);
    if (master_ >= 0) close(master_);
    vterm_free(vterm_);
}

bool PtyTerminal::Start(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    if (argv.empty() || pid_ > 0) return false;
    std::vector<std::string> environment;
    std::vector<std::string> fixed = env;
    for (std::string standard : {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"}) {
        bool given = false;
        for (const auto& e : env) given = given || NameOf(e) == NameOf(standard);
        if (!given) fixed.push_back(standard);
    }
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = NameOf(entry);
        bool replaced = name == "LINES" || name == "COLUMNS" || name.rfind("LC_", 0) == 0;
        for (const auto& f : fixed) replaced = replaced || NameOf(f) == name;
        if (!replaced) environment.push_back(entry);
    }
    environment.insert(environment.end(), fixed.begin(), fixed.end());

    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    struct winsize size {};
    size.ws_row = static_cast<unsigned short>(rows_);
    size.ws_col = static_cast<unsigned short>(cols_);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) return false;
    if (pid_ == 0) {
        const struct rlimit noCore { 0, 0 };
        setrlimit(RLIMIT_CORE, &noCore);  // tests that crash the program on purpose
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }
    return true;
}

void PtyTerminal::SetUtf8(bool on) { latin1_ = !on; }

void PtyTerminal::Preload(std::string_view text) { vterm_input_write(vterm_, text.data(), text.size()); }

void PtyTerminal::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(master_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void PtyTerminal::Pump(int timeoutMs) {
    if (master_ < 0) return;
    struct pollfd fd {
        master_, POLLIN, 0
    };
    int wait = timeoutMs;
    while (poll(&fd, 1, wait) > 0) {
        if (!(fd.revents & POLLIN)) return;  // the program closed its side
        char buffer[4096];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) return;
        received.append(buffer, static_cast<std::size_t>(n));
        if (latin1_) {
            // Each byte is the character of its value: given to the emulator as UTF-8.
            std::string utf8;
            for (ssize_t i = 0; i < n; ++i) {
                const auto byte = static_cast<unsigned char>(buffer[i]);
                if (byte < 0x80) {
                    utf8 += static_cast<char>(byte);
                } else {
                    utf8 += static_cast<char>(0xC0 | (byte >> 6));
                    utf8 += static_cast<char>(0x80 | (byte & 0x3F));
                }
            }
            vterm_input_write(vterm_, utf8.data(), utf8.size());
        } else {
            vterm_input_write(vterm_, buffer, static_cast<std::size_t>(n));
        }
        wait = 0;  // take what is there, do not wait again
    }
}

bool PtyTerminal::WaitFor(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (done()) return true;
        const int left = MillisecondsLeft(deadline);
        if (left == 0) return false;
        Pump(std::min(left, 50));
    }
}

bool PtyTerminal::WaitForText(int row, std::string_view utf8, int timeoutMs) {
    return WaitFor([&] { return Row(row).find(utf8) != std::string::npos; }, timeoutMs);
}

bool PtyTerminal::WaitQuiet(int quietMs, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const std::size_t before = received.size();
        Pump(quietMs);
        if (received.size() == before) return true;
        if (MillisecondsLeft(deadline) == 0) return false;
    }
}

int PtyTerminal::WaitExit(int timeoutMs) {
    if (pid_ <= 0) return -1;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (exitStatus_ < 0) {
        int status = 0;
        const pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            exitStatus_ = status;
            break;
        }
        if (MillisecondsLeft(deadline) == 0) {
            KillAndReap(pid_);
            exitStatus_ = 0;
            return -1;
        }
        Pump(20);  // keeps the program from blocking on a full terminal
    }
    Pump(50);  // what it wrote last
    return exitStatus_;
}

void PtyTerminal::Resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    vterm_set_size(vterm_, rows, cols);
    struct winsize size {};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &size);
}

VTermScreenCell PtyTerminal::Cell(int row, int col) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
    return cell;
}

char32_t PtyTerminal::CharAt(int row, int col) const {
    const char32_t ch = Cell(row, col).chars[0];
    return ch == 0 ? U' ' : ch;
}

std::string PtyTerminal::Row(int row) const {
    std::string text;
    for (int col = 1; col <= cols_; ++col) AppendUtf8(text, CharAt(row, col));
    return text;
}

std::string PtyTerminal::Screen() const {
    std::string text;
    for (int row = 1; row <= rows_; ++row) text += Row(row) + "\n";
    return text;
}

int PtyTerminal::Foreground(int row, int col) const { return PaletteIndex(Cell(row, col).fg, true); }
int PtyTerminal::Background(int row, int col) const { return PaletteIndex(Cell(row, col).bg, false); }

int PtyTerminal::CursorRow() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &pos);
    return pos.row + 1;
}

int PtyTerminal::CursorCol() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &pos);
    return pos.col + 1;
}

std::string PtyTerminal::LeftBehind(std::string_view shellText) const {
    std::string left;
    if (altScreen) left += " alternate screen;";
    if (!cursorVisible) left += " hidden cursor;";
    const std::size_t on = received.rfind("\x1b[?2004h");
    const std::size_t off = received.rfind("\x1b[?2004l");
    if (on != std::string::npos && (off == std::string::npos || off < on)) left += " paste mode;";
    struct termios modes {};
    if (tcgetattr(master_, &modes) != 0 || !(modes.c_lflag & ICANON) || !(modes.c_lflag & ECHO))
        left += " terminal modes;";
    if (Row(1).rfind(shellText, 0) != 0) left += " shell text gone: " + Row(1);
    return left;
}

int PtyTerminal::OnTermProp(VTermProp prop, VTermValue* value, void* self) {
    auto* terminal = static_cast<PtyTerminal*>(self);
    if (prop == VTERM_PROP_ALTSCREEN) terminal->altScreen = value->boolean;
    if (prop == VTERM_PROP_CURSORVISIBLE) terminal->cursorVisible = value->boolean;
    return 1;
}

int PtyTerminal::OnBell(void* self) {
    ++static_cast<PtyTerminal*>(self)->bells;
    return 1;
}

void PtyTerminal::OnOutput(const char* bytes, std::size_t length, void* self) {
    // Answers to the program's queries (cursor position, device attributes).
    static_cast<PtyTerminal*>(self)->Send(std::string_view(bytes, length));
}

ScratchDir::ScratchDir(const std::string& name)
    : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

// The faketime library preloaded directly, without the faketime wrapper: the wrapper keeps a
// semaphore and shared memory named by its process id, which a killed wrapper leaves behind
// in /dev/shm, and with process ids reused (pid_max is often 32768) a later test then fails
// with "sem_open: File exists". One process needs none of that sharing.
const std::string& FaketimeLibrary() {
    static const std::string library = [] {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator("/usr/lib", ec)) {
            const std::filesystem::path candidate = entry.path() / "faketime" / "libfaketime.so.1";
            if (::access(candidate.c_str(), R_OK) == 0) return candidate.string();
        }
        return std::string();
    }();
    return library;
}

bool FaketimeInstalled() { return !FaketimeLibrary().empty(); }

std::vector<std::string> InDirAtTime(const std::filesystem::path& dir, const std::string& when,
                                     const std::string& program, const std::vector<std::string>& args) {
    // "@" starts the clock at `when` and lets it run, as the wrapper does.
    std::vector<std::string> argv{"/bin/sh",
                                  "-c",
                                  "cd \"$1\" && FAKETIME=\"@$2\" LD_PRELOAD=\"$3\" && export FAKETIME LD_PRELOAD"
                                  " && shift 3 && exec \"$@\"",
                                  "sh",
                                  dir.string(),
                                  when,
                                  FaketimeLibrary(),
                                  program};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

}  // namespace zelo::test
