#include "app/startup.h"

#include "app/functions.h"
#include "app/holiday_chooser.h"
#include "app/main_loop.h"
#include "app/param_file.h"
#include "base/clock.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "calendar/date_values.h"
#include "print/printer_codes.h"
#include "formats/printer_definition.h"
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
    for (const char* name : {"/LAND=", "/MAUS="}) {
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
    settings.MouseSwitch = fullTail.find("/MAUS=0") == std::string::npos;
    const std::string tail = WithoutValueSwitches(fullTail);
    const auto has = [&](const char* sw) { return tail.find(sw) != std::string::npos; };
    settings.MonoSwitch = has("/MONO");
    if (has("/TEST")) settings.TestMode = true;
    for (const char* port : {"/LPT1", "/LPT2", "/LPT3"}) {
        if (has(port)) {
            settings.PrinterPort = std::string(port + 1) + ":";
            settings.PortFromCommandLine = true;
        }
    }
    settings.MarkSundays = !has("/S=0");
    settings.MarkHolidays = !has("/F=0");
    settings.MonthSwitch = !has("/M=0");
    if (has("/HCOPY")) {
        settings.HardcopyEnabled = true;
        settings.HardcopyToFile = false;
    }
    if (has("/HCOPYF")) {
        settings.HardcopyEnabled = true;
        settings.HardcopyToFile = true;
    }
    const char* views[] = {"/J", "/M", "/B", "/U", "/Z"};
    for (int v = 0; v < 5; ++v)
        if (has(views[v])) settings.StartView = v + 1;
}

void LoadSettingsFiles(int which) {
    settings.PrinterDefined = false;
    if (which == 0 || which == 2) {
        if (TryOpenFile("DRUDEF.DAT", FileCheck::SilentRead) == 0) {
            if (auto bytes = ReadFilePrefix("DRUDEF.DAT", kPrinterDefinitionMaxBytes + 1)) {
                const PrinterDefinitionRead read = ReadPrinterDefinitionFile(*bytes);
                // Silent, as a missing file is: start-up never writes the file, and its
                // editor tells what it could not take.
                settings.PrinterDefined = read.usable;
            }
        }
    }
    if (which == 0 || which == 1) {
        LoadParamFile();
    }
    if (!settings.PrinterDefined && settings.PrinterModel == 9) settings.PrinterModel = 1;
    settings.UserPrinterName = settings.PrinterDefs[1];
    const std::string& port = settings.PrinterPort;
    if (port != "LPT1:" && port != "LPT2:" && port != "LPT3:") settings.PrinterPort = "LPT1:";
    ApplyPrinterModel();
    if (which == 0 || which == 1) RememberParamFileSettings();
}

int DetectVideo() { return Backend().ColorCount() >= 8 ? 1 : 2; }

void StartUpSettings() {
    // First, so that an error in the steps below counts as one before the main menu.
    ResetMainLoopState();
    SetColors(7, 0);
    Video().Clear();
    const bool keptColorDisplay = settings.ColorDisplay;
    settings = Settings{};
    runState = RunState{};
    settings.ColorDisplay = keptColorDisplay;
    runState.StartDate = TodayText();
    runState.SelectedYear = Today().year;
    PutSettingsIntoParamList();
    ApplySwitches(commandTail);
    Backend().SetMouse(settings.MouseSwitch);
    LoadSettingsFiles(0);
    settings.VideoAdapter = DetectVideo();
    if (settings.VideoAdapter == 1) settings.ColorDisplay = true;
    else if (settings.VideoAdapter == 2) settings.ColorDisplay = false;
    if (settings.MonitorSetting == 1 || settings.MonoSwitch) settings.ColorDisplay = false;
    SetColors(7, 0);
    SetCursor(false);
    runState.lastExitKey = 0;
    SetColorRole(ColorRole::Normal);
}

void StartUp() {
    StartUpSettings();
    // Once a run: a restart after an error must not copy the file again.
    static bool landApplied = false;
    if (!landApplied) {
        landApplied = true;
        if (const std::string code = LandSwitchCode(commandTail); !code.empty()) {
            const std::string message = ApplyLandSwitch(code);
            if (!message.empty()) ShowMessage(message, "0");
        }
    }
    if (settings.StartView > 0) {
        DrawMainFrame(ColorRole::MainFrame);
        DrawTitleLine("ZELO " + settings.VersionText, "", runState.StartDate, ColorRole::TitleLine);
        runState.InFunction = true;
        OpenEntryScreen(settings.StartView);
        settings.StartView = 0;
    }
    MainLoop();
}

}  // namespace zelo
