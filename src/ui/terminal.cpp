// The only file that talks to curses.
#include "ui/terminal.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <term.h>

#include "base/clock.h"
#include "base/cp437.h"
#include "ui/keys.h"
#include "ui/terminal_keys.h"
#include "ui/video.h"

namespace zelo {

namespace {

constexpr int Rows = VideoMemory::Rows;
constexpr int Cols = VideoMemory::Cols;
// Long enough for every escape sequence a terminal sends at once, short enough that ESC
// answers without a noticeable pause.
constexpr int EscapeDelayMs = 25;
// The longest sleep of a wait for a key: midnight is otherwise its only timer, and a clock
// set by hand is noticed within this.
constexpr int LongestSleepMs = 60 * 60 * 1000;
constexpr int Nothing = -2;
// A paste arrives at once; a pause this long inside one means its end marker got lost.
constexpr int PasteGapMs = 500;
// More than any field holds; the rest of a longer paste is dropped.
constexpr std::size_t MostPastedKeys = 4096;

// Bracketed paste (xterm, and every terminal emulator since): a pasted text arrives between
// two markers instead of as keys typed very fast. Terminals without it ignore the mode.
constexpr const char* PasteModeOn = "\x1b[?2004h";
constexpr const char* PasteModeOff = "\x1b[?2004l";
constexpr const char* PasteStart = "\x1b[200~";
constexpr const char* PasteEnd = "\x1b[201~";

// What a signal handler needs to give the terminal back; written before the handlers are
// installed and only read (with async-signal-safe calls) afterwards.
volatile std::sig_atomic_t terminalTaken = 0;
// Set when the program goes on after a suspend (Ctrl+Z): it takes the terminal back.
volatile std::sig_atomic_t resumed = 0;
// A resize signal writes a byte here, so the wait for a key, which polls its read end with
// the keyboard, cannot miss one that came just before it began.
int resizePipe[2] = {-1, -1};
// The terminal, also while curses' output (standard output) goes to the frame file.
int terminalFd = STDOUT_FILENO;
char restoreBytes[256];
std::size_t restoreLength = 0;
struct termios shellModes;
bool shellModesKnown = false;

constexpr std::array<int, 3> ExitSignals = {SIGINT, SIGTERM, SIGHUP};
// Signals that keep their default course (a core dump) once the terminal is given back.
constexpr std::array<int, 6> CrashSignals = {SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
std::terminate_handler previousTerminate = nullptr;

// Straight to the terminal, past curses (whose output is sent at the end of each update) and
// stdio; safe in a signal handler.
void WriteToTerminal(const char* bytes, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = write(terminalFd, bytes + done, length - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
}

void WriteToTerminal(std::string_view bytes) { WriteToTerminal(bytes.data(), bytes.size()); }

void RestoreFromSignal() {
    if (!terminalTaken) return;
    terminalTaken = 0;
    WriteToTerminal(restoreBytes, restoreLength);
    if (shellModesKnown) tcsetattr(STDIN_FILENO, TCSANOW, &shellModes);
}

extern "C" void OnExitSignal(int sig) {
    RestoreFromSignal();
    _exit(128 + sig);
}

extern "C" void OnCrashSignal(int sig) {
    RestoreFromSignal();
    // The handler was installed with SA_RESETHAND: the signal now takes its default course.
    raise(sig);
}

extern "C" void OnResize(int) {
    const int savedErrno = errno;
    const char byte = 'r';
    [[maybe_unused]] const ssize_t n = write(resizePipe[1], &byte, 1);  // a full pipe has one already
    errno = savedErrno;
}

extern "C" void OnSuspend(int sig) {
    const int savedErrno = errno;
    const bool wasTaken = terminalTaken != 0;
    RestoreFromSignal();
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = SIG_DFL;
    sigaction(sig, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);  // stops here until the shell continues the program
    action.sa_handler = OnSuspend;
    sigaction(sig, &action, nullptr);
    if (wasTaken) resumed = 1;
    errno = savedErrno;
}

// An uncaught exception: the terminal first, so that the report after it can be read.
void OnTerminate() {
    RestoreFromSignal();
    if (previousTerminate != nullptr) previousTerminate();
    std::abort();
}

// A terminfo string without its padding specifications ("$<5>").
void AppendCapability(std::string& out, const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return;
    for (const char* p = s; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end) {
                p = end;
                continue;
            }
        }
        out += *p;
    }
}

void PrepareSignalRestore() {
    std::string bytes = PasteModeOff;
    for (const char* cap : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) AppendCapability(bytes, cap);
    // A terminal that reports the mouse must stop, or the shell receives the clicks as text.
    const char* mouse = tigetstr(const_cast<char*>("kmous"));
    if (mouse != nullptr && mouse != reinterpret_cast<const char*>(-1)) bytes += "\x1b[?1006l\x1b[?1000l";
    restoreLength = std::min(bytes.size(), sizeof restoreBytes);
    std::memcpy(restoreBytes, bytes.data(), restoreLength);
}

// Standard input hung up or closed: no key will ever come.
bool InputGone() {
    struct pollfd fd {
        STDIN_FILENO, POLLIN, 0
    };
    return poll(&fd, 1, 0) > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL));
}

