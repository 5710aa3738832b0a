// zelo-pdf: turns a captured printer stream into PDF pages, and optionally PNG pictures.
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "base/cp437.h"
#include "base/file_errors.h"
#include "base/files.h"
#include "base/language.h"
#include "base/settings.h"
#include "base/translation.h"
#include "render/page_output.h"

namespace {

using zelo::Fill;
using zelo::Tr;
using zelo::operator""_cp;

// A capture file holds many printouts, but never this much.
constexpr std::size_t MaxStreamBytes = 64u << 20;

// A line on the terminal; the braces that highlight a name on ZELO's screen are left out.
void Say(std::FILE* to, const std::string& cp437) {
    // Works on CP437 text and converts only at the end, which is why callers pass file names and
    // arguments through Utf8ToCp437 first. A brace goes only together with its blank: "{ LPT1 }"
    // becomes "LPT1", while a brace without one stays.
    std::string text;
    for (std::size_t i = 0; i < cp437.size(); ++i) {
        if (cp437.compare(i, 2, "{ ") == 0 || cp437.compare(i, 2, " }") == 0) {
            ++i;
            continue;
        }
        text += cp437[i];
    }
    std::fputs(zelo::Cp437ToUtf8(text).c_str(), to);
    std::fputc('\n', to);
}

// Reads until the end of input or until at least maxBytes are there. Whole blocks are appended, so
// the result can be longer than maxBytes by less than one block. A read error gives nullopt, even
// if some bytes had arrived; empty input gives an empty string.
std::optional<std::string> ReadStandardInput(std::size_t maxBytes) {
    std::string bytes;
    char buffer[65536];
    std::size_t n;
    while (bytes.size() < maxBytes && (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) bytes.append(buffer, n);
    if (std::ferror(stdin)) return std::nullopt;
    return bytes;
}

// A capture file mapped instead of read: the converter holds only the part of it that it is
// working on, however many pages the file has.
class MappedStream {
public:
    MappedStream() = default;
    ~MappedStream() {
        if (data_) ::munmap(data_, size_);
    }
    MappedStream(const MappedStream&) = delete;
    MappedStream& operator=(const MappedStream&) = delete;

    // Maps a plain file of 1 to maxBytes bytes; false leaves reading it to the caller.
    bool Map(int fd, std::size_t maxBytes) {
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 ||
            static_cast<std::uint64_t>(st.st_size) > maxBytes)
            return false;
        void* data = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data == MAP_FAILED) return false;
        data_ = data;
        size_ = static_cast<std::size_t>(st.st_size);
        ::madvise(data_, size_, MADV_SEQUENTIAL);
        return true;
    }
    std::string_view Bytes() const { return {static_cast<const char*>(data_), size_}; }
    // The bytes before upTo are read: their pages go back to the file.
    void Release(std::size_t upTo) {
        static const std::size_t pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const std::size_t end = std::min(upTo, size_) / pageSize * pageSize;
        if (end <= released_) return;
        ::madvise(static_cast<char*>(data_) + released_, end - released_, MADV_DONTNEED);
        released_ = end;
    }
    // Read again from the start (the pictures after the PDF).
    void Rewind() { released_ = 0; }

private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t released_ = 0;
};

// A mapped file cut short by another program while it is read ends the conversion with a
// message instead of a crash; the target keeps its old content.
std::string shortenedMessage;
void OnShortenedInput(int) {
    const ssize_t written = ::write(STDERR_FILENO, shortenedMessage.data(), shortenedMessage.size());
    (void)written;
    ::_exit(1);
}

int Usage() {
    Say(stderr, std::string(Tr("Aufruf: zelo-pdf EIN.PRN AUS.PDF [--nadeln 9|24] [--star] [--png VERZEICHNIS]\n"
                               "  EIN.PRN   die Druckausgabe (ESC/P), z. B. eine Datei LPT1; - liest sie\n"
                               "            von der Standardeingabe\n"
                               "  --nadeln  9 oder 24 Nadeln des Druckers (ohne Angabe 24)\n"
                               "  --star    STAR LC 24-10: Zeilenabstand in 1/216 Zoll wie bei 9 Nadeln\n"
                               "  --png     zusätzlich jede Seite als Bild VERZEICHNIS/SEITE001.PNG ...\n"
                               "  --version die Versionsnummer"_cp)));
    return 2;
}

