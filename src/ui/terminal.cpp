// The only file that talks to the terminal: its description comes from terminfo, and the
// program writes the frames and reads the keys itself.
#include "ui/terminal.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <wchar.h>

#include <term.h>

#include "base/clock.h"
#include "base/cp437.h"
#include "base/translation.h"
#include "ui/keys.h"
#include "ui/terminal_keys.h"
#include "ui/video.h"

namespace zelo {

namespace {

constexpr int Rows = VideoMemory::Rows;
constexpr int Cols = VideoMemory::Cols;
// Long enough for every escape sequence a terminal sends at once, short enough that ESC
// answers without a noticeable pause; ESCDELAY (milliseconds, as for curses programs) sets
// another for a slow line.
constexpr int EscapeDelayMs = 25;
constexpr int LongestEscapeDelayMs = 10000;
// Once a bound sequence has begun (more than its ESC has come), the rest is waited for this
// long at least: a loaded link delivers it late, and only a sequence can follow.
constexpr int SequenceRestDelayMs = 200;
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
// The xterm mouse mode that reports presses, for descriptions without their own (XM).
constexpr const char* MouseModeOn = "\x1b[?1000h";
constexpr const char* MouseModeOff = "\x1b[?1000l";

// What a signal handler needs to give the terminal back; written before the handlers are
// installed and only read (with async-signal-safe calls) afterwards.
volatile std::sig_atomic_t terminalTaken = 0;
// Set when the program goes on after a suspend (Ctrl+Z): it takes the terminal back.
volatile std::sig_atomic_t resumed = 0;
// A resize signal writes a byte here, so the wait for a key, which polls its read end with
// the keyboard, cannot miss one that came just before it began.
int resizePipe[2] = {-1, -1};
char restoreBytes[256];
std::size_t restoreLength = 0;
struct termios shellModes;
bool shellModesKnown = false;

constexpr std::array<int, 3> ExitSignals = {SIGINT, SIGTERM, SIGHUP};
// Signals that keep their default course (a core dump) once the terminal is given back.
constexpr std::array<int, 6> CrashSignals = {SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
std::terminate_handler previousTerminate = nullptr;

// Straight to the terminal, past stdio; safe in a signal handler.
void WriteToTerminal(const char* bytes, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = write(STDOUT_FILENO, bytes + done, length - done);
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

// A capability of the terminal description, nullptr when it has none.
const char* Present(const char* capability) {
    return capability == nullptr || capability == reinterpret_cast<const char*>(-1) ? nullptr : capability;
}

// A capability's string without its padding ("$<5>"): no terminal of today needs the delays,
// and the program's frames leave in one write anyway.
void Append(std::string& out, const char* capability) {
    const char* s = Present(capability);
    if (s == nullptr) return;
    for (const char* p = s; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end != nullptr) {
                p = end;
                continue;
            }
        }
        out += *p;
    }
}

// A capability with parameters filled in.
template <typename... Params>
void AppendWith(std::string& out, const char* capability, Params... params) {
    if (Present(capability) == nullptr) return;
    Append(out, tiparm(capability, params...));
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

// A character as UTF-8, the terminal's character set in a UTF-8 locale.
std::size_t EncodeUtf8(char32_t ch, char* out) {
    if (ch < 0x80) {
        out[0] = static_cast<char>(ch);
        return 1;
    }
    if (ch < 0x800) {
        out[0] = static_cast<char>(0xC0 | (ch >> 6));
        out[1] = static_cast<char>(0x80 | (ch & 0x3F));
        return 2;
    }
    if (ch < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (ch >> 12));
        out[1] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (ch & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (ch >> 18));
    out[1] = static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (ch & 0x3F));
    return 4;
}

// The escape delay ESCDELAY asks for, else the usual one.
int EscapeDelayFromEnvironment() {
    const char* text = std::getenv("ESCDELAY");
    if (text == nullptr || *text == '\0') return EscapeDelayMs;
    int value = 0;
    const char* end = text + std::strlen(text);
    const auto [ptr, error] = std::from_chars(text, end, value);
    if (error != std::errc{} || ptr != end || value < 0) return EscapeDelayMs;
    return std::min(value, LongestEscapeDelayMs);
}

// The locale of the shell's environment for characters (LC_ALL, LC_CTYPE, LANG): the
// character set the terminal expects. (locale_t)0 when it is not installed here.
locale_t CharacterLocale() { return newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0)); }

// Without the locale installed, only its name tells: UTF-8 when it says so, else nothing
// beyond ASCII is safe.
bool LocaleNameSaysUtf8() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* name = std::getenv(variable);
        if (name == nullptr || *name == '\0') continue;
        std::string lower;
        for (const char* p = name; *p; ++p) lower += static_cast<char>(*p >= 'A' && *p <= 'Z' ? *p + 32 : *p);
        return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
    }
    return false;
}

// A character in the locale's own character set, one cell wide; 0 when it has none.
std::size_t EncodeInLocale(locale_t locale, char32_t ch, char* out, std::size_t room) {
    if (locale == static_cast<locale_t>(0)) return 0;
    const locale_t previous = uselocale(locale);
    char bytes[MB_LEN_MAX] = {};
    std::mbstate_t state{};
    std::size_t length = 0;
    if (wcwidth(static_cast<wchar_t>(ch)) == 1) length = wcrtomb(bytes, static_cast<wchar_t>(ch), &state);
    uselocale(previous);
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (length == 0 || length == static_cast<std::size_t>(-1) || length > room || first < 0x20 || first == 0x7F ||
        (first >= 0x80 && first < 0xA0 && length == 1))
        return 0;
    std::memcpy(out, bytes, length);
    return length;
}

// The characters of the bytes from 128 on in a locale of one byte per character; false for
// other locales (ASCII, or several bytes per character), whose input is read as UTF-8.
bool ByteCharactersOf(locale_t locale, std::array<char32_t, 128>& characters) {
    if (locale == static_cast<locale_t>(0)) return false;
    const locale_t previous = uselocale(locale);
    bool any = false;
    if (MB_CUR_MAX == 1) {
        for (int byte = 0x80; byte < 0x100; ++byte) {
            const char in = static_cast<char>(byte);
            wchar_t ch = 0;
            std::mbstate_t state{};
            if (mbrtowc(&ch, &in, 1, &state) == 1) {
                characters[static_cast<std::size_t>(byte - 0x80)] = static_cast<char32_t>(ch);
                any = true;
            }
        }
    }
    uselocale(previous);
    return any;
}