// Milliseconds to the next local midnight (a second after it), at most LongestSleepMs.
int MillisecondsToMidnight() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return LongestSleepMs;
    const long secondsLeft = 24L * 3600 - (local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec) + 1;
    return static_cast<int>(std::min<long>(secondsLeft * 1000, LongestSleepMs));
}

// Where curses' output functions (vid_puts, tputs) append when the backend collects a
// frame itself; nullptr throws the bytes away.
std::string* captureTarget = nullptr;

int CaptureByte(int c) {
    if (captureTarget != nullptr) captureTarget->push_back(static_cast<char>(c));
    return c;
}

bool LocaleIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// PC colour order (black, blue, green, cyan, red, magenta, brown, light grey) to curses.
constexpr std::array<short, 8> CursesColor = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                              COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

class TerminalBackend : public ScreenBackend {
public:
    explicit TerminalBackend(SCREEN* screen);
    ~TerminalBackend() override;

    int PollKey() override;
    int WaitKey() override;
    std::vector<int> TakePaste() override;
    void SetMessageWaiting(bool waiting) override { messageWaiting_ = waiting; }
    void Beep() override { beep(); }
    void Refresh() override { Render(); }
    int ColorCount() const override { return colorCount_; }
    void SetMouse(bool on) override;

private:
    struct CellLook {
        attr_t attrs = A_NORMAL;
        short pair = 0;
        bool blank = false;  // a monochrome display cannot show this cell's text
    };

    void SetUpColors();
    void SetUpKeys();
    int BindKey(const char* capability, const char* xtermSequence);
    static int FreeKeyCode();
    // Asked for every cell of a frame: the known case stays inline.
    const CellLook& LookOf(std::uint8_t attribute) {
        if (lookKnown_[attribute]) [[likely]]
            return looks_[attribute];
        return MakeLook(attribute);
    }
    const CellLook& MakeLook(std::uint8_t attribute);
    short PairOf(short fg, short bg);
    void Render();
    void DrawFrame();
    void DrawCells(int rows, int cols);
    void MoveTo(int row, int col);
    void UseLook(int attribute);
    void PutCell(int row, int col, std::uint8_t character, std::uint8_t attribute);
    void PaintSurroundings(int rows, int cols);
    void ShowTooSmallNotice(int rows, int cols);
    void PlaceCursor();
    bool SizeChanged();
    bool DayChanged();
    void SleepUntilInput();
    void DiscardTypedAhead(int most) override;
    TerminalInput Read(int timeoutMs);
    int NextKey(int timeoutMs);

    SCREEN* screen_;
    int colorCount_ = 0;
    bool colorMode_ = false;
    bool brightColors_ = false;
    int nextPair_ = 1;
    std::array<short, 16 * 8> pairs_{};
    std::array<CellLook, 256> looks_{};
    std::array<bool, 256> lookKnown_{};
    std::array<wchar_t, 256> glyphs_{};

    std::array<std::uint16_t, Rows * Cols> shown_{};
    bool shownValid_ = false;  // false: everything is drawn again
    bool tooSmall_ = false;
    // Where the 80 x 25 cells stand in a larger terminal (centred), and the background of
    // what lies around them: the frame's, from the top left cell.
    int rowOffset_ = 0;
    int colOffset_ = 0;
    int surroundBackground_ = -1;
    int cursorState_ = -1;

    // The frame written without curses' refresh (DrawCells): curses' cost search for cursor
    // moves and its colour strings, interpreted anew at each change, made the first frame
    // cost more than the whole rest of the start. Terminals whose last cell would scroll the
    // screen, or that spend cells on attribute changes, stay with curses.
    bool ownOutput_ = false;
    bool cursesBehind_ = false;  // the terminal shows a frame curses did not draw
    bool plainCup_ = false;      // the cursor address is the usual CSI row;col H
    bool moveInLooks_ = false;   // the cursor may move while attributes are on
    std::string out_;
    int atRow_ = -1;  // where the terminal's cursor stands; -1: not known
    int atCol_ = -1;
    int look_ = -1;  // the attribute in force on the terminal; -1: normal
    // Per attribute: the bytes that turn it on from normal and back, as curses sends them.
    std::array<std::string, 256> lookOn_;
    std::array<std::string, 256> lookOff_;
    std::array<bool, 256> lookStrings_{};
    // Each code page character as the locale's multibyte form, made when first shown.
    struct GlyphBytes {
        char bytes[MB_LEN_MAX];
        unsigned char length = 0;
    };
    std::array<GlyphBytes, 256> glyphBytes_{};

    // The alternative key forms are bound before the first read, not at start: the first frame
    // comes sooner, and keys typed meanwhile wait in the terminal's input.
    bool keysSetUp_ = false;
    int ctrlLeftCode_ = -1;
    int ctrlRightCode_ = -1;
    int pasteStartCode_ = -1;
    int pasteEndCode_ = -1;
    bool resized_ = false;
    int pendingKey_ = Nothing;  // a key SleepUntilInput found already read
    std::vector<char> frame_;
    TerminalInput carry_;
    std::vector<int> paste_;
    bool pasteWaiting_ = false;  // a paste came that WaitKey has not announced yet
    bool messageWaiting_ = false;
    CivilDate shownDay_ = Today();

