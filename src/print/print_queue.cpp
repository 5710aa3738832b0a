/*
 * Runs a configured command on a finished PDF and turns the outcome into an error number and a
 * message. PrintCommandOf finds the command line and SplitCommandLine cuts it into words;
 * RunPrintCommand appends the path, spawns the program with its output on a pipe, then watches
 * pipe and process in turn until the process ends or the deadline passes. The caller is blocked
 * meanwhile. Stop relies on the command leading its own session, because it signals the process
 * group by the command's pid.
 */
#include "print/print_queue.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>

#include "base/cp437.h"
#include "base/errors.h"
#include "base/files.h"

extern char** environ;

namespace zelo {

namespace {

// The command file is one line; a longer file is no command file.
constexpr std::size_t MaxCommandFileBytes = 4096;
// Of the command's own words only the start fits a message line.
constexpr std::size_t MaxOutputBytes = 4096;
// A message line holds 75 characters between the braces of the message box.
constexpr std::size_t MessageWidth = 72;

using Clock = std::chrono::steady_clock;

// The first line of the command's output, for the message.
std::string FirstLine(const std::string& output, std::size_t room) {
    std::size_t start = output.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return {};
    const std::size_t end = output.find_first_of("\r\n", start);
    std::string line = Utf8ToCp437(output.substr(start, end == std::string::npos ? std::string::npos : end - start));
    // The cut below takes 3 from room, which must not wrap below zero.
    if (room < 8) return {};
    if (line.size() > room) line = line.substr(0, room - 3) + "...";
    // Messages carry braces of their own, so braces and control characters from outside become
    // blanks.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 32 || c == '{' || c == '}') c = ' ';
    return line;
}

std::string Shown(const std::string& word) {
    std::string name = Utf8ToCp437(word);
    // The tail is kept because a path ends in the program's name: 3 dots and 27 characters make
    // 30. With a three-digit exit code the message is then at most 12 + 30 + 15 + 3 = 60 long,
    // which leaves FirstLine 72 - 60 - 2 = 10.
    if (name.size() > 30) name = "..." + name.substr(name.size() - 27);
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 32 || c == '{' || c == '}') c = ' ';
    return name;
}

// Stops a command that does not finish, with what it started (its session's process
// group): asked first, then ended.
void Stop(pid_t pid) {
    ::kill(-pid, SIGTERM);
    // 50 waits of 10 ms give the command about half a second to end after SIGTERM.
    for (int i = 0; i < 50; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
        ::usleep(10'000);
    }
    ::kill(-pid, SIGKILL);
    // Collects the killed process so that no zombie stays; a signal arriving here only restarts
    // the wait.
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
}

}  // namespace

// Quotes switch blanks between separator and text and are dropped themselves: lp -d "Buero 2"
// gives lp, -d and Buero 2. A quote left open runs to the end of the line. A # counts as a comment
// only as the first non-blank character.
std::vector<std::string> SplitCommandLine(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] == '#') return words;
    std::string word;
    bool inWord = false, quoted = false;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            quoted = !quoted;
            // Set here too, so that "" yields an empty word instead of vanishing.
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

std::vector<std::string> PrintCommandOf(const std::string& directory) {
    const auto text = ReadFilePrefix(directory + "/" + PrintCommandFile, MaxCommandFileBytes);
    if (!text) return {};
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(start, end - start);
        // In a file with CR LF line ends the CR would otherwise stick to the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> words = SplitCommandLine(line);
        // Blank and comment lines give no words, so the search goes on to the first line that has
        // some.
        if (!words.empty()) return words;
        start = end + 1;
    }
    return {};
}

PrintCommandResult RunPrintCommand(const std::string& directory, const std::string& pdfPath) {
    PrintCommandResult result;
    std::vector<std::string> words = PrintCommandOf(directory);
    if (words.empty()) return result;
    result.ran = true;
    const std::string name = Shown(words.front());
    // An absolute path still holds if the command changes directory, and its leading slash keeps
    // it from looking like an option. If it cannot be resolved, the path is passed as given.
    char* absolute = ::realpath(pdfPath.c_str(), nullptr);
    words.push_back(absolute ? absolute : pdfPath);
    std::free(absolute);
    // The pointers lead into the strings of words, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    int out[2];
    // Close-on-exec keeps both pipe ends out of the command; the copies made by dup2 as its
    // outputs 1 and 2 stay open.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        result.error = ErrDeviceIo;
        result.message = "Druckbefehl " + name + " nicht gestartet";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own session: the command never reads from or writes to the program's terminal,
    // and starts with the default signal handling and no blocked signals.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int s : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCHLD}) sigaddset(&defaults, s);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Without these flags the masks set above would be ignored. SETSID also makes the group number
    // equal the pid, as Stop needs.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int spawnError = ::posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(out[1]);
    if (spawnError != 0) {
        ::close(out[0]);
        result.error = spawnError == ENOENT ? ErrDeviceUnavailable : ErrDeviceIo;
        result.message = spawnError == ENOENT ? "Druckbefehl " + name + " nicht gefunden"
                                              : "Druckbefehl " + name + " nicht gestartet";
        return result;
    }

    // Reads what the command says until it ends; a program it left running in the
    // background may keep the pipe open, so the end of the command, not of the pipe, counts.
    std::string output;
    const auto deadline = Clock::now() + std::chrono::milliseconds(printCommandTimeoutMilliseconds);
    int status = 0;
    bool ended = false;
    bool pipeOpen = true;
    char buffer[512];
    while (!ended) {
        if (pipeOpen) {
            pollfd p{out[0], POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) {
                const ssize_t n = ::read(out[0], buffer, sizeof buffer);
                // Past the limit the output is still read but dropped, since a full pipe would
                // block the command.
                if (n > 0 && output.size() < MaxOutputBytes) output.append(buffer, static_cast<std::size_t>(n));
                if (n == 0) pipeOpen = false;
            }
        } else {
            ::usleep(10'000);
        }
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) ended = true;
        // A command that ended in this same round is judged by its exit status, even if the
        // deadline has passed.
        if (!ended && Clock::now() >= deadline) {
            Stop(pid);
            ::close(out[0]);
            result.error = ErrPrinterTimeout;
            result.message = "Druckbefehl " + name + " antwortet nicht";
            return result;
        }
    }
    ::fcntl(out[0], F_SETFL, O_NONBLOCK);
    // Fetches what was written just before the end. Non-blocking, because a background program may
    // still hold the pipe open.
    for (ssize_t n; output.size() < MaxOutputBytes && (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);

    // Death by a signal is reported as in a shell: SIGKILL, 9, becomes 137.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (code == 0) return result;
    result.error = ErrDeviceFault;
    result.message = "Druckbefehl " + name + " meldet Fehler " + std::to_string(code);
    // The 2 is for the colon and blank. "Druckbefehl lp meldet Fehler 1" has 30 characters, so 40
    // remain for the command's own words.
    const std::string said =
        FirstLine(output, MessageWidth > result.message.size() + 2 ? MessageWidth - result.message.size() - 2 : 0);
    if (!said.empty()) result.message += ": " + said;
    return result;
}

}  // namespace zelo
