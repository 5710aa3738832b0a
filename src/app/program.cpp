#include "app/program.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "app/holiday_chooser.h"
#include "app/main_loop.h"
#include "app/param_file.h"
#include "app/startup.h"
#include "base/cp437.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/language.h"
#include "base/numbers.h"
#include "base/settings.h"
#include "base/translation.h"
#include "calendar/holiday_file.h"
#include "cli/arguments.h"
#include "cli/cli.h"
#include "editors/due_date_file.h"
#include "editors/editors.h"
#include "editors/notes_editor.h"
#include "editors/notes_import_dialog.h"
#include "editors/printer_definition_editor.h"
#include "formats/notes_import.h"
#include "help/help_viewer.h"
#include "print/hardcopy.h"
#include "print/print_job.h"
#include "ui/shown_year.h"
#include "ui/toolkit.h"

#include <dlfcn.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace zelo {

namespace {

constexpr std::string_view UsageText = TrNoop(
    "Aufruf: zelo [SCHALTER ...]   oder   zelo BEFEHL ...\n"
    "ZELO ist ein Tischkalender und Datumsrechner für das Terminal (80 × 25 Zeichen).\n"
    "\n"
    "Schalter (Groß- oder Kleinschreibung, beliebige Reihenfolge):\n"
    "  /J        mit dem Jahreskalender beginnen\n"
    "  /M        mit dem Monatskalender beginnen\n"
    "  /B        mit den Datumsberechnungen beginnen\n"
    "  /U        mit der Urlaubsplanung beginnen\n"
    "  /Z        mit den Zahlungsterminen beginnen\n"
    "  /MONO     einfarbige Darstellung (öffnet auch den Monatskalender)\n"
    "  /LPT1 /LPT2 /LPT3  Druckeranschluss wählen (statt des gespeicherten)\n"
    "  /S=0      Sonntage im Druck nicht hervorheben\n"
    "  /F=0      Feiertage im Druck nicht hervorheben\n"
    "  /HCOPY    F9 druckt den Bildschirm\n"
    "  /HCOPYF   F9 schreibt den Bildschirm in die Dateien BILD001, BILD002, ...\n"
    "  /TEST     Druckausgabe zeigt die Zeilenzählung\n"
    "  /LAND=BY  Feiertagsdatei eines Landes als FEIERTAG.DAT übernehmen, ohne zu fragen:\n"
    "            Codes nach ISO 3166, FR JP AT für Länder, DE-BY CH-ZH US-CA für Landesteile,\n"
    "            jedes Land auch mit drei Buchstaben (FRA). BW BY BE BB HB HH HE MV NI NW RP\n"
    "            SL SN ST SH TH sind die deutschen Länder; die Länder mit diesen Codes über\n"
    "            BWA BLR BEL BRB NIC SLE SEN STP SHN THA. Alle zeigt \"zelo laender\".\n"
    "            Auch als --land BY\n"
    "  /MAUS=0   keine Maus: Klicks wählen sonst Menüeinträge, Tasten der Tastenleiste\n"
    "            und im Monatskalender das Datum für die Berechnungen\n"
    "  /SPRACHE=EN  englische Texte, /SPRACHE=DE deutsche; sonst nach LANGUAGE, LC_ALL,\n"
    "            LC_MESSAGES und LANG (en... Englisch). Auch als --sprache en, --language en\n"
    "\n"
    "Dateien im aktuellen Verzeichnis: ZELOPAR.DAT (Einstellungen), FEIERTAG.DAT (Feiertage),\n"
    "FAELLIG.DAT (Zahlungen), DRUDEF.DAT (Druckerdefinition), Monatsnotizen, BILDnnn.\n"
    "ZELO schreibt sie in Codepage 437; FEIERTAG.DAT, FAELLIG.DAT und Monatsnotizen liest es\n"
    "in Codepage 437 oder, von einem Linux-Editor geschrieben, in UTF-8.\n"
    "Druckeranschluss LPT1 bis LPT3: ein Eintrag LPT1 .. LPT3 im aktuellen Verzeichnis\n"
    "(Gerät, Verweis, benannte Pipe oder Datei), sonst /dev/lp0 .. /dev/lp2. Ist LPT1 ein\n"
    "Verzeichnis, wird jeder Druck dort als DRUCK001.PDF mit DRUCK001.PRN abgelegt.\n"
    "\n"
    "  --help     diese Hilfe\n"
    "  --version  Versionsnummer\n");

constexpr std::string_view UsageLine = TrNoop("Aufruf: zelo [SCHALTER ...]   (zelo --help zeigt die Schalter)\n");

// The language of the start: the locale's, then --sprache (--language) and /SPRACHE=; false
// with a message when one of them names none.
bool ChooseLanguage(int argc, char** argv) {
    SetLanguage(LanguageOfEnvironment());
    const std::vector<std::string> args(argv + 1, argv + argc);
    const cli::LanguageRequest option = cli::LanguageOption(args);
    std::string tail;
    for (const std::string& arg : args) tail += UpperAscii(arg) + " ";
    std::optional<Language> chosen;
    bool given = false;
    std::string value;
    if (const auto at = tail.find("/SPRACHE="); at != std::string::npos) {
        given = true;
        value = tail.substr(at + 9, tail.find_first_of(" /", at + 9) - at - 9);
        chosen = LanguageNamed(value);
    }
    if (option.given) {
        given = true;
        value = option.value;
        chosen = option.language;
    }
    if (given && !chosen) {
        std::fputs(Fill(TrUtf8("zelo: Unbekannte Sprache %1 (/SPRACHE=, --sprache): erlaubt sind de und en.\n"),
                        {cli::Quoted(value)})
                       .c_str(),
                   stderr);
        return false;
    }
    if (chosen) SetLanguage(*chosen);
    return true;
}

// Why the screen could not be taken over, for standard error.
std::string NoTerminalMessage() {
    const bool input = isatty(STDIN_FILENO) != 0;
    const bool output = isatty(STDOUT_FILENO) != 0;
    if (!input && !output)
        return std::string(TrUtf8("zelo: Standardeingabe und Standardausgabe sind keine Terminals.\n"));
    if (!input) return std::string(TrUtf8("zelo: Die Standardeingabe ist kein Terminal.\n"));
    if (!output) return std::string(TrUtf8("zelo: Die Standardausgabe ist kein Terminal.\n"));
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0')
        return std::string(
            TrUtf8("zelo: Die Umgebungsvariable TERM ist nicht gesetzt, der Terminaltyp ist unbekannt.\n"
                   "Zum Beispiel: TERM=xterm-256color zelo\n"));
    return Fill(TrUtf8("zelo: Mit dem Terminaltyp \"%1\" (TERM) kann ZELO nicht arbeiten.\n"), {term});
}

// A RuntimeError brings its own number and is caught before this is asked. Of the other exceptions
// only a failed allocation is told apart.
int ErrorNumberOf(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e)) return ErrOutOfMemory;
    return ErrInternal;
}