    struct sigaction oldActions_[ExitSignals.size() + CrashSignals.size() + 1];
    struct sigaction oldResizeAction_ {};
    int frameFd_ = -1;  // a memory file that collects one update of curses
};

TerminalBackend* current = nullptr;

TerminalBackend::TerminalBackend(SCREEN* screen) : screen_(screen) {
    cbreak();  // Ctrl+C stays a signal, Ctrl+Z suspends
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    scrollok(stdscr, FALSE);
    set_escdelay(EscapeDelayMs);
    // No look for typed keys in the middle of an update: it split each frame into several
    // writes with a poll between them.
    typeahead(-1);
    curs_set(0);
    cursorState_ = 0;

    // No XON/XOFF: Ctrl+S must not freeze the screen. curses keeps these modes from now on.
    struct termios modes;
    if (tcgetattr(STDIN_FILENO, &modes) == 0) {
        modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
        tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
        def_prog_mode();
    }

    for (int i = 0; i < 256; ++i) {
        const auto cp = static_cast<wchar_t>(Cp437ToUnicode[i]);
        glyphs_[i] = wcwidth(cp) == 1 ? cp : L'?';
    }
    SetUpColors();
    const bool lastCellScrolls = tigetflag(const_cast<char*>("am")) > 0 && tigetflag(const_cast<char*>("xenl")) <= 0;
    ownOutput_ = !lastCellScrolls && tigetnum(const_cast<char*>("xmc")) <= 0;
    const char* cup = tigetstr(const_cast<char*>("cup"));
    plainCup_ =
        cup != nullptr && cup != reinterpret_cast<const char*>(-1) && std::strcmp(cup, "\x1b[%i%p1%d;%p2%dH") == 0;
    moveInLooks_ = tigetflag(const_cast<char*>("msgr")) > 0;
    WriteToTerminal(PasteModeOn);

    PrepareSignalRestore();
    frameFd_ = memfd_create("zelo-frame", MFD_CLOEXEC);
    terminalTaken = 1;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    std::size_t n = 0;
    action.sa_handler = OnExitSignal;
    for (int sig : ExitSignals) sigaction(sig, &action, &oldActions_[n++]);
    action.sa_handler = OnCrashSignal;
    action.sa_flags = SA_RESETHAND;
    for (int sig : CrashSignals) sigaction(sig, &action, &oldActions_[n++]);
    // Replaces curses' own handler, which knows nothing of the paste mode. A shell without
    // job control has the signal ignored; it stays so.
    sigaction(SIGTSTP, nullptr, &oldActions_[n]);
    if (oldActions_[n].sa_handler != SIG_IGN) {
        action.sa_handler = OnSuspend;
        action.sa_flags = 0;
        sigaction(SIGTSTP, &action, nullptr);
    }
    previousTerminate = std::set_terminate(OnTerminate);
    // In place of curses' own handler: the wait for a key learns of a resize through the pipe
    // and then asks the terminal's size itself.
    if (resizePipe[0] < 0 && pipe2(resizePipe, O_CLOEXEC | O_NONBLOCK) != 0) resizePipe[0] = resizePipe[1] = -1;
    if (resizePipe[0] >= 0) {
        action.sa_handler = OnResize;
        action.sa_flags = SA_RESTART;
        sigaction(SIGWINCH, &action, &oldResizeAction_);
    }
}

TerminalBackend::~TerminalBackend() {
    RestoreTerminal();
    std::size_t n = 0;
    for (int sig : ExitSignals) sigaction(sig, &oldActions_[n++], nullptr);
    for (int sig : CrashSignals) sigaction(sig, &oldActions_[n++], nullptr);
    sigaction(SIGTSTP, &oldActions_[n], nullptr);
    if (resizePipe[0] >= 0) sigaction(SIGWINCH, &oldResizeAction_, nullptr);
    std::set_terminate(previousTerminate);
    delscreen(screen_);
    if (frameFd_ >= 0) close(frameFd_);
    current = nullptr;
}

void TerminalBackend::SetMouse(bool on) {
    ScreenBackend::SetMouse(on);
    // Presses only, reported at once: no wait to tell a click from a double click.
    mousemask(on ? (BUTTON1_PRESSED | BUTTON1_CLICKED) : 0, nullptr);
    mouseinterval(0);
}

void TerminalBackend::SetUpColors() {
    if (!has_colors() || start_color() == ERR) return;
    // Pair 0 stays the terminal's own colours (the notice, cells beyond 80 x 25), which also
    // keeps the attribute reset at the end of every update short.
    use_default_colors();
    colorCount_ = COLORS;
    colorMode_ = COLORS >= 8 && COLOR_PAIRS >= 2;
    brightColors_ = COLORS >= 16 && COLOR_PAIRS > 16 * 8;
}

