#include "print/print_queue.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>

#include "base/cp437.h"
#include "base/errors.h"
#include "base/file_errors.h"
#include "base/translation.h"

extern char** environ;

namespace zelo {

namespace {

// The command file is one line; a longer file is no command file.
constexpr std::size_t MaxCommandFileBytes = 4096;
// More of what a command says than a screen can show is not kept.
constexpr std::size_t MaxOutputBytes = 4096;
// A message line holds 75 characters between the braces of the message box.
constexpr std::size_t MessageWidth = 72;

using Clock = std::chrono::steady_clock;

// The letters of the Latin alphabets from U+00C0 on as the plain letters they are made of,
// for those the screen's code page lacks: a command's words still read.
constexpr std::string_view PlainLetters =
    "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty"
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";

// A character of a command's words (UTF-8) on the screen. Control characters and braces,
// which would switch the message's colours, become blanks.
void AppendScreenCharacter(std::string& out, char32_t c) {
    if (c < 32 || c == 0x7F || c == '{' || c == '}') {
        out += ' ';
    } else if (const int b = UnicodeToCp437(c); b >= 0) {
        out += static_cast<char>(b);
    } else if (c >= 0xC0 && c < 0xC0 + PlainLetters.size()) {
        out += PlainLetters[c - 0xC0];
    } else if ((c >= 0x2010 && c <= 0x2015) || c == 0x2212) {
        out += '-';
    } else if ((c >= 0x2018 && c <= 0x201B) || c == 0xB4 || c == 0x2032) {
        out += '\'';
    } else if ((c >= 0x201C && c <= 0x201F) || c == 0x2033) {
        out += '"';
    } else if (c == 0x2026) {
        out += "...";
    } else if (c == 0x2039 || c == 0x203A) {
        out += c == 0x2039 ? '<' : '>';
    } else if (c == 0x2022) {
        out += static_cast<char>(0xF9);  // the bullet as the middle dot
    } else {
        out += '?';
    }
}

std::string ScreenText(std::string_view utf8) {
    std::string text;
    for (std::size_t i = 0; i < utf8.size();) AppendScreenCharacter(text, DecodeUtf8(utf8, i));
    return text;
}

// What the command said, line by line in the screen's code page, without blank lines.
std::vector<std::string> SaidLines(const std::string& output) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find_first_of("\r\n", start);
        if (end == std::string::npos) end = output.size();
        std::string line = ScreenText(std::string_view(output).substr(start, end - start));
        const std::size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos) lines.push_back(line.substr(first, line.find_last_not_of(' ') - first + 1));
        start = end + 1;
    }
    return lines;
}

std::string Shown(const std::string& word) {
    std::string name = ScreenText(word);
    if (name.size() > 30) name = "..." + name.substr(name.size() - 27);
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

PrintCommand PrintCommandOf(const std::string& directory) {
    PrintCommand command;
    const std::string path = directory + "/" + PrintCommandFile;
    const auto refuse = [&](int error, const std::string& why) {
        command.error = error;
        command.message = Fill(Tr("Nicht gedruckt: %1"), {why});
        return command;
    };
    const auto fileFault = [&](int error) {
        return refuse(error, FileCauseMessage(LastFileFault().cause, error, path));
    };
    const std::string name = "{ " + path + " }";
    // Owner and mode are taken from the file that is read, so it cannot be swapped between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            // A link that leads nowhere was meant to be a command file; no file is none.
            struct stat link {};
            if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
                return fileFault(NoteFileFault(ErrFileNotFound, FileCause::DanglingLink, path));
            return command;
        }
        return fileFault(NoteErrno(errno, FileAction::Read, path));
    }
    struct stat st {};
    std::string text;
    int readErrno = ::fstat(fd, &st) != 0 ? errno : 0;
    // Whoever may change the file chooses what runs as the user who prints.
    const bool foreign = readErrno == 0 && st.st_uid != ::geteuid() && st.st_uid != 0;
    const bool shared = readErrno == 0 && (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    if (readErrno == 0 && S_ISREG(st.st_mode) && !foreign && !shared) {
        char buffer[1024];
        while (text.size() <= MaxCommandFileBytes) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) readErrno = errno;
            if (n <= 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    if (readErrno != 0) return fileFault(NoteErrno(readErrno, FileAction::Read, path));
    if (!S_ISREG(st.st_mode))
        return fileFault(NoteFileFault(ErrBadFileName,
                                       S_ISDIR(st.st_mode) ? FileCause::IsDirectory : FileCause::NotPlainFile, path));
    if (foreign) return refuse(ErrPermissionDenied, Fill(Tr("%1 gehört einem anderen Benutzer"_cp), {name}));
    if (shared) return refuse(ErrPermissionDenied, Fill(Tr("%1 ist für andere beschreibbar"_cp), {name}));
    // Only a whole file is a command: its first bytes may be no more than the start of one.
    if (text.size() > MaxCommandFileBytes)
        return refuse(ErrBadFileName,
                      Fill(Tr("%1 ist länger als %2 Bytes"_cp), {name, std::to_string(MaxCommandFileBytes)}));
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        command.words = SplitCommandLine(line);
        if (!command.words.empty()) return command;
        start = end + 1;
    }
    return command;
}

PrintCommandResult RunPrintCommand(const std::string& directory, const std::string& pdfPath) {
    PrintCommandResult result;
    PrintCommand command = PrintCommandOf(directory);
    if (command.error != 0) {
        result.ran = true;
        result.error = command.error;
        result.message = std::move(command.message);
        return result;
    }
    std::vector<std::string> words = std::move(command.words);
    if (words.empty()) return result;
    result.ran = true;
    const std::string name = Shown(words.front());
    char* absolute = ::realpath(pdfPath.c_str(), nullptr);
    words.push_back(absolute ? absolute : pdfPath);
    std::free(absolute);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        result.error = ErrDeviceIo;
        result.message = Fill(Tr("Druckbefehl %1 nicht gestartet"), {name});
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
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int spawnError = ::posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(out[1]);
    if (spawnError != 0) {
        ::close(out[0]);
        result.error = spawnError == ENOENT ? ErrDeviceUnavailable : ErrDeviceIo;
        result.message = Fill(
            spawnError == ENOENT ? Tr("Druckbefehl %1 nicht gefunden") : Tr("Druckbefehl %1 nicht gestartet"), {name});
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
                if (n > 0 && output.size() < MaxOutputBytes) output.append(buffer, static_cast<std::size_t>(n));
                if (n == 0) pipeOpen = false;
            }
        } else {
            ::usleep(10'000);
        }
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) ended = true;
        if (!ended && Clock::now() >= deadline) {
            Stop(pid);
            ::close(out[0]);
            result.error = ErrPrinterTimeout;
            result.message = Fill(Tr("Druckbefehl %1 antwortet nicht"), {name});
            return result;
        }
    }
    ::fcntl(out[0], F_SETFL, O_NONBLOCK);
    for (ssize_t n; output.size() < MaxOutputBytes && (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);

    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (code == 0) return result;
    result.error = ErrDeviceFault;
    result.message = Fill(Tr("Druckbefehl %1 meldet Fehler %2"), {name, std::to_string(code)});
    // A short answer ends the message line; a longer one is shown whole beside it.
    std::vector<std::string> said = SaidLines(output);
    if (said.size() == 1 && result.message.size() + 2 + said.front().size() <= MessageWidth)
        result.message += ": " + said.front();
    else result.said = std::move(said);
    return result;
}

}  // namespace zelo
