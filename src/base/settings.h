// The program settings: one struct, one instance, shared by every layer. A restart
// assigns a fresh Settings{} and so brings back every default.
#pragma once

#include <array>
#include <string>

#include "base/help_pages.h"

namespace zelo {

struct Settings {
    std::string VersionText = "2.20";
    std::string HelpFileName = "ZELO.HLP";
    int HelpContext = HelpPages::None;
    int InFunction = 0;
    int DialogOpen = 0;
    std::string ErrorContext;
    int FieldCursorRow = 1;
    int FieldCursorCol = 1;
    int HardcopyEnabled = 0;
    int HardcopyToFile = 0;
    int TestMode = 0;
    int StartView = 0;
    std::string PrinterPort = "LPT1:";
    int PortFromCommandLine = 0;
    std::string StartDate;  // DD.MM.YYYY, set at start-up
    int SelectedYear = 0;
    int MinYear = 1901;
    int MaxYear = 2099;
    int lastExitKey = 0;
    int PrinterModel = 0;
    std::string PrinterName;
    std::string UserPrinterName = "Drucker def";
    int PrinterGraphicFrames = 1;
    int PrinterNLQ = 0;
    int PrinterCharset = 0;
    int PrinterPins = 9;
    int LargeLetteringPossible = 1;
    int PrinterDefined = 0;
    int MonitorSetting = 0;
    int PageLength = 70;
    int FirstLineOffset = 0;
    int MarkSundays = 1;
    int MarkHolidays = 1;
    int MonthSwitch = 1;  // 0 with "/M=0"
    int MouseSwitch = 1;  // 0 with "/MAUS=0": no mouse reporting
    // A day clicked in the monthly calendar, DD.MM.YYYY, for the first date field of the
    // date calculations the next time they open; "" when none.
    std::string PickedDate;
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