// The line or block of the VT100 alternate character set (the letter acsc maps) for a CP437
// frame or block character, double lines as single ones, half blocks as the scan line at
// their edge; 0 for none.
char AcsLetterOf(char32_t ch) {
    constexpr std::pair<std::u32string_view, char> Letters[] = {
        {U"─═", 'q'},   {U"│║", 'x'},   {U"┌╔╒╓", 'l'}, {U"┐╗╕╖", 'k'}, {U"└╚╘╙", 'm'}, {U"┘╝╛╜", 'j'}, {U"├╠╞╟", 't'},
        {U"┤╣╡╢", 'u'}, {U"┴╩╧╨", 'v'}, {U"┬╦╤╥", 'w'}, {U"┼╬╪╫", 'n'}, {U"░▒▓", 'a'},  {U"█", '0'},    {U"▀", 'o'},
        {U"▄", 's'},    {U"°", 'f'},    {U"±", 'g'},    {U"≤", 'y'},    {U"≥", 'z'},    {U"π", '{'},    {U"£", '}'},
        {U"·∙", '~'},   {U"♦", '`'},    {U"►→", '+'},   {U"◄←", ','},   {U"↑▲", '-'},   {U"↓▼", '.'},
    };
    for (const auto& [characters, letter] : Letters)
        if (characters.find(ch) != std::u32string_view::npos) return letter;
    return 0;
}

// A plain ASCII character in the place of one the terminal cannot show.
char PlainSubstitute(char32_t ch) {
    // The letters of CP437 128-165 without their marks.
    constexpr std::string_view Letters = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounN";
    const int code = UnicodeToCp437(ch);
    if (code >= 128 && code < 128 + static_cast<int>(Letters.size()))
        return Letters[static_cast<std::size_t>(code - 128)];
    constexpr std::pair<std::u32string_view, char> Others[] = {
        {U"─═", '-'}, {U"│║", '|'},     {U"░▒▓█▄▀▌▐■", '#'}, {U"ß", 's'},  {U"µ", 'u'},  {U"°", 'o'},
        {U"±", '+'},  {U"·∙•", '.'},    {U"►→", '>'},        {U"◄←", '<'}, {U"↑▲", '^'}, {U"↓▼", 'v'},
        {U"«", '<'},  {U"»", '>'},      {U"¿", '?'},         {U"¡", '!'},  {U"÷", '/'},  {U"≈", '~'},
        {U"²", '2'},  {U"\u00A0", ' '}, {U"≤", '<'},         {U"≥", '>'},
    };
    for (const auto& [characters, plain] : Others)
        if (characters.find(ch) != std::u32string_view::npos) return plain;
    if (ch >= 0x2500 && ch < 0x2580) return '+';  // corners, tees and crossings
    return '?';
}

// The spelling of a text's letters where the locale lacks them, for running text such as
// the too-small notice.
std::u32string_view Spelled(char32_t ch) {
    switch (ch) {
        case U'ä': return U"ae";
        case U'ö': return U"oe";
        case U'ü': return U"ue";
        case U'Ä': return U"Ae";
        case U'Ö': return U"Oe";
        case U'Ü': return U"Ue";
        case U'ß': return U"ss";
        case U'×': return U"x";
        default: return {};
    }
}

// PC colour order (black, blue, green, cyan, red, magenta, brown, light grey) to the ANSI
// order of setaf/setab.
constexpr std::array<short, 8> AnsiColor = {0, 4, 2, 6, 1, 5, 3, 7};

// The parameters of a string that is one SGR sequence (CSI parameters m), without what
// around it only returns to the normal character set (the frame tracks that itself);
// false for any other string.
bool SgrParameters(std::string_view bytes, std::string& parameters) {
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (const std::string_view normal : {std::string_view("\x1b(B"), std::string_view("\x0f")}) {
            if (bytes.starts_with(normal)) bytes.remove_prefix(normal.size()), stripped = true;
            if (bytes.ends_with(normal)) bytes.remove_suffix(normal.size()), stripped = true;
        }
    }
    if (bytes.size() < 3 || !bytes.starts_with("\x1b[") || !bytes.ends_with('m')) return false;
    const std::string_view inner = bytes.substr(2, bytes.size() - 3);
    if (inner.find_first_not_of("0123456789;:") != std::string_view::npos) return false;
    parameters = inner;
    return true;
}

// The parameters of a look's strings joined, without a leading reset (sgr begins with one);
// false when one of them is no SGR sequence.
bool JoinSgr(std::string& joined, std::string_view bytes) {
    std::string parameters;
    if (!SgrParameters(bytes, parameters)) return false;
    if (joined.empty()) {
        const std::size_t first = parameters.find(';');
        const std::string_view head = std::string_view(parameters).substr(0, first);
        if (head.empty() || head == "0")
            parameters.erase(0, first == std::string::npos ? parameters.size() : first + 1);
    }
    if (parameters.empty()) return true;
    if (!joined.empty()) joined += ';';
    joined += parameters;
    return true;
}

// The keys the program uses in the forms terminals send whatever their description says:
// terminals that ignore the keypad mode, or whose description names only one form (or none:
// vt100, ansi, vt220 lack PgUp, Del or F5), send them like xterm.
constexpr std::pair<const char*, const char*> OtherForms[] = {
    {"\x1b[A", "kcuu1"}, {"\x1b[B", "kcud1"}, {"\x1b[C", "kcuf1"},  {"\x1b[D", "kcub1"},    {"\x1bOA", "kcuu1"},
    {"\x1bOB", "kcud1"}, {"\x1bOC", "kcuf1"}, {"\x1bOD", "kcub1"},  {"\x1b[H", "khome"},    {"\x1b[F", "kend"},
    {"\x1bOH", "khome"}, {"\x1bOF", "kend"},  {"\x1b[1~", "khome"}, {"\x1b[4~", "kend"},    {"\x1b[7~", "khome"},
    {"\x1b[8~", "kend"}, {"\x1b[5~", "kpp"},  {"\x1b[6~", "knp"},   {"\x1b[3~", "kdch1"},   {"\x1bOP", "kf1"},
    {"\x1bOQ", "kf2"},   {"\x1bOR", "kf3"},   {"\x1bOS", "kf4"},    {"\x1b[11~", "kf1"},    {"\x1b[12~", "kf2"},
    {"\x1b[13~", "kf3"}, {"\x1b[14~", "kf4"}, {"\x1b[15~", "kf5"},  {"\x1b[17~", "kf6"},    {"\x1b[18~", "kf7"},
    {"\x1b[19~", "kf8"}, {"\x1b[20~", "kf9"}, {"\x1b[21~", "kf10"}, {"\x1b[1;5D", "kLFT5"}, {"\x1b[1;5C", "kRIT5"},
};
// The keypad in application mode (xterm, and tmux and GNU screen, whose descriptions lack kent).
constexpr std::pair<const char*, const char*> KeypadForms[] = {
    {"\x1bOk", "kpADD"}, {"\x1bOm", "kpSUB"}, {"\x1bOj", "kpMUL"}, {"\x1bOo", "kpDIV"},
    {"\x1bOn", "kpDOT"}, {"\x1bOl", "kpCMA"}, {"\x1bOp", "kpZRO"}, {"\x1bOM", "kent"},
};

