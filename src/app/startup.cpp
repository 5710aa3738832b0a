#include "app/startup.h"

#include "app/functions.h"
#include "app/holiday_chooser.h"
#include "app/main_loop.h"
#include "app/param_file.h"
#include "base/clock.h"
#include "base/files.h"
#include "base/language.h"
#include "base/numbers.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "calendar/date_values.h"
#include "formats/printer_definition.h"
#include "help/help_file.h"
#include "print/printer_codes.h"
#include "ui/file_dialogs.h"
#include "ui/toolkit.h"

namespace zelo {

namespace {
std::string commandTail;
}  // namespace

void SetCommandTail(std::string tail) { commandTail = std::move(tail); }
const std::string& CommandTail() { return commandTail; }

namespace {
// The switches with a value are taken out first: "/MAUS=0" holds "/M", "/LAND=..." could
// hold others, and neither must open a view.
std::string WithoutValueSwitches(std::string tail) {
    for (const char* name : {"/LAND=", "/MAUS=", "/SPRACHE="}) {
        for (auto at = tail.find(name); at != std::string::npos; at = tail.find(name)) {
            const auto end = tail.find_first_of(" /", at + 1);
            tail.erase(at, end == std::string::npos ? std::string::npos : end - at);
        }
    }
    return tail;
}
}  // namespace

void ApplySwitches(std::string_view rawTail) {
    const std::string fullTail = UpperAscii(rawTail);
    settings.mouseSwitch = fullTail.find("/MAUS=0") == std::string::npos;
    // Without the switch the language stays as the start chose it from the locale.
    if (const auto at = fullTail.find("/SPRACHE="); at != std::string::npos) {
        const auto end = fullTail.find_first_of(" /", at + 9);
        if (const auto language = LanguageNamed(fullTail.substr(at + 9, end == std::string::npos ? end : end - at - 9)))
            SetLanguage(*language);
    }
    const std::string tail = WithoutValueSwitches(fullTail);
    const auto has = [&](const char* sw) { return tail.find(sw) != std::string::npos; };
    settings.monoSwitch = has("/MONO");
    if (has("/TEST")) settings.testMode = true;
    for (const char* port : {"/LPT1", "/LPT2", "/LPT3"}) {
        if (has(port)) {
            settings.printerPort = std::string(port + 1) + ":";
            settings.portFromCommandLine = true;
        }
    }
    settings.markSundays = !has("/S=0");
    settings.markHolidays = !has("/F=0");
    settings.monthSwitch = !has("/M=0");
    if (has("/HCOPY")) {
        settings.hardcopyEnabled = true;
        settings.hardcopyToFile = false;
    }
    if (has("/HCOPYF")) {
        settings.hardcopyEnabled = true;
        settings.hardcopyToFile = true;
    }
    const char* views[] = {"/J", "/M", "/B", "/U", "/Z"};
    for (int v = 0; v < 5; ++v)
        if (has(views[v])) settings.startView = v + 1;
}

void LoadSettingsFiles(int which) {
    settings.printerDefined = false;
    if (which == 0 || which == 1) ForgetParamFile();
    if (which == 0 || which == 2) {
        // A missing file is no user printer, silently; one that is there but cannot be read
        // is said, since the user printer then falls back to the first model. Start-up never
        // writes the file, and its editor tells what it could not take.
        const FileLoad load = LoadFileWithRetry("DRUDEF.DAT", PrinterDefinitionMaxBytes + 1);
        if (load.error == 0)
            settings.printerDefined = ReadPrinterDefinitionFile(load.bytes, settings.printerDefs).usable;
    }
    if (which == 0 || which == 1) {
        LoadParamFile();
    }
    if (!settings.printerDefined && settings.printerModel == 9) settings.printerModel = 1;
    settings.userPrinterName = settings.printerDefs[1];
    const std::string& port = settings.printerPort;
    if (port != "LPT1:" && port != "LPT2:" && port != "LPT3:") settings.printerPort = "LPT1:";
    ApplyPrinterModel();
    if (which == 0 || which == 1) RememberParamFileSettings();
}

int DetectVideo() { return Backend().ColorCount() >= 8 ? 1 : 2; }

void StartUpSettings() {
    // First, so that an error in the steps below counts as one before the main menu.
    ResetMainLoopState();
    SetColors(7, 0);
    Video().Clear();
    const bool keptColorDisplay = settings.colorDisplay;
    settings = Settings{};
    runState = RunState{};
    settings.colorDisplay = keptColorDisplay;
    runState.startDate = TodayText();
    PutSettingsIntoParamList();
    ApplySwitches(commandTail);
    settings.helpFileName = HelpFileName(CurrentLanguage() == Language::English);
    Backend().SetMouse(settings.mouseSwitch);
    LoadSettingsFiles(0);
    settings.videoAdapter = DetectVideo();
    if (settings.videoAdapter == 1) settings.colorDisplay = true;
    else if (settings.videoAdapter == 2) settings.colorDisplay = false;
    if (settings.monitorSetting == 1 || settings.monoSwitch) settings.colorDisplay = false;
    SetColors(7, 0);
    SetCursor(false);
    runState.lastExitKey = 0;
    SetColorRole(ColorRole::Normal);
}

void StartUp() {
    StartUpSettings();
    // The year the screens share, fresh at every start and restart; its rules are read when a
    // screen opens.
    ShownYear shown;
    shown.year = Today().year;
    // Once a run: a restart after an error must not copy the file again.
    static bool landApplied = false;
    if (!landApplied) {
        landApplied = true;
        if (const std::string code = LandSwitchCode(commandTail); !code.empty()) {
            const std::string message = ApplyLandSwitch(code);
            if (!message.empty()) ShowMessage(message, "0");
        }
    }
    if (settings.startView > 0) {
        DrawMainFrame(ColorRole::MainFrame);
        DrawTitleLine("ZELO " + settings.versionText, "", runState.startDate, ColorRole::TitleLine);
        runState.inFunction = true;
        OpenEntryScreen(settings.startView, shown);
        settings.startView = 0;
    }
    MainLoop(shown);
}

}  // namespace zelo
