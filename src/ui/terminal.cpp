// The only file that talks to curses.
#include "ui/terminal.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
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

constexpr int kRows = VideoMemory::kRows;
constexpr int kCols = VideoMemory::kCols;
// Long enough for every escape sequence a terminal sends at once, short enough that ESC
// answers without a noticeable pause.
constexpr int kEscapeDelayMs = 25;
// How long a wait for a key sleeps before it looks at the terminal's size again.
constexpr int kWakeUpMs = 200;
constexpr int kNothing = -2;

// What a signal handler needs to give the terminal back; written before the handlers are
// installed and only read (with async-signal-safe calls) afterwards.
volatile std::sig_atomic_t terminalTaken = 0;
char restoreBytes[256];
std::size_t restoreLength = 0;
struct termios shellModes;
bool shellModesKnown = false;

constexpr std::array<int, 3> kExitSignals = {SIGINT, SIGTERM, SIGHUP};
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void RestoreFromSignal() {
    if (!terminalTaken) return;
    terminalTaken = 0;
    std::size_t done = 0;
    while (done < restoreLength) {
        const ssize_t n = write(STDOUT_FILENO, restoreBytes + done, restoreLength - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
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
    std::string bytes;
    for (const char* cap : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) AppendCapability(bytes, cap);
    restoreLength = std::min(bytes.size(), sizeof restoreBytes);
    std::memcpy(restoreBytes, bytes.data(), restoreLength);
}

// Standard input hung up or closed: no key will ever come.
bool InputGone() {
    struct pollfd fd {STDIN_FILENO, POLLIN, 0};
    return poll(&fd, 1, 0) > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL));
}

bool LocaleIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// PC colour order (black, blue, green, cyan, red, magenta, brown, light grey) to curses.
constexpr std::array<short, 8> kCursesColor = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                               COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

class TerminalBackend : public ScreenBackend {
public:
    explicit TerminalBackend(SCREEN* screen);
    ~TerminalBackend() override;

    int PollKey() override;
    int WaitKey() override;
    void Beep() override { beep(); }
    void Refresh() override { Render(); }
    int ColorCount() const override { return colorCount_; }

private:
    struct CellLook {
        attr_t attrs = A_NORMAL;
        short pair = 0;
        bool blank = false;  // a monochrome display cannot show this cell's text
    };

    void SetUpColors();
    void SetUpKeys();
    int BindKey(const char* capability, const char* xtermSequence);
    const CellLook& LookOf(std::uint8_t attribute);
    short PairOf(short fg, short bg);
    void Render();
    void ShowTooSmallNotice(int rows, int cols);
    void PlaceCursor();
    bool SizeChanged();
    bool DayChanged();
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

    std::array<std::uint16_t, kRows * kCols> shown_{};
    bool shownValid_ = false;  // false: everything is drawn again
    bool tooSmall_ = false;
    int cursorState_ = -1;

    int ctrlLeftCode_ = -1;
    int ctrlRightCode_ = -1;
    bool resized_ = false;
    TerminalInput carry_;
    CivilDate shownDay_ = Today();

    struct sigaction oldActions_[kExitSignals.size() + kCrashSignals.size()];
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
    set_escdelay(kEscapeDelayMs);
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
        const auto cp = static_cast<wchar_t>(kCp437ToUnicode[i]);
        glyphs_[i] = wcwidth(cp) == 1 ? cp : L'?';
    }
    SetUpColors();
    SetUpKeys();

    PrepareSignalRestore();
    terminalTaken = 1;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    std::size_t n = 0;
    action.sa_handler = OnExitSignal;
    for (int sig : kExitSignals) sigaction(sig, &action, &oldActions_[n++]);
    action.sa_handler = OnCrashSignal;
    action.sa_flags = SA_RESETHAND;
    for (int sig : kCrashSignals) sigaction(sig, &action, &oldActions_[n++]);
}