class TerminalBackend : public ScreenBackend {
public:
    TerminalBackend();
    ~TerminalBackend() override;

    int PollKey() override;
    int WaitKey() override;
    std::vector<int> TakePaste() override;
    void SetMessageWaiting(bool waiting) override { messageWaiting_ = waiting; }
    void Beep() override;
    void Refresh() override { Render(); }
    int ColorCount() const override { return colorCount_; }
    void SetMouse(bool on) override;
    void GiveBack();

private:
    // How an attribute byte looks on this terminal.
    struct CellLook {
        bool bold = false;
        bool blink = false;
        bool reverse = false;
        bool underline = false;
        bool blank = false;  // a monochrome display cannot show this cell's text
        short fg = -1;       // terminal colours; -1: the terminal's own
        short bg = -1;
        bool SameAs(const CellLook& other) const {
            return bold == other.bold && blink == other.blink && reverse == other.reverse &&
                   underline == other.underline && fg == other.fg && bg == other.bg;
        }
        bool Plain() const { return !bold && !blink && !reverse && !underline && fg < 0 && bg < 0; }
    };

    void SetUpColors();
    void SetUpCharacters();
    void SetUpKeys();
    void AppendText(std::string& out, std::u32string_view text) const;
    std::u32string ForTerminal(std::u32string_view text) const;
    void EndAlternateCharacters();
    void TakeOver();
    std::string LeaveBytes(bool placeCursor) const;
    // Asked for every cell of a frame: the known case stays inline.
    const CellLook& LookOf(std::uint8_t attribute) {
        if (lookKnown_[attribute]) [[likely]]
            return looks_[attribute];
        return MakeLook(attribute);
    }
    const CellLook& MakeLook(std::uint8_t attribute);
    void AppendColor(std::string& out, bool background, short color);
    void Render();
    void DrawFrame();
    void DrawCells();
    void MoveTo(int row, int col);
    void MakeLookStrings(int attribute);
    void UseLook(int attribute);
    void PutGlyph(std::uint8_t character, std::uint8_t attribute);
    void PutCell(int row, int col, std::uint8_t character, std::uint8_t attribute);
    void PutLastCell(std::uint8_t character, std::uint8_t attribute);
    std::pair<std::uint8_t, std::uint8_t> TerminalCell(int row, int col) const;
    void ShowTooSmallNotice();
    void SetCursor(bool visible);
    bool SizeChanged();
    bool DayChanged();
    void SleepUntilInput();
    void DiscardTypedAhead(int most) override;
    bool ReadInput(int timeoutMs);
    TerminalInput Read(int timeoutMs);
    int NextKey(int timeoutMs);

    int rows_ = Rows;  // the terminal's size
    int cols_ = Cols;
    int colorCount_ = 0;
    bool colorMode_ = false;
    bool brightColors_ = false;
    int pairsLeft_ = 0;  // colour pairs the terminal can still show at once
    std::array<bool, 16 * 8> pairUsed_{};
    std::array<CellLook, 256> looks_{};
    std::array<bool, 256> lookKnown_{};
    struct GlyphBytes {
        char bytes[4];
        unsigned char length = 0;
        bool alternate = false;  // a letter of the alternate character set
    };
    std::array<GlyphBytes, 256> glyphs_{};
    // The terminal's character set: UTF-8, or the locale's own with the alternate character
    // set for the frames.
    bool utf8_ = true;
    locale_t locale_ = static_cast<locale_t>(0);
    std::string alternateOn_;
    std::string alternateOff_;
    bool alternateShown_ = false;  // the terminal is in its alternate character set

    std::array<std::uint16_t, Rows * Cols> shown_{};
    bool shownValid_ = false;  // false: everything is drawn again
    bool tooSmall_ = false;
    std::u32string noticeShown_;  // the notice as it stands on the terminal
    // Where the 80 x 25 cells stand in a larger terminal (centred), and the background of
    // what lies around them: the frame's, from the top left cell.
    int rowOffset_ = 0;
    int colOffset_ = 0;
    int surroundBackground_ = -1;
    bool cursorVisible_ = false;

    bool lastCellScrolls_ = false;  // writing the bottom right cell scrolls the screen
    bool plainCup_ = false;         // the cursor address is the usual CSI row;col H
    bool moveInLooks_ = false;      // the cursor may move while attributes are on
    std::string mouseOn_;
    std::string mouseOff_;
    // What goes to the terminal with the next frame, in one write. The characters of the
    // cells collect in glyphRun_ first and join it at the next other write (Out()): one
    // append per run instead of one per cell.
    std::string out_;
    std::array<char, 1024> glyphRun_;
    std::size_t glyphRunLength_ = 0;
    std::string& Out() {
        if (glyphRunLength_ > 0) {
            out_.append(glyphRun_.data(), glyphRunLength_);
            glyphRunLength_ = 0;
        }
        return out_;
    }
    int atRow_ = -1;  // where the terminal's cursor stands; -1: not known
    int atCol_ = -1;
    // The cursor waits beyond the last column: atRow_ and atCol_, the start of the next row,
    // hold only for the next character, which the automatic margin puts there.
    bool wrapPending_ = false;
    bool wrapsInLooks_ = false;  // the automatic margin may take a character to the next row
    int look_ = -1;  // the attribute in force on the terminal; -1: normal
    // Per attribute: the bytes that turn it on from normal and back.
    std::array<std::string, 256> lookOn_;
    std::array<std::string, 256> lookOff_;
    std::array<bool, 256> lookStrings_{};
    // Where the terminal's looks are SGR sequences: per attribute their parameters joined
    // ("1;33;44", empty where they are not) and its colours' own; sgr0 as such a sequence.
    std::array<std::string, 256> lookSgr_;
    std::array<std::array<std::string, 2>, 256> lookColors_;
    std::string sgrReset_;
    std::array<std::array<std::string, 16>, 2> colorStrings_;  // foreground, background

    // The key sequences are bound before the first read, not at start: the first frame
    // comes sooner, and keys typed meanwhile wait in the terminal's input.
    bool keysSetUp_ = false;
    InputBytes input_;
    int escapeDelayMs_ = EscapeDelayMs;
    struct termios programModes_ {};
    bool resized_ = false;
    int pendingKey_ = Nothing;  // a key SleepUntilInput found already read
    TerminalInput carry_;
    std::vector<int> paste_;
    bool pasteWaiting_ = false;  // a paste came that WaitKey has not announced yet
    bool messageWaiting_ = false;
    CivilDate shownDay_ = Today();

    struct sigaction oldActions_[ExitSignals.size() + CrashSignals.size() + 1];
    struct sigaction oldResizeAction_ {};
};

TerminalBackend* current = nullptr;