void TerminalBackend::SetUpKeys() {
    ctrlLeftCode_ = BindKey("kLFT5", "\x1b[1;5D");
    ctrlRightCode_ = BindKey("kRIT5", "\x1b[1;5C");
    // Terminals that ignore the keypad mode, or whose description names only one form (or
    // none: vt100, ansi, vt220 lack PgUp, Del or F5), send every key the program uses in the
    // xterm form; without these the keys were lost.
    static constexpr std::pair<const char*, int> OtherForms[] = {
        {"\x1b[A", KEY_UP},      {"\x1b[B", KEY_DOWN},   {"\x1b[C", KEY_RIGHT},  {"\x1b[D", KEY_LEFT},
        {"\x1bOA", KEY_UP},      {"\x1bOB", KEY_DOWN},   {"\x1bOC", KEY_RIGHT},  {"\x1bOD", KEY_LEFT},
        {"\x1b[H", KEY_HOME},    {"\x1b[F", KEY_END},    {"\x1bOH", KEY_HOME},   {"\x1bOF", KEY_END},
        {"\x1b[1~", KEY_HOME},   {"\x1b[4~", KEY_END},   {"\x1b[7~", KEY_HOME},  {"\x1b[8~", KEY_END},
        {"\x1b[5~", KEY_PPAGE},  {"\x1b[6~", KEY_NPAGE}, {"\x1b[3~", KEY_DC},    {"\x1bOP", KEY_F(1)},
        {"\x1bOQ", KEY_F(2)},    {"\x1bOR", KEY_F(3)},   {"\x1bOS", KEY_F(4)},   {"\x1b[11~", KEY_F(1)},
        {"\x1b[12~", KEY_F(2)},  {"\x1b[13~", KEY_F(3)}, {"\x1b[14~", KEY_F(4)}, {"\x1b[15~", KEY_F(5)},
        {"\x1b[17~", KEY_F(6)},  {"\x1b[18~", KEY_F(7)}, {"\x1b[19~", KEY_F(8)}, {"\x1b[20~", KEY_F(9)},
        {"\x1b[21~", KEY_F(10)},
    };
    for (const auto& [sequence, code] : OtherForms)
        if (key_defined(sequence) == 0) define_key(sequence, code);
    for (auto [sequence, code] : {std::pair{PasteStart, &pasteStartCode_}, std::pair{PasteEnd, &pasteEndCode_}}) {
        *code = FreeKeyCode();
        if (define_key(sequence, *code) != OK) *code = -1;
    }
}

int TerminalBackend::FreeKeyCode() {
    int code = KEY_MAX + 1000;
    while (has_key(code)) ++code;
    return code;
}

// The key code of a terminfo key; a terminal description without it gets the xterm
// sequence bound to a free code.
int TerminalBackend::BindKey(const char* capability, const char* xtermSequence) {
    const char* s = tigetstr(capability);
    if (s != nullptr && s != reinterpret_cast<const char*>(-1)) {
        const int code = key_defined(s);
        if (code > 0) return code;
    }
    const int bound = key_defined(xtermSequence);
    if (bound > 0) return bound;
    if (bound < 0) return -1;  // clashes with a sequence the terminal already has
    const int code = FreeKeyCode();
    return define_key(xtermSequence, code) == OK ? code : -1;
}

short TerminalBackend::PairOf(short fg, short bg) {
    short& pair = pairs_[fg * 8 + (bg & 7)];
    if (pair == 0 && nextPair_ < COLOR_PAIRS) {
        const short number = static_cast<short>(nextPair_++);
        if (init_pair(number, fg, CursesColor[bg & 7]) == OK) pair = number;
    }
    return pair;  // 0 (the terminal's own colours) only when pairs run out
}

const TerminalBackend::CellLook& TerminalBackend::MakeLook(std::uint8_t attribute) {
    CellLook& look = looks_[attribute];
    lookKnown_[attribute] = true;
    const int fg = attribute & 0x0F;
    const int bg = (attribute >> 4) & 0x07;
    look.attrs = (attribute & 0x80) ? A_BLINK : A_NORMAL;
    if (colorMode_) {
        short cursesFg = CursesColor[fg & 7];
        if (fg & 8) {
            if (brightColors_) cursesFg = static_cast<short>(cursesFg + 8);
            else look.attrs |= A_BOLD;
        }
        look.pair = PairOf(cursesFg, static_cast<short>(bg));
        return look;
    }
    // Monochrome adapter: 1 underlined, bright bold, 0 on 7 inverse, 0 on 0 shows nothing.
    if (fg & 8) look.attrs |= A_BOLD;
    if ((fg & 7) == 0 && bg == 7) look.attrs |= A_REVERSE;
    else if ((fg & 7) == 1 && bg == 7)  // today's mark on a highlighted day
        look.attrs |= A_UNDERLINE | A_REVERSE;
    else if ((fg & 7) == 0 && bg == 0) look.blank = true;
    else if ((fg & 7) == 1) look.attrs |= A_UNDERLINE;
    return look;
}

// A text broken into lines of at most `width` characters, at blanks where there is one;
// never inside a size such as "80 × 25".
std::vector<std::wstring> WrapText(std::wstring_view text, int width) {
    std::vector<std::wstring> wrapped;
    const auto cols = static_cast<std::size_t>(std::max(width, 1));
    const auto breakable = [&](std::size_t i) {
        return text[i] == L' ' && (i == 0 || text[i - 1] != L'×') && (i + 1 >= text.size() || text[i + 1] != L'×');
    };
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.size();
        if (end - start > cols) {
            end = start + cols;
            std::size_t blank = end;
            while (blank > start && !breakable(blank)) --blank;
            if (blank > start) end = blank;
        }
        wrapped.emplace_back(text.substr(start, end - start));
        start = end;
        while (start < text.size() && text[start] == L' ') ++start;
    }
    return wrapped;
}