TerminalBackend::~TerminalBackend() {
    RestoreTerminal();
    std::size_t n = 0;
    for (int sig : kExitSignals) sigaction(sig, &oldActions_[n++], nullptr);
    for (int sig : kCrashSignals) sigaction(sig, &oldActions_[n++], nullptr);
    delscreen(screen_);
    current = nullptr;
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
    // Terminals that ignore the keypad mode, or whose description names only one form, send
    // cursor and function keys in the other common form; without these they were lost.
    static constexpr std::pair<const char*, int> kOtherForms[] = {
        {"\x1b[A", KEY_UP},     {"\x1b[B", KEY_DOWN},   {"\x1b[C", KEY_RIGHT},  {"\x1b[D", KEY_LEFT},
        {"\x1bOA", KEY_UP},     {"\x1bOB", KEY_DOWN},   {"\x1bOC", KEY_RIGHT},  {"\x1bOD", KEY_LEFT},
        {"\x1b[H", KEY_HOME},   {"\x1b[F", KEY_END},    {"\x1bOH", KEY_HOME},   {"\x1bOF", KEY_END},
        {"\x1b[1~", KEY_HOME},  {"\x1b[4~", KEY_END},   {"\x1b[7~", KEY_HOME},  {"\x1b[8~", KEY_END},
        {"\x1bOP", KEY_F(1)},   {"\x1bOQ", KEY_F(2)},   {"\x1bOR", KEY_F(3)},   {"\x1bOS", KEY_F(4)},
        {"\x1b[11~", KEY_F(1)}, {"\x1b[12~", KEY_F(2)}, {"\x1b[13~", KEY_F(3)}, {"\x1b[14~", KEY_F(4)},
    };
    for (const auto& [sequence, code] : kOtherForms)
        if (key_defined(sequence) == 0) define_key(sequence, code);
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
    int code = KEY_MAX + 1000;
    while (has_key(code)) ++code;
    return define_key(xtermSequence, code) == OK ? code : -1;
}

short TerminalBackend::PairOf(short fg, short bg) {
    short& pair = pairs_[fg * 8 + (bg & 7)];
    if (pair == 0 && nextPair_ < COLOR_PAIRS) {
        const short number = static_cast<short>(nextPair_++);
        if (init_pair(number, fg, kCursesColor[bg & 7]) == OK) pair = number;
    }
    return pair;  // 0 (the terminal's own colours) only when pairs run out
}

const TerminalBackend::CellLook& TerminalBackend::LookOf(std::uint8_t attribute) {
    CellLook& look = looks_[attribute];
    if (lookKnown_[attribute]) return look;
    lookKnown_[attribute] = true;
    const int fg = attribute & 0x0F;
    const int bg = (attribute >> 4) & 0x07;
    look.attrs = (attribute & 0x80) ? A_BLINK : A_NORMAL;
    if (colorMode_) {
        short cursesFg = kCursesColor[fg & 7];
        if (fg & 8) {
            if (brightColors_)
                cursesFg = static_cast<short>(cursesFg + 8);
            else
                look.attrs |= A_BOLD;
        }
        look.pair = PairOf(cursesFg, static_cast<short>(bg));
        return look;
    }
    // Monochrome adapter: 1 underlined, bright bold, 0 on 7 inverse, 0 on 0 shows nothing.
    if (fg & 8) look.attrs |= A_BOLD;
    if ((fg & 7) == 0 && bg == 7)
        look.attrs |= A_REVERSE;
    else if ((fg & 7) == 1 && bg == 7)  // today's mark on a highlighted day
        look.attrs |= A_UNDERLINE | A_REVERSE;
    else if ((fg & 7) == 0 && bg == 0)
        look.blank = true;
    else if ((fg & 7) == 1)
        look.attrs |= A_UNDERLINE;
    return look;
}

void TerminalBackend::ShowTooSmallNotice(int rows, int cols) {
    static const std::wstring_view notice = L"Bitte das Terminal auf mindestens 80 × 25 Zeichen vergrößern.";
    werase(stdscr);
    attrset(A_NORMAL);
    // Word-wrapped to the width there is.
    std::size_t start = 0;
    for (int row = 0; row < rows && start < notice.size(); ++row) {
        std::size_t end = notice.size();
        if (end - start > static_cast<std::size_t>(cols)) {
            end = start + static_cast<std::size_t>(cols);
            const std::size_t blank = notice.rfind(L' ', end);
            if (blank != std::wstring_view::npos && blank > start) end = blank;
        }
        mvwaddnwstr(stdscr, row, 0, notice.data() + start, static_cast<int>(end - start));
        start = end;
        while (start < notice.size() && notice[start] == L' ') ++start;
    }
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
        wmove(stdscr, video.CursorRow() - 1, video.CursorCol() - 1);
    } else {
        leaveok(stdscr, TRUE);
    }
    const int state = visible ? 1 : 0;
    if (state != cursorState_ && curs_set(state) != ERR) cursorState_ = state;
}