void ProgramEndKey() { ConfirmProgramEnd(); }

// The PDF of a printout that a directory port collected, by the render module beside the
// program (the build tree) or in its library directory (installed).
// Plain C types only: the module has a C++ runtime of its own. The fault comes back as text
// in the caller's buffer, "" when the PDF was written.
using PortPdfFunction = void (*)(const char*, std::size_t, int, int, int, const char*, const char*, char*, std::size_t);

// A module keeps its own copy of the language: it is told the run's once it is loaded (a
// module without the entry point speaks German).
void HandOverLanguage(void* module, const char* entryPoint) {
    if (void* entry = ::dlsym(module, entryPoint))
        reinterpret_cast<void (*)(int)>(entry)(CurrentLanguage() == Language::English ? 1 : 0);
}

// The entry point of a module beside the program (the build tree) or in its library
// directory (installed), the module told the run's language; null without it. A module of
// another version lacks the entry point: it is not used.
void* ModuleEntry(const char* file, const char* entryPoint, const char* languageEntryPoint) {
    const std::string found = ExecutableDirectory();
    if (found.empty()) return nullptr;
    const std::string directory = found + "/";
    for (const std::string& candidate : {directory + file, directory + "../lib/zelo/" + file}) {
        void* module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) continue;
        if (void* entry = ::dlsym(module, entryPoint)) {
            HandOverLanguage(module, languageEntryPoint);
            return entry;
        }
        ::dlclose(module);
    }
    return nullptr;
}