void TerminalBackend::ShowTooSmallNotice(int rows, int cols) {
    const std::wstring notice = L"Bitte das Terminal auf mindestens 80 × 25 Zeichen vergrößern. Es hat jetzt " +
                                std::to_wstring(cols) + L" × " + std::to_wstring(rows) + L" Zeichen. F10 beendet ZELO.";
    std::vector<std::wstring> wrapped = WrapText(notice, cols);
    if (messageWaiting_) {
        // The message box's text line: the program waits for its answer.
        std::wstring message;
        for (int col = 2; col <= Cols - 2; ++col) message += glyphs_[Video().CharAt(24, col)];
        const auto first = message.find_first_not_of(L' ');
        message = first == std::wstring::npos ? L"" : message.substr(first, message.find_last_not_of(L' ') - first + 1);
        std::vector<std::wstring> messageLines = WrapText(message, cols);
        // The question matters more than the notice when both do not fit.
        const std::size_t room = static_cast<std::size_t>(std::max(rows, 0));
        const std::size_t keep = room > messageLines.size() + 1 ? room - messageLines.size() - 1 : 0;
        if (wrapped.size() > keep) wrapped.resize(keep);
        if (!wrapped.empty()) wrapped.emplace_back();
        wrapped.insert(wrapped.end(), messageLines.begin(), messageLines.end());
    }
    werase(stdscr);
    attrset(A_NORMAL);
    for (int row = 0; row < rows && row < static_cast<int>(wrapped.size()); ++row)
        mvwaddnwstr(stdscr, row, 0, wrapped[row].data(), static_cast<int>(wrapped[row].size()));
    if (cursorState_ != 0) {
        curs_set(0);
        cursorState_ = 0;
    }
    leaveok(stdscr, TRUE);
}

void TerminalBackend::PlaceCursor() {
    const VideoMemory& video = Video();
    const bool visible = video.cursorVisible && VideoMemory::Inside(video.CursorRow(), video.CursorCol());
    if (visible) {
        leaveok(stdscr, FALSE);
        wmove(stdscr, rowOffset_ + video.CursorRow() - 1, colOffset_ + video.CursorCol() - 1);
    } else {
        leaveok(stdscr, TRUE);
    }
    const int state = visible ? 1 : 0;
    if (state != cursorState_ && curs_set(state) != ERR) cursorState_ = state;
}

// curses sends an update in many writes, one at each cursor move. It writes to standard
// output, which for the update is a memory file; what it collected then leaves in one write.
// After the terminal was given back curses re-enters its modes on the terminal itself, so
// that update goes straight.
void TerminalBackend::Render() {
    if (frameFd_ < 0 || resumed || !terminalTaken || isendwin()) {
        DrawFrame();
        return;
    }
    if (dup2(frameFd_, STDOUT_FILENO) < 0) {
        DrawFrame();
        return;
    }
    {
        // Standard output goes back to the terminal however the update ends.
        struct Back {
            ~Back() { dup2(terminalFd, STDOUT_FILENO); }
        } back;
        DrawFrame();
    }
    const off_t size = lseek(frameFd_, 0, SEEK_CUR);
    if (size == 0) return;  // the frame left on its own (most frames): the file stays empty
    if (size > 0) {
        frame_.resize(static_cast<std::size_t>(size));
        const ssize_t n = pread(frameFd_, frame_.data(), frame_.size(), 0);
        if (n > 0) WriteToTerminal(frame_.data(), static_cast<std::size_t>(n));
    }
    if (ftruncate(frameFd_, 0) != 0 || lseek(frameFd_, 0, SEEK_SET) != 0) {
        close(frameFd_);
        frameFd_ = -1;
    }
}

