// End-to-end harness: runs a program on a pseudo-terminal and reads what it shows through
// libvterm, as a user's terminal would. Every wait is bounded.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <vterm.h>

namespace zelo::test {

class PtyTerminal {
public:
    PtyTerminal(int rows = 25, int cols = 80);
    ~PtyTerminal();  // kills a child that still runs
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    // Starts argv[0] on the terminal with TERM=xterm-256color and a UTF-8 locale; `env`
    // adds or replaces "NAME=value" entries. False when the program could not be started.
    bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});
    // A terminal that reads its bytes as ISO 8859-1 instead of UTF-8.
    void SetUtf8(bool on);
    // Shows text as if a shell had written it before the program started (UTF-8).
    void Preload(std::string_view text);

    void Send(std::string_view bytes);
    // Reads what the program wrote within timeoutMs (returns earlier once something came).
    // The waits below allow for a loaded machine; they return as soon as the condition holds.
    void Pump(int timeoutMs);
    // Pumps until done() holds; false after timeoutMs.
    bool WaitFor(const std::function<bool()>& done, int timeoutMs = 15000);
    bool WaitForText(int row, std::string_view utf8, int timeoutMs = 15000);
    // Pumps until the program has written nothing for quietMs; false after timeoutMs.
    bool WaitQuiet(int quietMs = 100, int timeoutMs = 15000);
    // Waits until the program has ended; its wait status, or -1 when it had to be killed.
    int WaitExit(int timeoutMs = 15000);
    // New window size: tells the program (SIGWINCH) and the emulated screen.
    void Resize(int rows, int cols);
    pid_t Pid() const { return pid_; }
    int MasterFd() const { return master_; }

    // The screen; positions are row 1.., column 1...
    std::string Row(int row) const;  // UTF-8, unwritten cells as blanks
    std::string Screen() const;      // all rows joined with line ends
    VTermScreenCell Cell(int row, int col) const;
    char32_t CharAt(int row, int col) const;
    // Palette index of a cell's colours; -1 for the terminal's default colour or RGB.
    int Foreground(int row, int col) const;
    int Background(int row, int col) const;
    int CursorRow() const;
    int CursorCol() const;
    // What the program left behind of its terminal modes after it gave the terminal back,
    // "" when nothing: the alternate screen, a hidden cursor, the paste mode, no line
    // editing or echo, the shell's text (starting with shellText) gone.
    std::string LeftBehind(std::string_view shellText = "shell$") const;

    bool altScreen = false;
    bool cursorVisible = true;
    int bells = 0;
    std::string received;  // every byte the program wrote, for checks on the wire

private:
    static int OnTermProp(VTermProp prop, VTermValue* value, void* self);
    static int OnBell(void* self);
    static void OnOutput(const char* bytes, std::size_t length, void* self);

    int rows_;
    int cols_;
    VTerm* vterm_ = nullptr;
    VTermScreen* screen_ = nullptr;
    VTermScreenCallbacks callbacks_{};
    int master_ = -1;
    bool latin1_ = false;
    pid_t pid_ = -1;
    int exitStatus_ = -1;
};

// A fresh directory of its own for one test's files (under the temporary directory, named
// with the process id), removed again with everything in it.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& name);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

bool FaketimeInstalled();
// The command line that runs program with args in dir, the clock starting at `when`
// ("YYYY-MM-DD HH:MM:SS") under faketime.
std::vector<std::string> InDirAtTime(const std::filesystem::path& dir, const std::string& when,
                                     const std::string& program, const std::vector<std::string>& args);

}  // namespace zelo::test