TerminalBackend::TerminalBackend() {
    SetUpCharacters();
    if (std::array<char32_t, 128> characters{}; !utf8_ && ByteCharactersOf(locale_, characters))
        input_.SetByteCharacters(characters);
    escapeDelayMs_ = EscapeDelayFromEnvironment();
    struct winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        rows_ = size.ws_row;
        cols_ = size.ws_col;
    }
    SetUpColors();
    if (std::string reset, parameters; Present(exit_attribute_mode) != nullptr) {
        Append(reset, exit_attribute_mode);
        if (SgrParameters(reset, parameters) && (parameters.empty() || parameters == "0"))
            sgrReset_ = "\x1b[" + parameters + "m";
    }
    lastCellScrolls_ = auto_right_margin && !eat_newline_glitch;
    const char* cup = Present(cursor_address);
    plainCup_ = cup != nullptr && std::strcmp(cup, "\x1b[%i%p1%d;%p2%dH") == 0;
    moveInLooks_ = move_standout_mode;
    wrapsInLooks_ = auto_right_margin && moveInLooks_;
    if (Present(key_mouse) != nullptr) {
        // The description's own mouse mode (SGR reports, where kmous says so), else xterm's.
        const char* mode = Present(tigetstr("XM"));
        if (mode != nullptr) {
            AppendWith(mouseOn_, mode, 1);
            AppendWith(mouseOff_, mode, 0);
        } else {
            mouseOn_ = MouseModeOn;
            mouseOff_ = MouseModeOff;
        }
    }

    // No echo, keys one at a time, no XON/XOFF (Ctrl+S must not freeze the screen), CR and LF
    // apart; Ctrl+C is a key (it asks the end question), Ctrl+Z suspends, Ctrl+\ quits.
    programModes_ = shellModes;
    programModes_.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON | IXOFF);
    programModes_.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    programModes_.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    programModes_.c_lflag |= ISIG | NOFLSH;
    programModes_.c_cc[VMIN] = 1;
    programModes_.c_cc[VTIME] = 0;
    programModes_.c_cc[VINTR] = _POSIX_VDISABLE;

    const std::string restore = LeaveBytes(false);
    restoreLength = std::min(restore.size(), sizeof restoreBytes);
    std::memcpy(restoreBytes, restore.data(), restoreLength);
    TakeOver();

    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    std::size_t n = 0;
    action.sa_handler = OnExitSignal;
    for (int sig : ExitSignals) sigaction(sig, &action, &oldActions_[n++]);
    action.sa_handler = OnCrashSignal;
    action.sa_flags = SA_RESETHAND;
    for (int sig : CrashSignals) sigaction(sig, &action, &oldActions_[n++]);
    // A shell without job control has the signal ignored; it stays so.
    sigaction(SIGTSTP, nullptr, &oldActions_[n]);
    if (oldActions_[n].sa_handler != SIG_IGN) {
        action.sa_handler = OnSuspend;
        action.sa_flags = 0;
        sigaction(SIGTSTP, &action, nullptr);
    }
    previousTerminate = std::set_terminate(OnTerminate);
    // The wait for a key learns of a resize through the pipe and then asks the terminal's size.
    if (resizePipe[0] < 0 && pipe2(resizePipe, O_CLOEXEC | O_NONBLOCK) != 0) resizePipe[0] = resizePipe[1] = -1;
    if (resizePipe[0] >= 0) {
        action.sa_handler = OnResize;
        action.sa_flags = SA_RESTART;
        sigaction(SIGWINCH, &action, &oldResizeAction_);
    }
}

TerminalBackend::~TerminalBackend() {
    GiveBack();
    std::size_t n = 0;
    for (int sig : ExitSignals) sigaction(sig, &oldActions_[n++], nullptr);
    for (int sig : CrashSignals) sigaction(sig, &oldActions_[n++], nullptr);
    sigaction(SIGTSTP, &oldActions_[n], nullptr);
    if (resizePipe[0] >= 0) sigaction(SIGWINCH, &oldResizeAction_, nullptr);
    std::set_terminate(previousTerminate);
    if (cur_term != nullptr) del_curterm(cur_term);
    if (locale_ != static_cast<locale_t>(0)) freelocale(locale_);
    current = nullptr;
}

// The program's modes, and the terminal's own set-up (alternate screen, keypad mode, hidden
// cursor, paste and mouse modes) at the front of the next frame, which is drawn in full.
void TerminalBackend::TakeOver() {
    // Modes made from unknown ones could be anything (a zero speed hangs up the line).
    if (shellModesKnown) tcsetattr(STDIN_FILENO, TCSADRAIN, &programModes_);
    std::string start;
    Append(start, ena_acs);
    Append(start, enter_ca_mode);
    AppendWith(start, change_scroll_region, 0, rows_ - 1);
    Append(start, exit_attribute_mode);
    if (!alternateOff_.empty()) start += alternateOff_;
    alternateShown_ = false;
    Append(start, exit_insert_mode);
    if (auto_right_margin && Present(exit_am_mode) != nullptr) Append(start, enter_am_mode);
    Append(start, keypad_xmit);
    if (has_meta_key) Append(start, meta_on);
    Append(start, cursor_invisible);
    cursorVisible_ = false;
    start += PasteModeOn;
    if (colorMode_) Append(start, orig_pair);
    if (MouseOn()) start += mouseOn_;
    Out().insert(0, start);
    shownValid_ = false;
    noticeShown_.clear();
    atRow_ = atCol_ = -1;
    look_ = -1;
    terminalTaken = 1;
}

// What gives the terminal back: normal look, the modes off, the cursor shown (at the bottom
// left, where the shell goes on, when asked; a signal leaves it where the shell had it, for
// the report that may follow), the normal screen.
std::string TerminalBackend::LeaveBytes(bool placeCursor) const {
    std::string bytes;
    Append(bytes, exit_attribute_mode);
    bytes += alternateOff_;
    bytes += PasteModeOff;
    if (colorMode_) Append(bytes, orig_pair);
    // A terminal that reports the mouse must stop, or the shell receives the clicks as text.
    bytes += mouseOff_;
    if (placeCursor) AppendWith(bytes, cursor_address, rows_ - 1, 0);
    Append(bytes, cursor_normal);
    Append(bytes, exit_ca_mode);
    if (placeCursor) bytes += '\r';  // at the start of the shell's line, as the shell expects
    Append(bytes, keypad_local);
    return bytes;
}

void TerminalBackend::GiveBack() {
    if (!terminalTaken) return;
    terminalTaken = 0;
    Out() += LeaveBytes(true);
    WriteToTerminal(out_);
    out_.clear();
    if (shellModesKnown) tcsetattr(STDIN_FILENO, TCSADRAIN, &shellModes);
}

// The terminal's bell, or its flash where it has none.
void TerminalBackend::Beep() {
    std::string bytes;
    Append(bytes, Present(bell) != nullptr ? bell : flash_screen);
    WriteToTerminal(bytes);
}

void TerminalBackend::SetMouse(bool on) {
    if (on != MouseOn() && terminalTaken) Out() += on ? mouseOn_ : mouseOff_;
    ScreenBackend::SetMouse(on);
}

