// zelo-pdf: turns a captured printer stream into PDF pages, and optionally PNG pictures.
#include <sys/stat.h>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "base/cp437.h"
#include "base/file_errors.h"
#include "base/files.h"
#include "base/settings.h"
#include "render/page_output.h"

namespace {

// A capture file holds many printouts, but never this much.
constexpr std::size_t MaxStreamBytes = 64u << 20;

// A line on the terminal; the braces that highlight a name on ZELO's screen are left out.
void Say(std::FILE* to, const std::string& cp437) {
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

std::optional<std::string> ReadStandardInput(std::size_t maxBytes) {
    std::string bytes;
    char buffer[65536];
    std::size_t n;
    while (bytes.size() < maxBytes && (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) bytes.append(buffer, n);
    if (std::ferror(stdin)) return std::nullopt;
    return bytes;
}

int Usage() {
    Say(stderr, zelo::Utf8ToCp437("Aufruf: zelo-pdf EIN.PRN AUS.PDF [--nadeln 9|24] [--star] [--png VERZEICHNIS]\n"
                                  "  EIN.PRN   die Druckausgabe (ESC/P), z. B. eine Datei LPT1; - liest sie\n"
                                  "            von der Standardeingabe\n"
                                  "  --nadeln  9 oder 24 Nadeln des Druckers (ohne Angabe 24)\n"
                                  "  --star    STAR LC 24-10: Zeilenabstand in 1/216 Zoll wie bei 9 Nadeln\n"
                                  "  --png     zusätzlich jede Seite als Bild VERZEICHNIS/SEITE001.PNG ...\n"
                                  "  --version die Versionsnummer"));
    return 2;
}

// Why the input could not be read, in words: the file layer noted the cause.
std::string Unreadable(const std::string& in, int error) {
    if (in == "-") return "die Standardeingabe ist nicht lesbar";
    zelo::FileCause cause = zelo::LastFileFault().cause;
    if (cause == zelo::FileCause::None) cause = zelo::FileCause::ReadError;
    return zelo::FileCauseMessage(cause, error, zelo::Utf8ToCp437(in));
}

}  // namespace

int main(int argc, char** argv) {
    std::string in, out, pngDirectory;
    int needles = 24;
    bool star = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string attached;  // --nadeln=9
        if (const std::size_t equals = arg.find('='); arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            attached = arg.substr(equals + 1);
            arg.resize(equals);
        }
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
        } else if (arg == "--nadeln" || arg == "--png") {
            if (attached.empty() && i + 1 >= argc) return Usage();
            const std::string value = attached.empty() ? std::string(argv[++i]) : attached;
            if (arg == "--png") {
                pngDirectory = value;
            } else if (value == "9" || value == "24") {
                needles = std::stoi(value);
            } else {
                Say(stderr, "zelo-pdf: --nadeln " + zelo::Utf8ToCp437(value) + ": nur 9 oder 24");
                return 2;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            Say(stderr, "zelo-pdf: unbekannte Angabe " + zelo::Utf8ToCp437(arg));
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
    // "-": the stream comes through a pipe, as from a print spooler.
    const auto stream =
        in == "-" ? ReadStandardInput(MaxStreamBytes + 1) : zelo::ReadFilePrefix(in, MaxStreamBytes + 1, &error);
    const std::string shownIn = in == "-" ? std::string("die Standardeingabe") : zelo::Utf8ToCp437(in);
    if (!stream) {
        Say(stderr, "zelo-pdf: " + Unreadable(in, error));
        return 1;
    }
    if (stream->size() > MaxStreamBytes) {
        Say(stderr, "zelo-pdf: " + shownIn + zelo::Utf8ToCp437(" ist größer als 64 MB"));
        return 1;
    }
    // Nothing to print is no printout: an empty capture is a mistake, not a blank page.
    if (stream->empty()) {
        Say(stderr, "zelo-pdf: " + shownIn + " ist leer");
        return 1;
    }
    zelo::render::PrinterOptions options;
    options.needles = needles;
    if (star) options.lineSpacingSteps = 216;
    options.title = zelo::Utf8ToCp437(in);
    zelo::render::InterpretResult result;
    std::string message = zelo::render::WritePdfFile(*stream, options, out, &result);
    if (!message.empty()) {
        Say(stderr, "zelo-pdf: " + message);
        return 1;
    }
    Say(stdout,
        zelo::Utf8ToCp437(out) + ": " + std::to_string(result.pages) + (result.pages == 1 ? " Seite" : " Seiten"));
    if (result.unknownCodes > 0)
        Say(stderr, "zelo-pdf: " + std::to_string(result.unknownCodes) +
                        zelo::Utf8ToCp437(" unbekannte Steuerzeichen übersprungen"));
    if (result.truncated) Say(stderr, zelo::Utf8ToCp437("zelo-pdf: die Ausgabe ist zu groß und wurde gekürzt"));
    if (!pngDirectory.empty()) {
        ::mkdir(pngDirectory.c_str(), 0777);
        zelo::render::InterpretResult pictures;
        message = zelo::render::WritePngPages(*stream, options, pngDirectory, 150, &pictures);
        if (!message.empty()) {
            Say(stderr, "zelo-pdf: " + message);
            return 1;
        }
        if (pictures.pages < result.pages)
            Say(stderr, "zelo-pdf: nur die ersten " + std::to_string(pictures.pages) + " von " +
                            std::to_string(result.pages) +
                            zelo::Utf8ToCp437(" Seiten als Bild: zu viel Papier für eine Druckausgabe von ") +
                            std::to_string(stream->size()) + " Bytes");
    }
    return 0;
}
