// What the program is set to do for this run: the parameter file (ZELOPAR.DAT) and the
// printer definition (DRUDEF.DAT) with their images, the command-line switches, and what
// start-up found out about the terminal. What it is doing at the moment is in run_state.h.
//
// Owner: start-up writes it (files, switches, the display); the configuration menu and the
// printer editor change it and save it to the files; every layer reads it. Every start and
// every restart after an error assigns a fresh Settings{} (with RunState{}) and loads the
// files again, so a restart brings back every default.
#pragma once

#include <array>
#include <string>

namespace zelo {

struct Settings {
    std::string VersionText = "2.20";
    std::string HelpFileName = "ZELO.HLP";
    int HardcopyEnabled = 0;  // "/HCOPY" or "/HCOPYF": F9 saves the screen
    int HardcopyToFile = 0;   // "/HCOPYF": into a BILDnnn file instead of to the printer
    int TestMode = 0;         // "/TEST"
    int StartView = 0;
    std::string PrinterPort = "LPT1:";
    int PortFromCommandLine = 0;  // "/LPTn": the port of the parameter file is not taken
    int MinYear = 1901;
    int MaxYear = 2099;
    int PrinterModel = 0;
    std::string PrinterName;
    std::string UserPrinterName = "Drucker def";
    int PrinterGraphicFrames = 1;
    int PrinterNLQ = 0;
    int PrinterCharset = 0;
    int PrinterPins = 9;
    int LargeLetteringPossible = 1;
    int PrinterDefined = 0;  // DRUDEF.DAT holds a usable definition
    int MonitorSetting = 0;
    int PageLength = 70;
    int FirstLineOffset = 0;
    int MarkSundays = 1;   // 0 with "/S=0"
    int MarkHolidays = 1;  // 0 with "/F=0"
    int MonthSwitch = 1;   // 0 with "/M=0"
    int MouseSwitch = 1;   // 0 with "/MAUS=0": no mouse reporting
    int MonoSwitch = 0;   // 1 with "/MONO"
    int VideoAdapter = 0;
    int ColorDisplay = 0;

    // Image of the parameter file, items 0..21.
    std::array<std::string, 22> ParamList{};
    // Image of the printer definition file; items 1..30, item 0 unused.
    std::array<std::string, 31> PrinterDefs{};
};

inline Settings settings;

}  // namespace zelo