// Each CP437 character's bytes: UTF-8 in a UTF-8 locale; elsewhere the locale's own
// character where it has one, a line of the alternate character set for the frames, else a
// plain substitute.
void TerminalBackend::SetUpCharacters() {
    locale_ = CharacterLocale();
    const char* codeset = locale_ != static_cast<locale_t>(0) ? nl_langinfo_l(CODESET, locale_) : nullptr;
    utf8_ = codeset != nullptr ? std::strcmp(codeset, "UTF-8") == 0 : LocaleNameSaysUtf8();
    std::array<char, 128> alternate{};  // VT100 letter -> the terminal's character for it
    const char* pairs = Present(acs_chars);
    if (!utf8_ && pairs != nullptr && Present(enter_alt_charset_mode) != nullptr &&
        Present(exit_alt_charset_mode) != nullptr) {
        for (const char* p = pairs; p[0] != '\0' && p[1] != '\0'; p += 2)
            if (static_cast<unsigned char>(p[0]) < alternate.size()) alternate[static_cast<unsigned char>(p[0])] = p[1];
        Append(alternateOn_, enter_alt_charset_mode);
        Append(alternateOff_, exit_alt_charset_mode);
    }
    for (int i = 0; i < 256; ++i) {
        GlyphBytes& glyph = glyphs_[i];
        const char32_t ch = Cp437ToUnicode[i];
        if (utf8_ || (ch >= 0x20 && ch < 0x7F)) {
            glyph.length = static_cast<unsigned char>(EncodeUtf8(ch, glyph.bytes));
        } else if (const std::size_t n = EncodeInLocale(locale_, ch, glyph.bytes, sizeof glyph.bytes); n > 0) {
            glyph.length = static_cast<unsigned char>(n);
        } else if (const char letter = AcsLetterOf(ch); letter != 0 && alternate[static_cast<unsigned char>(letter)]) {
            glyph.bytes[0] = alternate[static_cast<unsigned char>(letter)];
            glyph.length = 1;
            glyph.alternate = true;
        } else {
            glyph.bytes[0] = PlainSubstitute(ch);
            glyph.length = 1;
        }
    }
}

// Running text in the terminal's character set.
void TerminalBackend::AppendText(std::string& out, std::u32string_view text) const {
    char bytes[8];
    for (char32_t ch : text) {
        if (utf8_ || ch < 0x80) {
            out.append(bytes, EncodeUtf8(ch, bytes));
        } else if (const std::size_t n = EncodeInLocale(locale_, ch, bytes, sizeof bytes); n > 0) {
            out.append(bytes, n);
        } else {
            out += PlainSubstitute(ch);
        }
    }
}

// A running text with the letters the terminal cannot show spelled out.
std::u32string TerminalBackend::ForTerminal(std::u32string_view text) const {
    if (utf8_) return std::u32string(text);
    std::u32string spelled;
    char bytes[8];
    for (char32_t ch : text) {
        const std::u32string_view other = Spelled(ch);
        if (ch < 0x80 || other.empty() || EncodeInLocale(locale_, ch, bytes, sizeof bytes) > 0) spelled += ch;
        else spelled += other;
    }
    return spelled;
}

void TerminalBackend::SetUpColors() {
    const bool ansi = Present(set_a_foreground) != nullptr && Present(set_a_background) != nullptr;
    const bool legacy = Present(set_foreground) != nullptr && Present(set_background) != nullptr;
    if (max_colors <= 0 || max_pairs <= 0 || (!ansi && !legacy)) return;
    colorCount_ = max_colors;
    colorMode_ = max_colors >= 8 && max_pairs >= 2;
    // A direct-colour terminal (RGB, millions of colours) takes setaf's number above 7 as an
    // RGB value, which would make every bright colour black: bold shows them there.
    const bool direct = tigetflag(const_cast<char*>("RGB")) > 0 || max_colors > 256;
    brightColors_ = max_colors >= 16 && max_pairs > 16 * 8 && !direct;
    pairsLeft_ = max_pairs - 1;  // pair 0 is the terminal's own colours
}

void TerminalBackend::SetUpKeys() {
    keysSetUp_ = true;
    // Every key of the description, so that none of them falls apart into characters.
    for (int i = 0; i < STRCOUNT; ++i) {
        const char* name = strnames[i];
        const char* sequence = Present(CUR Strings[i]);
        if (name[0] != 'k' || sequence == nullptr || sequence == Present(key_mouse)) continue;
        input_.Bind(sequence, TerminalInput::Function, name);
    }
    for (const char* name : {"kLFT5", "kRIT5", "kpADD", "kpSUB", "kpMUL", "kpDIV", "kpDOT", "kpCMA", "kpZRO"}) {
        const char* sequence = Present(tigetstr(name));
        if (sequence != nullptr) input_.Bind(sequence, TerminalInput::Function, name);
    }
    for (const auto& [sequence, name] : OtherForms) input_.Bind(sequence, TerminalInput::Function, name);
    for (const auto& [sequence, name] : KeypadForms) input_.Bind(sequence, TerminalInput::Function, name);
    input_.Bind(PasteStart, TerminalInput::PasteStart);
    input_.Bind(PasteEnd, TerminalInput::PasteEnd);
    if (!mouseOn_.empty()) {
        input_.Bind("\x1b[<", TerminalInput::Mouse, "sgr");
        input_.Bind("\x1b[M", TerminalInput::Mouse, "x10");
    }
}

// A colour through setaf/setab, or through the older setf/setb, which count in PC order;
// each made once (the description's strings are small programs to interpret).
void TerminalBackend::AppendColor(std::string& out, bool background, short color) {
    std::string& made = colorStrings_[background ? 1 : 0][color & 15];
    if (made.empty()) {
        const char* ansi = background ? set_a_background : set_a_foreground;
        if (Present(ansi) != nullptr) {
            AppendWith(made, ansi, static_cast<int>(color));
        } else {
            const int base = color & 7;
            const int pc = static_cast<int>(std::find(AnsiColor.begin(), AnsiColor.end(), base) - AnsiColor.begin());
            AppendWith(made, background ? set_background : set_foreground, (color & 8) | pc);
        }
    }
    out += made;
}