PortPdfFunction PdfModule() {
    static const auto function = reinterpret_cast<PortPdfFunction>(
        ModuleEntry("zelo-render.so", "ZeloRenderPortPdfV2", "ZeloRenderUseLanguageV1"));
    return function;
}

std::string RenderPortPdf(std::string_view stream, const PdfRenderRequest& request, const std::string& path) {
    const PortPdfFunction render = PdfModule();
    if (render == nullptr) return std::string(Tr("PDF-Ausgabe nicht installiert (zelo-render.so fehlt)"));
    char fault[512] = "";
    render(stream.data(), stream.size(), request.needles, request.lineSpacingSteps, request.pageLengthLines,
           path.c_str(), request.title.c_str(), fault, sizeof fault);
    return std::string(fault);
}

// The reader of iCalendar files in the module zelo-ical.so, found as the render module is.
using ICalendarFunction = void (*)(const char*, std::size_t, int, int, int, int,
                                   void (*)(void*, const char*, std::size_t), void*);
ICalendarFunction ICalendarModule() {
    static const auto function = reinterpret_cast<ICalendarFunction>(
        ModuleEntry("zelo-ical.so", "ZeloReadICalendarV1", "ZeloICalendarUseLanguageV1"));
    return function;
}

CalendarRead ReadCalendarByModule(std::string_view bytes, const MonthSpan& span) {
    const ICalendarFunction read = ICalendarModule();
    if (read == nullptr) {
        CalendarRead none;
        none.fault = Tr("iCalendar-Import nicht installiert (zelo-ical.so fehlt)");
        return none;
    }
    std::string encoded;
    read(
        bytes.data(), bytes.size(), span.fromYear, span.fromMonth, span.toYear, span.toMonth,
        [](void* context, const char* data, std::size_t size) {
            static_cast<std::string*>(context)->assign(data, size);
        },
        &encoded);
    return DecodeCalendarRead(encoded);
}

// Every byte of a command's output, or false: a short write is a failed one for a script.
bool WriteStandardOutput(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

int RunCommandLine(int argc, char** argv) {
    cli::Surroundings surroundings;
    if (isatty(STDOUT_FILENO)) {
        winsize size{};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) surroundings.terminalWidth = size.ws_col;
        const char* term = std::getenv("TERM");
        // https://no-color.org: a NO_COLOR that is set and not empty turns colour off.
        const char* noColour = std::getenv("NO_COLOR");
        surroundings.colourTerminal =
            term != nullptr && std::string_view(term) != "dumb" && (noColour == nullptr || noColour[0] == '\0');
    }
    const cli::CommandResult result =
        cli::RunCommand(std::vector<std::string>(argv + 1, argv + argc), surroundings, WriteStandardOutput);
    std::fwrite(result.err.data(), 1, result.err.size(), stderr);
    return result.status;
}

// True once RunProgram was given a screen factory. A backend the caller had set up before is left
// in place at the end.
bool ownBackend = false;
// Gives the terminal back when the program took it over.
void EndScreen() {
    if (ownBackend) SetBackend(nullptr);
}

}  // namespace

void InstallGlobalKeys() {
    KeyHooks().programEnd = ProgramEndKey;
    KeyHooks().help = HelpViewer;
    KeyHooks().hardcopy = HotkeyHardcopy;
    KeyHooks().dayChange = TakeNewDay;
    pdfRenderer = RenderPortPdf;
    CalendarReaderHook() = ReadCalendarByModule;
    NotesEditorHooks().importNotes = ImportNotesInteractive;
    EditorMenuHooks().statusPanel = StatusPanel;
    EditorMenuHooks().saveSettings = SaveParamFileIfChanged;
    PrinterEditorHooks().loadSettingsFiles = LoadSettingsFiles;
    MissingHolidayFileHandler() = OfferShippedHolidayFile;
    ResetHolidayFileOffer();
}