void TerminalBackend::DrawFrame() {
    if (resumed) {
        // The suspend gave the terminal back behind curses' back: tell curses, so that it
        // re-enters its modes below as after RestoreTerminal.
        resumed = 0;
        if (!isendwin()) endwin();
    }
    if (!terminalTaken) {
        // Coming back after RestoreTerminal: curses re-enters its modes on the next update.
        terminalTaken = 1;
        clearok(curscr, TRUE);
        WriteToTerminal(PasteModeOn);
    }
    if (ownOutput_ && isendwin()) {
        // Only curses' own update re-enters its modes; the frame is then drawn in full.
        werase(stdscr);
        clearok(curscr, TRUE);
        wrefresh(stdscr);
        cursesBehind_ = false;
        shownValid_ = false;
    }
    SizeChanged();
    if (resized_) {
        resized_ = false;
        clearok(curscr, TRUE);  // the terminal may have rearranged what it showed
    }
    int rows = 0;
    int cols = 0;
    getmaxyx(stdscr, rows, cols);
    if (rows < Rows || cols < Cols) {
        tooSmall_ = true;
        shownValid_ = false;
        ShowTooSmallNotice(rows, cols);
        if (cursesBehind_) {
            // curses' idea of the screen is an older frame: it paints the notice in full.
            clearok(curscr, TRUE);
            cursesBehind_ = false;
        }
        wrefresh(stdscr);
        return;
    }
    const int rowOffset = (rows - Rows) / 2;
    const int colOffset = (cols - Cols) / 2;
    const int background = (Video().AttrAt(1, 1) >> 4) & 0x07;
    if (rowOffset != rowOffset_ || colOffset != colOffset_ || background != surroundBackground_) {
        rowOffset_ = rowOffset;
        colOffset_ = colOffset;
        surroundBackground_ = background;
        shownValid_ = false;
    }
    if (ownOutput_) {
        DrawCells(rows, cols);
        return;
    }
    if (tooSmall_ || !shownValid_) {
        werase(stdscr);
        tooSmall_ = false;
        PaintSurroundings(rows, cols);
    }

    const std::uint8_t* bytes = Video().Bytes();
    std::array<cchar_t, Cols> line;
    for (int row = 0; row < Rows; ++row) {
        int first = -1;
        int last = -1;
        for (int col = 0; col < Cols; ++col) {
            const int i = row * Cols + col;
            const auto cell = static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
            if (shownValid_ && shown_[i] == cell) continue;
            shown_[i] = cell;
            if (first < 0) first = col;
            last = col;
        }
        if (first < 0) continue;
        for (int col = first; col <= last; ++col) {
            const int i = row * Cols + col;
            const CellLook& look = LookOf(bytes[2 * i + 1]);
            wchar_t text[2] = {look.blank ? L' ' : glyphs_[bytes[2 * i]], L'\0'};
            setcchar(&line[col], text, look.attrs, look.pair, nullptr);
        }
        mvwadd_wchnstr(stdscr, rowOffset_ + row, colOffset_ + first, &line[first], last - first + 1);
    }
    shownValid_ = true;
    PlaceCursor();
    wrefresh(stdscr);
}

// The terminal's cursor to a row and column of the terminal.
void TerminalBackend::MoveTo(int row, int col) {
    if (atRow_ == row && atCol_ == col) return;
    if (!moveInLooks_) UseLook(-1);
    if (plainCup_) {
        char text[32] = "\x1b[";
        char* end = std::to_chars(text + 2, text + 14, row + 1).ptr;
        *end++ = ';';
        end = std::to_chars(end, end + 12, col + 1).ptr;
        *end++ = 'H';
        out_.append(text, end);
    } else {
        captureTarget = &out_;
        tputs(tiparm(cursor_address, row, col), 1, CaptureByte);
        captureTarget = nullptr;
    }
    atRow_ = row;
    atCol_ = col;
}

// Puts the terminal into the look of an attribute byte (-1: normal). The strings come from
// curses once per attribute; curses is left believing the terminal is normal, as it is
// between frames.
void TerminalBackend::UseLook(int attribute) {
    if (attribute == look_) return;
    if (attribute >= 0 && !lookStrings_[attribute]) {
        const CellLook& look = LookOf(static_cast<std::uint8_t>(attribute));
        captureTarget = nullptr;
        vid_puts(A_NORMAL, 0, nullptr, CaptureByte);
        captureTarget = &lookOn_[attribute];
        vid_puts(look.attrs, look.pair, nullptr, CaptureByte);
        captureTarget = &lookOff_[attribute];
        vid_puts(A_NORMAL, 0, nullptr, CaptureByte);
        captureTarget = nullptr;
        lookStrings_[attribute] = true;
    }
    if (attribute >= 0 && look_ >= 0) {
        const CellLook& from = LookOf(static_cast<std::uint8_t>(look_));
        const CellLook& to = LookOf(static_cast<std::uint8_t>(attribute));
        if (from.attrs == to.attrs && from.pair == to.pair) {
            look_ = attribute;
            return;
        }
    }
    if (look_ >= 0) out_ += lookOff_[look_];
    if (attribute >= 0) out_ += lookOn_[attribute];
    look_ = attribute;
}

// One cell at a row and column of the terminal, where the cursor stands.
void TerminalBackend::PutCell(int row, int col, std::uint8_t character, std::uint8_t attribute) {
    if (row != atRow_ || col != atCol_) MoveTo(row, col);
    if (attribute != look_) UseLook(attribute);
    if (LookOf(attribute).blank) {
        out_ += ' ';
    } else {
        GlyphBytes& glyph = glyphBytes_[character];
        if (glyph.length == 0) [[unlikely]] {
            std::mbstate_t state{};
            const std::size_t n = wcrtomb(glyph.bytes, glyphs_[character], &state);
            if (n == static_cast<std::size_t>(-1) || n == 0 || n > sizeof glyph.bytes) {
                glyph.bytes[0] = '?';
                glyph.length = 1;
            } else {
                glyph.length = static_cast<unsigned char>(n);
            }
        }
        out_.append(glyph.bytes, glyph.length);
    }
    // After the last column the cursor waits to wrap (or stays): its place is not known.
    if (col + 1 >= COLS) atRow_ = atCol_ = -1;
    else ++atCol_;
}