const TerminalBackend::CellLook& TerminalBackend::MakeLook(std::uint8_t attribute) {
    CellLook& look = looks_[attribute];
    lookKnown_[attribute] = true;
    const int fg = attribute & 0x0F;
    const int bg = (attribute >> 4) & 0x07;
    look.blink = (attribute & 0x80) != 0;
    if (colorMode_) {
        short terminalFg = AnsiColor[fg & 7];
        if (fg & 8) {
            if (brightColors_) terminalFg = static_cast<short>(terminalFg + 8);
            else look.bold = true;
        }
        // Beyond the pairs the terminal has, cells keep its own colours.
        bool& used = pairUsed_[terminalFg * 8 + bg];
        if (!used && pairsLeft_ > 0) {
            used = true;
            --pairsLeft_;
        }
        if (used) {
            look.fg = terminalFg;
            look.bg = AnsiColor[bg];
        }
        return look;
    }
    // Monochrome adapter: 1 underlined, bright bold, 0 on 7 inverse, 0 on 0 shows nothing.
    if (fg & 8) look.bold = true;
    if ((fg & 7) == 0 && bg == 7) look.reverse = true;
    else if ((fg & 7) == 1 && bg == 7)  // today's mark on a highlighted day
        look.underline = look.reverse = true;
    else if ((fg & 7) == 0 && bg == 0) look.blank = true;
    else if ((fg & 7) == 1) look.underline = true;
    return look;
}

// A text broken into lines of at most `width` characters, at blanks where there is one;
// never inside a size such as "80 × 25".
std::vector<std::u32string> WrapText(std::u32string_view text, int width) {
    std::vector<std::u32string> wrapped;
    const auto cols = static_cast<std::size_t>(std::max(width, 1));
    const auto breakable = [&](std::size_t i) {
        return text[i] == U' ' && (i == 0 || text[i - 1] != U'×') && (i + 1 >= text.size() || text[i + 1] != U'×');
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
        while (start < text.size() && text[start] == U' ') ++start;
    }
    return wrapped;
}

std::u32string Digits(int value) {
    char text[16];
    const char* begin = text;
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::u32string(begin, end);
}

// The notice in place of the screen, in the terminal's own colours; sent only when it
// differs from what stands there.
void TerminalBackend::ShowTooSmallNotice() {
    const std::string text = Fill(TrUtf8("Bitte das Terminal auf mindestens 80 × 25 Zeichen vergrößern. Es hat jetzt "
                                         "%1 × %2 Zeichen. F10 oder ESC beendet ZELO."),
                                  {std::to_string(cols_), std::to_string(rows_)});
    std::u32string notice;
    for (std::size_t i = 0; i < text.size();) notice += DecodeUtf8(text, i);
    std::vector<std::u32string> wrapped = WrapText(ForTerminal(notice), cols_);
    if (messageWaiting_) {
        // The message box's text line: the program waits for its answer.
        std::u32string message;
        for (int col = 2; col <= Cols - 2; ++col) message += Cp437ToUnicode[Video().CharAt(24, col)];
        const auto first = message.find_first_not_of(U' ');
        message =
            first == std::u32string::npos ? U"" : message.substr(first, message.find_last_not_of(U' ') - first + 1);
        std::vector<std::u32string> messageLines = WrapText(ForTerminal(message), cols_);
        // The question matters more than the notice when both do not fit.
        const std::size_t room = static_cast<std::size_t>(std::max(rows_, 0));
        const std::size_t keep = room > messageLines.size() + 1 ? room - messageLines.size() - 1 : 0;
        if (wrapped.size() > keep) wrapped.resize(keep);
        if (!wrapped.empty()) wrapped.emplace_back();
        wrapped.insert(wrapped.end(), messageLines.begin(), messageLines.end());
    }
    if (static_cast<int>(wrapped.size()) > rows_) wrapped.resize(static_cast<std::size_t>(rows_));
    // A line that fills the last row would scroll the screen on some terminals.
    if (lastCellScrolls_ && static_cast<int>(wrapped.size()) == rows_ &&
        static_cast<int>(wrapped.back().size()) >= cols_)
        wrapped.back().resize(static_cast<std::size_t>(std::max(cols_ - 1, 0)));
    std::u32string all;
    for (const auto& line : wrapped) all += line + U'\n';
    all += Digits(rows_) + U'×' + Digits(cols_);
    SetCursor(false);
    if (all == noticeShown_) return;
    noticeShown_ = all;
    UseLook(-1);
    // Without a clear, every row is written to its end.
    const bool cleared = Present(clear_screen) != nullptr;
    Append(Out(), clear_screen);
    if (!cleared) wrapped.resize(static_cast<std::size_t>(rows_));
    for (std::size_t row = 0; row < wrapped.size(); ++row) {
        std::u32string& line = wrapped[row];
        if (!cleared) {
            const bool last = static_cast<int>(row) == rows_ - 1 && lastCellScrolls_;
            line.resize(static_cast<std::size_t>(std::max(cols_ - (last ? 1 : 0), 0)), U' ');
        }
        atRow_ = atCol_ = -1;
        MoveTo(static_cast<int>(row), 0);
        AppendText(Out(), line);
    }
    atRow_ = atCol_ = -1;
}

void TerminalBackend::SetCursor(bool visible) {
    if (visible == cursorVisible_) return;
    const char* change = Present(visible ? cursor_normal : cursor_invisible);
    if (change == nullptr) return;
    Append(Out(), change);
    cursorVisible_ = visible;
}

// The frame, with what else waits for the terminal, in one write.
void TerminalBackend::Render() {
    DrawFrame();
    if (!Out().empty()) WriteToTerminal(out_);
    out_.clear();
}

void TerminalBackend::DrawFrame() {
    if (resumed) {
        // The suspend gave the terminal back: take it again as after RestoreTerminal.
        resumed = 0;
        terminalTaken = 0;
    }
    SizeChanged();  // before a take-over, whose scroll region is the terminal's size
    if (!terminalTaken) TakeOver();
    if (resized_) {
        resized_ = false;
        shownValid_ = false;  // the terminal may have rearranged what it showed
        noticeShown_.clear();
    }
    if (rows_ < Rows || cols_ < Cols) {
        tooSmall_ = true;
        shownValid_ = false;
        ShowTooSmallNotice();
        return;
    }
    const int rowOffset = (rows_ - Rows) / 2;
    const int colOffset = (cols_ - Cols) / 2;
    const int background = (Video().AttrAt(1, 1) >> 4) & 0x07;
    if (rowOffset != rowOffset_ || colOffset != colOffset_ || background != surroundBackground_) {
        rowOffset_ = rowOffset;
        colOffset_ = colOffset;
        surroundBackground_ = background;
        shownValid_ = false;
    }
    DrawCells();
}

// The terminal's cursor to a row and column of the terminal.
void TerminalBackend::MoveTo(int row, int col) {
    if (atRow_ == row && atCol_ == col && !wrapPending_) return;
    wrapPending_ = false;
    if (!moveInLooks_) UseLook(-1);
    if (plainCup_) {
        char text[32] = "\x1b[";
        char* end = std::to_chars(text + 2, text + 14, row + 1).ptr;
        *end++ = ';';
        end = std::to_chars(end, end + 12, col + 1).ptr;
        *end++ = 'H';
        Out().append(text, end);
    } else {
        AppendWith(Out(), cursor_address, row, col);
    }
    atRow_ = row;
    atCol_ = col;
}