int RunProgram(int argc, char** argv, BackendFactory makeBackend) {
    if (!ChooseLanguage(argc, argv)) return 2;
    // A command computes for a script: no screen, no settings file. A first word that is no
    // switch is taken as a command, so a mistyped one is refused instead of opening the screen.
    if (const auto words = cli::CommandLineWords(std::vector<std::string>(argv + 1, argv + argc))) {
        std::vector<char*> line{argv[0]};
        for (const std::string& word : *words) line.push_back(const_cast<char*>(word.c_str()));
        line.push_back(nullptr);
        CalendarReaderHook() = ReadCalendarByModule;
        return RunCommandLine(static_cast<int>(line.size()) - 1, line.data());
    }
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(std::string(TrUtf8(UsageText)).c_str(), stdout);
            std::fputs("\n", stdout);
            std::fputs(cli::CommandOverview().c_str(), stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("zelo %s\n", Settings{}.versionText.c_str());
            return 0;
        }
        const bool land =
            arg == "--land" || arg.rfind("--land=", 0) == 0 || arg == "--country" || arg.rfind("--country=", 0) == 0;
        // Taken before the loop; the switch carries it through a restart.
        if (const std::string_view name = std::string_view(arg).substr(0, arg.find('='));
            name == "--sprache" || name == "--language") {
            const std::string value = arg.find('=') != std::string::npos ? arg.substr(arg.find('=') + 1)
                                      : i + 1 < argc                     ? argv[++i]
                                                                         : "";
            if (!tail.empty()) tail += ' ';
            tail += "/SPRACHE=" + value;
            continue;
        }
        // No DOS switch starts with "-": read as one, "--foo /bar" would open what "/BAR" holds.
        if (arg.rfind('-', 0) == 0 && !land) {
            std::fputs(
                (Fill(TrUtf8("zelo: Unbekannte Option %1.\n"), {cli::Quoted(arg)}) + std::string(TrUtf8(UsageLine)))
                    .c_str(),
                stderr);
            return 2;
        }
        if (!tail.empty()) tail += ' ';
        if (land) {
            const std::size_t prefix = arg.rfind("--country", 0) == 0 ? 10 : 7;
            std::string code = arg.size() > prefix ? arg.substr(prefix) : (i + 1 < argc ? argv[++i] : "");
            tail += "/LAND=" + code;
            continue;
        }
        tail += arg;
    }
    // An unknown region is refused before the screen is taken over, like a mistyped option.
    if (UpperAscii(tail).find("/LAND=") != std::string::npos) {
        const std::string code = LandSwitchCode(tail);
        if (FindHolidayRegion(code) == nullptr) {
            std::fputs(Fill(TrUtf8("zelo: Unbekanntes Land %1 (/LAND=, --land). Bekannt sind: %2\n"),
                            {cli::Quoted(code), TrUtf8(KnownRegionCodesHint())})
                           .c_str(),
                       stderr);
            return 2;
        }
    }
    SetCommandTail(Utf8ToCp437(tail));
    ownBackend = makeBackend != nullptr;
    if (makeBackend) {
        auto backend = makeBackend();
        if (!backend) {
            std::fputs(NoTerminalMessage().c_str(), stderr);
            return 1;
        }
        SetBackend(std::move(backend));
    }
    InstallGlobalKeys();
    // Saves of a run that was killed may have left their temporary files.
    // Printouts filed into a port directory are saved the same way.
    RemoveLeftoverTempFiles({ParamFileName, "DRUDEF.DAT", std::string(HolidayFileName), std::string(DueDateFileName)},
                            {"LPT1", "LPT2", "LPT3"});

    bool restarting = false;
    for (;;) {
        int number = 0;
        int status = 0;
        try {
            StartUp();
        } catch (const ProgramEndRequest&) {
            EndScreen();
            return 0;
        } catch (const RuntimeError& e) {
            number = e.number;
            status = e.deviceStatus;
        } catch (const std::exception& e) {
            number = ErrorNumberOf(e);
        }
        if (restarting && !MainMenuShown()) {
            EndScreen();
            std::fprintf(stderr, "zelo: Systemfehler %d beim Neustart, Programm beendet.\n", number);
            return 2;
        }
        try {
            ErrorHandler(number, status);
        } catch (const ProgramEndRequest&) {
            EndScreen();
            return 0;
        } catch (const ScriptExhausted&) {
            throw;
        } catch (...) {
            EndScreen();
            std::fprintf(stderr, "zelo: Systemfehler %d, Programm beendet.\n", number);
            return 2;
        }
        restarting = true;
    }
}

}  // namespace zelo
