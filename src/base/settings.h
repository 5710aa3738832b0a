// What the program is set to do for this run: the parameter file (ZELOPAR.DAT) and the
// printer definition (DRUDEF.DAT) with their images, the command-line switches, and what
// start-up found out about the terminal. What it is doing at the moment is in run_state.h.
//
// Owner: start-up writes it (files, switches, the display); the configuration menu and the
// printer editor change it and save it to the files; every layer reads it. Every start and
// every restart after an error assigns a fresh Settings{} (with RunState{}) and loads the
// files again, so a restart brings back every default.
//
// Settings that a file holds as a number stay int even where the program knows only 0 and
// 1 (PrinterNLQ, PrinterGraphicFrames, MonitorSetting): a hand-edited value is written
// back as it was.
#pragma once

#include <array>
#include <string>

namespace zelo {

struct Settings {
    std::string VersionText = "2.20";
    std::string HelpFileName = "ZELO.HLP";
    bool HardcopyEnabled = false;  // "/HCOPY" or "/HCOPYF": F9 saves the screen
    bool HardcopyToFile = false;   // "/HCOPYF": into a BILDnnn file instead of to the printer
    bool TestMode = false;         // "/TEST"
    int StartView = 0;
    std::string PrinterPort = "LPT1:";
    bool PortFromCommandLine = false;  // "/LPTn": the port of the parameter file is not taken
    int MinYear = 1901;
    int MaxYear = 2099;
    int PrinterModel = 0;
    std::string PrinterName;
    std::string UserPrinterName = "Drucker def";
    int PrinterGraphicFrames = 1;
    int PrinterNLQ = 0;
    int PrinterCharset = 0;
    int PrinterPins = 9;
    bool LargeLetteringPossible = true;
    bool PrinterDefined = false;  // DRUDEF.DAT holds a usable definition
    int MonitorSetting = 0;
    int PageLength = 70;
    int FirstLineOffset = 0;
    bool MarkSundays = true;   // false with "/S=0"
    bool MarkHolidays = true;  // false with "/F=0"
    bool MonthSwitch = true;   // false with "/M=0"
    bool MouseSwitch = true;   // false with "/MAUS=0": no mouse reporting
    bool MonoSwitch = false;   // true with "/MONO"
    int VideoAdapter = 0;
    bool ColorDisplay = false;

    // Image of the parameter file, items 0..21.
    std::array<std::string, 22> ParamList{};
    // Image of the printer definition file; items 1..30, item 0 unused.
    std::array<std::string, 31> PrinterDefs{};
};

inline Settings settings;

}  // namespace zelo