// A look's strings, made once: its attributes (through sgr where the terminal has it), then
// its colours; back to normal through sgr0. Where all of them are SGR sequences, also their
// parameters, which the look changes send together as one sequence.
void TerminalBackend::MakeLookStrings(int attribute) {
    const CellLook& look = LookOf(static_cast<std::uint8_t>(attribute));
    std::string& on = lookOn_[attribute];
    std::string joined;
    bool joins = true;
    if (look.bold || look.blink || look.reverse || look.underline) {
        if (Present(set_attributes) != nullptr) {
            AppendWith(on, set_attributes, 0, look.underline ? 1 : 0, look.reverse ? 1 : 0, look.blink ? 1 : 0, 0,
                       look.bold ? 1 : 0, 0, 0, 0);
            joins = JoinSgr(joined, on);
        } else {
            const auto add = [&](bool wanted, const char* capability) {
                if (!wanted) return;
                std::string one;
                Append(one, capability);
                joins = joins && JoinSgr(joined, one);
                on += one;
            };
            add(look.blink, enter_blink_mode);
            add(look.bold, enter_bold_mode);
            add(look.reverse, enter_reverse_mode);
            add(look.underline, enter_underline_mode);
        }
    }
    if (look.fg >= 0) {
        std::array<std::string, 2>& colors = lookColors_[attribute];
        for (int background = 0; background < 2; ++background) {
            std::string one;
            AppendColor(one, background == 1, background == 1 ? look.bg : look.fg);
            joins = joins && !one.empty() && SgrParameters(one, colors[background]);
            on += one;
        }
        if (joins) joined += (joined.empty() ? "" : ";") + colors[0] + ';' + colors[1];
    }
    if (!look.Plain()) {
        if (Present(exit_attribute_mode) != nullptr) Append(lookOff_[attribute], exit_attribute_mode);
        else if (look.fg >= 0) Append(lookOff_[attribute], orig_pair);
    }
    if (joins && !sgrReset_.empty() && !joined.empty()) lookSgr_[attribute] = std::move(joined);
    lookStrings_[attribute] = true;
}

// Puts the terminal into the look of an attribute byte (-1: normal), with one SGR sequence
// where the terminal's strings allow it: the look's parameters after a reset, only the
// colours that change between looks of the same attributes, or the reset alone.
void TerminalBackend::UseLook(int attribute) {
    if (attribute == look_) return;
    if (attribute >= 0 && !lookStrings_[attribute]) MakeLookStrings(attribute);
    if (attribute >= 0 && look_ >= 0) {
        const CellLook& from = LookOf(static_cast<std::uint8_t>(look_));
        const CellLook& to = LookOf(static_cast<std::uint8_t>(attribute));
        if (from.SameAs(to)) {
            look_ = attribute;
            return;
        }
    }
    EndAlternateCharacters();  // the attribute strings may or may not end it
    std::string& out = Out();
    const bool fromNormal = look_ < 0 || lookOff_[look_].empty();
    const bool toNormal = attribute < 0 || lookOn_[attribute].empty();
    const std::string* toSgr = attribute >= 0 && !lookSgr_[attribute].empty() ? &lookSgr_[attribute] : nullptr;
    if (fromNormal && toSgr != nullptr) {
        out += "\x1b[";
        out += *toSgr;
        out += 'm';
    } else if (fromNormal) {
        if (attribute >= 0) out += lookOn_[attribute];
    } else if (!lookSgr_[look_].empty() && toNormal) {
        out += sgrReset_;
    } else if (!lookSgr_[look_].empty() && toSgr != nullptr) {
        const CellLook& from = LookOf(static_cast<std::uint8_t>(look_));
        const CellLook& to = LookOf(static_cast<std::uint8_t>(attribute));
        out += "\x1b[";
        if (from.fg >= 0 && to.fg >= 0 && from.bold == to.bold && from.blink == to.blink &&
            from.reverse == to.reverse && from.underline == to.underline) {
            // The attributes stay: only the colours that differ.
            const std::array<std::string, 2>& was = lookColors_[look_];
            const std::array<std::string, 2>& now = lookColors_[attribute];
            if (was[0] != now[0]) out += now[0];
            if (was[0] != now[0] && was[1] != now[1]) out += ';';
            if (was[1] != now[1]) out += now[1];
        } else {
            out += "0;";
            out += *toSgr;
        }
        out += 'm';
    } else {
        out += lookOff_[look_];
        if (attribute >= 0) out += lookOn_[attribute];
    }
    look_ = attribute;
}

void TerminalBackend::EndAlternateCharacters() {
    if (!alternateShown_) return;
    Out() += alternateOff_;
    alternateShown_ = false;
}

void TerminalBackend::PutGlyph(std::uint8_t character, std::uint8_t attribute) {
    if (attribute != look_) UseLook(attribute);
    const GlyphBytes& glyph = glyphs_[LookOf(attribute).blank ? ' ' : character];
    if (glyph.alternate != alternateShown_) [[unlikely]] {
        Out() += glyph.alternate ? alternateOn_ : alternateOff_;
        alternateShown_ = glyph.alternate;
    }
    if (glyphRunLength_ + sizeof glyph.bytes > glyphRun_.size()) Out();
    std::memcpy(glyphRun_.data() + glyphRunLength_, glyph.bytes, sizeof glyph.bytes);
    glyphRunLength_ += glyph.length;
}

// One cell at a row and column of the terminal.
void TerminalBackend::PutCell(int row, int col, std::uint8_t character, std::uint8_t attribute) {
    if (lastCellScrolls_ && row == rows_ - 1 && col == cols_ - 1) [[unlikely]] {
        PutLastCell(character, attribute);
        return;
    }
    if (row != atRow_ || col != atCol_) MoveTo(row, col);
    PutGlyph(character, attribute);
    wrapPending_ = false;
    // After the last column the cursor waits to wrap (or stays): only the next character's
    // place is known, where the margin takes it to the next row.
    if (col + 1 >= cols_) {
        wrapPending_ = wrapsInLooks_ && row + 1 < rows_;
        atRow_ = wrapPending_ ? row + 1 : -1;
        atCol_ = wrapPending_ ? 0 : -1;
    } else {
        ++atCol_;
    }
}

// What stands at a row and column of the terminal: a cell of the screen, or a blank of the
// surroundings.
std::pair<std::uint8_t, std::uint8_t> TerminalBackend::TerminalCell(int row, int col) const {
    const int screenRow = row - rowOffset_;
    const int screenCol = col - colOffset_;
    if (screenRow >= 0 && screenRow < Rows && screenCol >= 0 && screenCol < Cols) {
        const std::uint8_t* bytes = Video().Bytes() + 2 * (screenRow * Cols + screenCol);
        return {bytes[0], bytes[1]};
    }
    return {' ', static_cast<std::uint8_t>(surroundBackground_ << 4)};
}

