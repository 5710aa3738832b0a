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
    std::string versionText = "2.20";
    std::string helpFileName = "ZELO.HLP";
    bool hardcopyEnabled = false;  // "/HCOPY" or "/HCOPYF": F9 saves the screen
    bool hardcopyToFile = false;   // "/HCOPYF": into a BILDnnn file instead of to the printer
    bool testMode = false;         // "/TEST"
    int startView = 0;
    std::string printerPort = "LPT1:";
    bool portFromCommandLine = false;  // "/LPTn": the port of the parameter file is not taken
    int minYear = 1901;
    int maxYear = 2099;
    int printerModel = 0;
    std::string printerName;
    std::string userPrinterName = "Drucker def";
    int printerGraphicFrames = 1;
    int printerNLQ = 0;
    int printerCharset = 0;
    int printerPins = 9;
    bool largeLetteringPossible = true;
    bool printerDefined = false;  // DRUDEF.DAT holds a usable definition
    int monitorSetting = 0;
    int pageLength = 70;
    int firstLineOffset = 0;
    bool markSundays = true;   // false with "/S=0"
    bool markHolidays = true;  // false with "/F=0"
    bool monthSwitch = true;   // false with "/M=0"
    bool mouseSwitch = true;   // false with "/MAUS=0": no mouse reporting
    bool monoSwitch = false;   // true with "/MONO"
    int videoAdapter = 0;
    bool colorDisplay = false;

    // Image of the parameter file, items 0..21.
    std::array<std::string, 22> paramList{};
    // Image of the printer definition file; items 1..30, item 0 unused.
    std::array<std::string, 31> printerDefs{};
};

inline Settings settings;

}  // namespace zelo