// The changed cells straight to the terminal: absolute moves, cached attribute strings, the
// characters, in one write with curses' cursor changes. A frame drawn in full starts from a
// cleared terminal and paints what lies around the screen.
void TerminalBackend::DrawCells(int rows, int cols) {
    out_.clear();
    out_.reserve(16384);
    const bool full = tooSmall_ || !shownValid_;
    tooSmall_ = false;
    atRow_ = atCol_ = -1;
    look_ = -1;
    if (full) {
        if (clear_screen != nullptr) {
            captureTarget = &out_;
            tputs(clear_screen, rows, CaptureByte);
            captureTarget = nullptr;
        }
        if (rows != Rows || cols != Cols) {
            const auto blank = static_cast<std::uint8_t>(surroundBackground_ << 4);
            for (int row = 0; row < rows; ++row) {
                const bool beside = row >= rowOffset_ && row < rowOffset_ + Rows;
                for (int col = 0; col < cols; ++col)
                    if (!beside || col < colOffset_ || col >= colOffset_ + Cols) PutCell(row, col, ' ', blank);
            }
        }
    }
    const std::uint8_t* bytes = Video().Bytes();
    for (int row = 0; row < Rows; ++row) {
        for (int col = 0; col < Cols; ++col) {
            const int i = row * Cols + col;
            const auto cell = static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
            if (!full && shown_[i] == cell) continue;
            shown_[i] = cell;
            // A few unchanged cells in between are cheaper sent again than jumped over.
            const int termRow = rowOffset_ + row;
            const int termCol = colOffset_ + col;
            if (atRow_ == termRow && atCol_ >= colOffset_ && atCol_ < termCol && termCol - atCol_ <= 4) {
                for (int back = atCol_ - colOffset_; back < col; ++back)
                    PutCell(termRow, colOffset_ + back, bytes[2 * (row * Cols + back)],
                            bytes[2 * (row * Cols + back) + 1]);
            }
            PutCell(termRow, termCol, bytes[2 * i], bytes[2 * i + 1]);
        }
    }
    UseLook(-1);
    shownValid_ = true;
    const VideoMemory& video = Video();
    const bool visible = video.cursorVisible && VideoMemory::Inside(video.CursorRow(), video.CursorCol());
    if (visible) MoveTo(rowOffset_ + video.CursorRow() - 1, colOffset_ + video.CursorCol() - 1);
    const int state = visible ? 1 : 0;
    if (state == cursorState_) {
        WriteToTerminal(out_);
    } else {
        // Through standard output, which collects the update: curses' cursor change follows
        // in the same write.
        for (std::size_t done = 0; done < out_.size();) {
            const ssize_t n = write(STDOUT_FILENO, out_.data() + done, out_.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        if (curs_set(state) != ERR) cursorState_ = state;
    }
    // curses' windows hold nothing of this frame: a key read must not refresh them (a resize
    // marks them changed).
    untouchwin(stdscr);
    cursesBehind_ = true;
}

// Blank cells around the screen, in the background colour of its frame.
void TerminalBackend::PaintSurroundings(int rows, int cols) {
    if (rows == Rows && cols == Cols) return;
    const CellLook& look = LookOf(static_cast<std::uint8_t>(surroundBackground_ << 4));
    cchar_t blank;
    const wchar_t text[2] = {L' ', L'\0'};
    setcchar(&blank, text, look.attrs, look.pair, nullptr);
    for (int row = 0; row < rows; ++row) {
        const bool beside = row >= rowOffset_ && row < rowOffset_ + Rows;
        for (int col = 0; col < cols; ++col)
            if (!beside || col < colOffset_ || col >= colOffset_ + Cols) mvwadd_wch(stdscr, row, col, &blank);
    }
}

TerminalInput TerminalBackend::Read(int timeoutMs) {
    if (!keysSetUp_) {
        keysSetUp_ = true;
        SetUpKeys();
    }
    wtimeout(stdscr, timeoutMs);
    for (;;) {
        wint_t ch = 0;
        const int result = wget_wch(stdscr, &ch);
        if (result == ERR) return {};
        if (result != KEY_CODE_YES) return {TerminalInput::Char, static_cast<char32_t>(ch), {}};
        if (ch == KEY_RESIZE) {
            resized_ = true;
            if (timeoutMs != 0) return {};  // the waiting caller draws the screen again
            continue;
        }
        if (ch == KEY_MOUSE) {
            MEVENT event{};
            if (getmouse(&event) != OK || !(event.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED))) continue;
            const int row = event.y - rowOffset_ + 1;
            const int col = event.x - colOffset_ + 1;
            if (tooSmall_ || !VideoMemory::Inside(row, col)) continue;  // beside the screen
            lastClick_ = {row, col};
            return {TerminalInput::Mouse, 0, {}};
        }
        TerminalInput in{TerminalInput::Function, 0, {}};
        if (static_cast<int>(ch) == pasteStartCode_) in.kind = TerminalInput::PasteStart;
        else if (static_cast<int>(ch) == pasteEndCode_) in.kind = TerminalInput::PasteEnd;
        else if (static_cast<int>(ch) == ctrlLeftCode_) in.name = "kLFT5";
        else if (static_cast<int>(ch) == ctrlRightCode_) in.name = "kRIT5";
        else if (const char* name = keyname(static_cast<int>(ch))) in.name = name;
        return in;
    }
}

// One decoded key; -1 for input that is no key of the program, Nothing when nothing
// arrived within the timeout.
int TerminalBackend::NextKey(int timeoutMs) {
    TerminalInput first = carry_;
    carry_ = {};
    if (first.kind == TerminalInput::None) first = Read(timeoutMs);
    if (first.kind == TerminalInput::None) return Nothing;
    if (first.kind == TerminalInput::Mouse) return KeyMouseClick;
    if (first.kind == TerminalInput::PasteStart) {
        // A second paste before the first was taken follows it, within the same bound.
        const std::size_t room = MostPastedKeys - std::min(paste_.size(), MostPastedKeys);
        std::vector<int> text = ReadPaste([this] { return Read(PasteGapMs); }, room);
        paste_.insert(paste_.end(), text.begin(), text.end());
        pasteWaiting_ = true;
        return KeyPaste;
    }
    // The name of a function key points into curses' storage; it is decoded before the
    // next read.
    return DecodeKey(
        first, [this] { return Read(0); }, carry_);
}

void TerminalBackend::DiscardTypedAhead(int most) {
    // The usual case, nothing typed ahead, costs one look at the keyboard.
    struct pollfd fd {
        STDIN_FILENO, POLLIN, 0
    };
    if (carry_.kind == TerminalInput::None && poll(&fd, 1, 0) == 0) return;
    ScreenBackend::DiscardTypedAhead(most);
}

// Sleeps until a key, a resize or midnight; a key curses has already read on (the rest of
// an ESC sequence that did not match) ends the sleep at once.
void TerminalBackend::SleepUntilInput() {
    if (carry_.kind != TerminalInput::None) return;
    const int key = NextKey(0);
    if (key != Nothing) {
        carry_ = {};
        pendingKey_ = key;
        return;
    }
    struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {resizePipe[0], POLLIN, 0}};
    const int n = poll(fds, resizePipe[0] >= 0 ? 2 : 1, MillisecondsToMidnight());
    if (n > 0 && (fds[1].revents & POLLIN)) {
        char drained[64];
        while (read(resizePipe[0], drained, sizeof drained) > 0) {}
        resized_ = true;
    }
}