// The bottom right cell of a terminal that scrolls when it is written: with the automatic
// margin off, or written one cell to the left and pushed into place by inserting its left
// neighbour; a terminal that can do neither leaves it out.
void TerminalBackend::PutLastCell(std::uint8_t character, std::uint8_t attribute) {
    const int row = rows_ - 1;
    const int col = cols_ - 1;
    if (Present(exit_am_mode) != nullptr && Present(enter_am_mode) != nullptr) {
        MoveTo(row, col);
        Append(Out(), exit_am_mode);
        PutGlyph(character, attribute);
        Append(Out(), enter_am_mode);
    } else if (col > 0 && (Present(insert_character) != nullptr || Present(parm_ich) != nullptr ||
                           (Present(enter_insert_mode) != nullptr && Present(exit_insert_mode) != nullptr))) {
        MoveTo(row, col - 1);
        PutGlyph(character, attribute);
        atCol_ = col;
        MoveTo(row, col - 1);
        const auto [leftCharacter, leftAttribute] = TerminalCell(row, col - 1);
        UseLook(leftAttribute);
        if (Present(insert_character) != nullptr) {
            Append(Out(), insert_character);
            PutGlyph(leftCharacter, leftAttribute);
        } else if (Present(parm_ich) != nullptr) {
            AppendWith(Out(), parm_ich, 1);
            PutGlyph(leftCharacter, leftAttribute);
        } else {
            Append(Out(), enter_insert_mode);
            PutGlyph(leftCharacter, leftAttribute);
            Append(Out(), exit_insert_mode);
        }
    }
    atRow_ = atCol_ = -1;
}

// The changed cells: absolute moves, cached attribute strings, the characters. A frame
// drawn in full starts from a cleared terminal and paints what lies around the screen.
void TerminalBackend::DrawCells() {
    Out().reserve(out_.size() + 16384);
    const bool full = tooSmall_ || !shownValid_;
    tooSmall_ = false;
    noticeShown_.clear();
    atRow_ = atCol_ = -1;
    // A terminal that erases in the colours in force clears to the black blanks that line the
    // screen's right edge, so a full frame need not send them.
    const CellLook& black = LookOf(0);
    const char* clear = Present(clear_screen);
    const bool clearsBlack = full && back_color_erase && clear != nullptr && std::strchr(clear, 'm') == nullptr &&
                             black.fg == 0 && black.bg == 0 && !black.bold && !black.blink && !black.reverse &&
                             !black.underline;
    constexpr std::uint16_t BlackBlank = ' ';
    if (full) {
        UseLook(clearsBlack ? 0 : -1);
        Append(Out(), clear_screen);
        if (rows_ != Rows || cols_ != Cols) {
            const auto blank = static_cast<std::uint8_t>(surroundBackground_ << 4);
            for (int row = 0; row < rows_; ++row) {
                const bool beside = row >= rowOffset_ && row < rowOffset_ + Rows;
                for (int col = 0; col < cols_; ++col)
                    if ((!beside || col < colOffset_ || col >= colOffset_ + Cols) && !(clearsBlack && blank == 0))
                        PutCell(row, col, ' ', blank);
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
            if (clearsBlack && cell == BlackBlank) continue;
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
    EndAlternateCharacters();
    if (wrapPending_) atRow_ = atCol_ = -1;
    wrapPending_ = false;
    shownValid_ = true;
    const VideoMemory& video = Video();
    const bool visible = video.cursorVisible && VideoMemory::Inside(video.CursorRow(), video.CursorCol());
    if (visible) MoveTo(rowOffset_ + video.CursorRow() - 1, colOffset_ + video.CursorCol() - 1);
    // A terminal that cannot hide its cursor shows it in the frame's top left corner rather
    // than wherever the last cell was written.
    else if (Present(cursor_invisible) == nullptr) MoveTo(rowOffset_, colOffset_);
    SetCursor(visible);
}

// What arrives within the timeout, added to the bytes not yet taken apart.
bool TerminalBackend::ReadInput(int timeoutMs) {
    struct pollfd fd {
        STDIN_FILENO, POLLIN, 0
    };
    int ready = 0;
    do {
        ready = poll(&fd, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR && timeoutMs == 0);
    if (ready <= 0 || !(fd.revents & POLLIN)) return false;
    char bytes[4096];
    const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
    if (n <= 0) return false;
    input_.Add(bytes, static_cast<std::size_t>(n));
    return true;
}

TerminalInput TerminalBackend::Read(int timeoutMs) {
    if (!keysSetUp_) SetUpKeys();
    for (;;) {
        if (input_.Empty() && !ReadInput(timeoutMs)) return {};
        const TerminalInput in = input_.Next([this] {
            return ReadInput(input_.Waiting() > 1 ? std::max(escapeDelayMs_, SequenceRestDelayMs) : escapeDelayMs_);
        });
        if (in.kind != TerminalInput::Mouse) return in;
        // Presses of the left button on the screen are clicks; other reports are dropped.
        if (!MouseOn() || in.row < 0) continue;
        const int row = in.row - rowOffset_ + 1;
        const int col = in.col - colOffset_ + 1;
        if (tooSmall_ || !VideoMemory::Inside(row, col)) continue;  // beside the screen
        lastClick_ = {row, col};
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
    return DecodeKey(
        first, [this] { return Read(0); }, carry_);
}

void TerminalBackend::DiscardTypedAhead(int most) {
    // The usual case, nothing typed ahead, costs one look at the keyboard.
    struct pollfd fd {
        STDIN_FILENO, POLLIN, 0
    };
    if (carry_.kind == TerminalInput::None && input_.Empty() && poll(&fd, 1, 0) == 0) return;
    ScreenBackend::DiscardTypedAhead(most);
}

// Sleeps until a key, a resize or midnight; a key already read (the rest of an ESC
// sequence that did not match) ends the sleep at once.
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
            // Nothing of the screen is shown: only F10 (and ESC, for terminals that take F10
            // for their menu) and the answer to a message, which the notice shows, get through.
            TakePaste();
            if (key == KeyEsc && !messageWaiting_) return KeyF10;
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

// True when the terminal's size differs from the one the last frame was drawn for.
bool TerminalBackend::SizeChanged() {
    struct winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return false;
    if (size.ws_row == rows_ && size.ws_col == cols_) return false;
    rows_ = size.ws_row;
    cols_ = size.ws_col;
    resized_ = true;
    return true;
}

}  // namespace

std::unique_ptr<ScreenBackend> MakeTerminalBackend() {
    if (current != nullptr) return nullptr;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return nullptr;
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != 0) return nullptr;
    // A terminal that cannot place the cursor (TERM=dumb) would show a blank screen forever.
    if (Present(cursor_address) == nullptr) {
        del_curterm(cur_term);
        return nullptr;
    }
    shellModesKnown = tcgetattr(STDIN_FILENO, &shellModes) == 0;
    auto backend = std::make_unique<TerminalBackend>();
    current = backend.get();
    return backend;
}

void RestoreTerminal() {
    if (current != nullptr) current->GiveBack();
}

}  // namespace zelo