void TerminalBackend::Render() {
    if (!terminalTaken) {
        // Coming back after RestoreTerminal: curses re-enters its modes on the next update.
        terminalTaken = 1;
        clearok(curscr, TRUE);
    }
    SizeChanged();
    if (resized_) {
        resized_ = false;
        clearok(curscr, TRUE);  // the terminal may have rearranged what it showed
    }
    int rows = 0;
    int cols = 0;
    getmaxyx(stdscr, rows, cols);
    if (rows < kRows || cols < kCols) {
        tooSmall_ = true;
        shownValid_ = false;
        ShowTooSmallNotice(rows, cols);
        wrefresh(stdscr);
        return;
    }
    if (tooSmall_ || !shownValid_) {
        werase(stdscr);
        tooSmall_ = false;
    }

    const std::uint8_t* bytes = Video().Bytes();
    std::array<cchar_t, kCols> line;
    for (int row = 0; row < kRows; ++row) {
        int first = -1;
        int last = -1;
        for (int col = 0; col < kCols; ++col) {
            const int i = row * kCols + col;
            const auto cell = static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
            if (shownValid_ && shown_[i] == cell) continue;
            shown_[i] = cell;
            if (first < 0) first = col;
            last = col;
        }
        if (first < 0) continue;
        for (int col = first; col <= last; ++col) {
            const int i = row * kCols + col;
            const CellLook& look = LookOf(bytes[2 * i + 1]);
            wchar_t text[2] = {look.blank ? L' ' : glyphs_[bytes[2 * i]], L'\0'};
            setcchar(&line[col], text, look.attrs, look.pair, nullptr);
        }
        mvwadd_wchnstr(stdscr, row, first, &line[first], last - first + 1);
    }
    shownValid_ = true;
    PlaceCursor();
    wrefresh(stdscr);
}

TerminalInput TerminalBackend::Read(int timeoutMs) {
    wtimeout(stdscr, timeoutMs);
    for (;;) {
        wint_t ch = 0;
        const int result = wget_wch(stdscr, &ch);
        if (result == ERR) return {};
        if (result != KEY_CODE_YES) return {TerminalInput::kChar, static_cast<char32_t>(ch), {}};
        if (ch == KEY_RESIZE) {
            resized_ = true;
            if (timeoutMs != 0) return {};  // the waiting caller draws the screen again
            continue;
        }
        TerminalInput in{TerminalInput::kFunction, 0, {}};
        if (static_cast<int>(ch) == ctrlLeftCode_)
            in.name = "kLFT5";
        else if (static_cast<int>(ch) == ctrlRightCode_)
            in.name = "kRIT5";
        else if (const char* name = keyname(static_cast<int>(ch)))
            in.name = name;
        return in;
    }
}

// One decoded key; -1 for input that is no key of the program, kNothing when nothing
// arrived within the timeout.
int TerminalBackend::NextKey(int timeoutMs) {
    TerminalInput first = carry_;
    carry_ = {};
    if (first.kind == TerminalInput::kNone) first = Read(timeoutMs);
    if (first.kind == TerminalInput::kNone) return kNothing;
    // The name of a function key points into curses' storage; it is decoded before the
    // next read.
    return DecodeKey(first, [this] { return Read(0); }, carry_);
}

int TerminalBackend::PollKey() {
    // Bounded, so a flood of unknown input cannot keep the program here.
    for (int tries = 0; tries < 64; ++tries) {
        const int key = NextKey(0);
        if (key == kNothing) return -1;
        if (key >= 0 && !tooSmall_) return key;
    }
    return -1;
}

int TerminalBackend::WaitKey() {
    Render();
    for (;;) {
        // Wakes up now and then: a resize signal that came just before the wait began
        // would otherwise go unnoticed until the next key.
        const int key = NextKey(kWakeUpMs);
        if (key == kNothing && InputGone()) OnExitSignal(SIGHUP);
        if (key == kNothing && DayChanged()) return kKeyDayChange;
        if (SizeChanged() || resized_) Render();
        if (key >= 0 && !tooSmall_) return key;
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
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return false;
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
    if (!isendwin()) endwin();
}

}  // namespace zelo