int TerminalBackend::PollKey() {
    // Bounded, so a flood of unknown input cannot keep the program here.
    for (int tries = 0; tries < 64; ++tries) {
        const int key = NextKey(0);
        if (key == Nothing) return -1;
        if (key == KeyPaste) continue;  // kept for WaitKey
        if (key >= 0 && !tooSmall_) return key;
    }
    return -1;
}

std::vector<int> TerminalBackend::TakePaste() {
    pasteWaiting_ = false;
    return std::exchange(paste_, {});
}

int TerminalBackend::WaitKey() {
    Render();
    for (;;) {
        if (pasteWaiting_ && !tooSmall_) return KeyPaste;
        int key = Nothing;
        if (pendingKey_ != Nothing) {
            key = std::exchange(pendingKey_, Nothing);
        } else if (!pasteWaiting_) {
            SleepUntilInput();
            key = pendingKey_ != Nothing ? std::exchange(pendingKey_, Nothing) : NextKey(0);
        }
        if (key == Nothing && InputGone()) OnExitSignal(SIGHUP);
        if (key == Nothing && DayChanged()) return KeyDayChange;
        if (SizeChanged() || resized_ || resumed) Render();
        if (tooSmall_) {
            // Nothing of the screen is shown: only F10 and the answer to a message, which
            // the notice shows, get through.
            TakePaste();
            if (key == KeyF10 || (key >= 0 && key != KeyPaste && messageWaiting_)) return key;
            continue;
        }
        if (key >= 0) return key;
    }
}

// True once after the date has changed since the last look (midnight while waiting).
bool TerminalBackend::DayChanged() {
    const CivilDate now = Today();
    if (now.day == shownDay_.day && now.month == shownDay_.month && now.year == shownDay_.year) return false;
    shownDay_ = now;
    return true;
}

// True when the terminal's size differs from the one curses works with; curses is told.
bool TerminalBackend::SizeChanged() {
    struct winsize size {};
    if (ioctl(terminalFd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return false;
    if (size.ws_row == LINES && size.ws_col == COLS) return false;
    resizeterm(size.ws_row, size.ws_col);
    resized_ = true;
    return true;
}

}  // namespace

std::unique_ptr<ScreenBackend> MakeTerminalBackend() {
    if (current != nullptr) return nullptr;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return nullptr;
    // Only the character type: number formatting must stay as it is.
    std::setlocale(LC_CTYPE, "");
    if (!LocaleIsUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");
    shellModesKnown = tcgetattr(STDIN_FILENO, &shellModes) == 0;
    if (terminalFd == STDOUT_FILENO) {
        const int fd = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
        if (fd >= 0) terminalFd = fd;
    }
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) return nullptr;
    set_term(screen);
    // A terminal that cannot place the cursor (TERM=dumb) would show a blank screen forever.
    const char* moveCursor = tigetstr(const_cast<char*>("cup"));
    if (moveCursor == nullptr || moveCursor == reinterpret_cast<const char*>(-1)) {
        endwin();
        delscreen(screen);
        return nullptr;
    }
    auto backend = std::make_unique<TerminalBackend>(screen);
    current = backend.get();
    return backend;
}

void RestoreTerminal() {
    if (current == nullptr || !terminalTaken) return;
    terminalTaken = 0;
    if (!isendwin()) {
        WriteToTerminal(PasteModeOff);
        endwin();
    }
}

}  // namespace zelo