// Why the input could not be read, in words: the file layer noted the cause.
std::string Unreadable(const std::string& in, int error) {
    if (in == "-") return std::string(Tr("die Standardeingabe ist nicht lesbar"));
    zelo::FileCause cause = zelo::LastFileFault().cause;
    if (cause == zelo::FileCause::None) cause = zelo::FileCause::ReadError;
    return zelo::FileCauseMessage(cause, error, zelo::Utf8ToCp437(in));
}

bool IsLanguageOption(const std::string& name) { return name == "--sprache" || name == "--language"; }
bool IsNeedlesOption(const std::string& name) { return name == "--nadeln" || name == "--pins"; }

// An option as typed, split at "=": the name and the value attached (empty when none).
std::string OptionName(const std::string& arg, std::string* attached) {
    const std::size_t equals = arg.find('=');
    if (arg.rfind("--", 0) != 0 || equals == std::string::npos) return arg;
    *attached = arg.substr(equals + 1);
    return arg.substr(0, equals);
}

// The language of the run: the locale's, then --sprache (--language) de|en, the last one
// given. Chosen before anything is said, so that every message is in it; false with a
// message when the value names no language.
bool ChooseLanguage(int argc, char** argv) {
    zelo::SetLanguage(zelo::LanguageOfEnvironment());
    std::string refused;
    for (int i = 1; i < argc; ++i) {
        std::string attached;
        const std::string name = OptionName(argv[i], &attached);
        const bool language = IsLanguageOption(name);
        if (!language && !IsNeedlesOption(name) && name != "--png") continue;
        if (attached.empty() && i + 1 >= argc) break;  // the usage tells
        const std::string value = attached.empty() ? std::string(argv[++i]) : attached;
        if (!language) continue;
        const std::optional<zelo::Language> named = zelo::LanguageNamed(value);
        if (named) zelo::SetLanguage(*named);
        refused = named ? std::string() : name + " \"" + value + "\"";
    }
    if (refused.empty()) return true;
    const auto space = refused.find(' ');
    Say(stderr, "zelo-pdf: " +
                    Fill(Tr("%1 %2 unbekannt: erlaubt sind de und en"),
                         {zelo::Utf8ToCp437(refused.substr(0, space)), zelo::Utf8ToCp437(refused.substr(space + 1))}));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (!ChooseLanguage(argc, argv)) return 2;
    std::string in, out, pngDirectory;
    int needles = 24;
    bool star = false;
    for (int i = 1; i < argc; ++i) {
        std::string attached;  // --nadeln=9
        const std::string arg = OptionName(argv[i], &attached);
        if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        }
        if (arg == "--version") {
            std::printf("zelo-pdf %s\n", zelo::Settings{}.versionText.c_str());
            return 0;
        }
        if (arg == "--star") {
            star = true;
        } else if (IsNeedlesOption(arg) || arg == "--png" || IsLanguageOption(arg)) {
            if (attached.empty() && i + 1 >= argc) return Usage();
            const std::string value = attached.empty() ? std::string(argv[++i]) : attached;
            if (arg == "--png") {
                pngDirectory = value;
            } else if (IsLanguageOption(arg)) {
                // Taken before the loop.
            } else if (value == "9" || value == "24") {
                needles = std::stoi(value);
            } else {
                // Named as the language names it, whichever name was typed.
                const std::string_view shown =
                    zelo::CurrentLanguage() == zelo::Language::English ? "--pins" : "--nadeln";
                Say(stderr, "zelo-pdf: " + Fill(Tr("%1 %2: nur 9 oder 24"), {shown, zelo::Utf8ToCp437(value)}));
                return 2;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            Say(stderr, "zelo-pdf: " + Fill(Tr("unbekannte Angabe %1"), {zelo::Utf8ToCp437(arg)}));
            return Usage();
        } else if (in.empty()) {
            in = arg;
        } else if (out.empty()) {
            out = arg;
        } else {
            return Usage();
        }
    }
    if (in.empty() || out.empty()) return Usage();

    int error = 0;
    MappedStream mapped;
    std::optional<std::string> read;
    if (in == "-") {
        // "-": the stream comes through a pipe, as from a print spooler, or from a file.
        if (!mapped.Map(STDIN_FILENO, MaxStreamBytes)) read = ReadStandardInput(MaxStreamBytes + 1);
    } else if ((error = zelo::CheckReadable(in)) == 0) {
        const int fd = ::open(in.c_str(), O_RDONLY | O_CLOEXEC);
        const bool isMapped = fd >= 0 && mapped.Map(fd, MaxStreamBytes);
        if (fd >= 0) ::close(fd);
        // Empty, too large, or not to be mapped: read as before, which says why.
        if (!isMapped) read = zelo::ReadFilePrefix(in, MaxStreamBytes + 1, &error);
    }
    const std::optional<std::string_view> stream =
        read ? std::optional<std::string_view>(*read)
             : (mapped.Bytes().empty() ? std::nullopt : std::optional<std::string_view>(mapped.Bytes()));
    const std::string shownIn = in == "-" ? std::string(Tr("die Standardeingabe")) : zelo::Utf8ToCp437(in);
    if (!mapped.Bytes().empty()) {
        shortenedMessage =
            zelo::Cp437ToUtf8("zelo-pdf: " + Fill(Tr("%1 wurde während des Lesens gekürzt"_cp), {shownIn}) + "\n");
        struct sigaction action {};
        action.sa_handler = OnShortenedInput;
        ::sigaction(SIGBUS, &action, nullptr);
    }
    if (!stream) {
        Say(stderr, "zelo-pdf: " + Unreadable(in, error));
        return 1;
    }
    if (stream->size() > MaxStreamBytes) {
        Say(stderr, "zelo-pdf: " + Fill(Tr("%1 ist größer als 64 MB"_cp), {shownIn}));
        return 1;
    }
    // Nothing to print is no printout: an empty capture is a mistake, not a blank page.
    if (stream->empty()) {
        Say(stderr, "zelo-pdf: " + Fill(Tr("%1 ist leer"), {shownIn}));
        return 1;
    }
    zelo::render::PrinterOptions options;
    options.needles = needles;
    if (star) options.lineSpacingSteps = 216;
    options.title = zelo::Utf8ToCp437(in);
    options.streamRead = [&](std::size_t upTo) { mapped.Release(upTo); };
    zelo::render::InterpretResult result;
    std::string message = zelo::render::WritePdfFile(*stream, options, out, &result);
    if (!message.empty()) {
        Say(stderr, "zelo-pdf: " + message);
        return 1;
    }
    Say(stdout, Fill(result.pages == 1 ? Tr("%1: %2 Seite") : Tr("%1: %2 Seiten"),
                     {zelo::Utf8ToCp437(out), std::to_string(result.pages)}));
    if (result.unknownCodes > 0)
        Say(stderr, "zelo-pdf: " +
                        Fill(Tr("%1 unbekannte Steuerzeichen übersprungen"_cp), {std::to_string(result.unknownCodes)}));
    if (result.truncated) Say(stderr, "zelo-pdf: " + std::string(Tr("die Ausgabe ist zu groß und wurde gekürzt"_cp)));
    if (!pngDirectory.empty()) {
        ::mkdir(pngDirectory.c_str(), 0777);
        zelo::render::InterpretResult pictures;
        mapped.Rewind();
        message = zelo::render::WritePngPages(*stream, options, pngDirectory, 150, &pictures);
        if (!message.empty()) {
            Say(stderr, "zelo-pdf: " + message);
            return 1;
        }
        if (pictures.pages < result.pages)
            Say(stderr, "zelo-pdf: " + Fill(Tr("nur die ersten %1 von %2 Seiten als Bild: zu viel Papier für eine "
                                               "Druckausgabe von %3 Bytes"_cp),
                                            {std::to_string(pictures.pages), std::to_string(result.pages),
                                             std::to_string(stream->size())}));
    }
    return 0;
}
