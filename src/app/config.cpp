#include "app/config.h"

#include "app/functions.h"
#include "app/main_loop.h"
#include "app/param_file.h"
#include "base/numbers.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "base/translation.h"
#include "print/printer_codes.h"
#include "ui/toolkit.h"

namespace zelo {

namespace {

void DrawBackgroundBlock() {
    SetColorRole(ColorRole::Normal);
    DrawBox(13, 2, 23, 30, settings.colorDisplay ? std::string("         ") : FrameShade);
}

}  // namespace

void ConfigMenu(int row, int column) {
    for (;;) {
        runState.helpContext = HelpPages::Configuration;
        DrawBackgroundBlock();
        StatusPanel();
        const int choice = TitledMenu(
            row, column, 4,
            {std::string(Tr("  K O N F I G  ")), std::string(Tr(" Monitor       ")), std::string(Tr(" Drucker       ")),
             std::string(Tr(" Papier        ")), std::string(Tr(" Hauptmenü     "_cp))},
            {"", "6", "6", "6", ""});
        DrawBackgroundBlock();
        if (choice == 0 || choice == 4) return;
        if (choice == 1) {
            MonitorMenu(row, column);
            SaveParamFileIfChanged();
            Functions().infoScreen();
        } else if (choice == 2) {
            PrinterMenu(row, column);
            SaveParamFileIfChanged();
        } else if (choice == 3) {
            PaperMenu(row, column);
            SaveParamFileIfChanged();
        }
    }
}

void MonitorMenu(int row, int column) {
    const int choice = TitledMenu(
        row, column, 2,
        {std::string(Tr(" M O N I T O R ")), std::string(Tr(" Automatik     ")), std::string(Tr(" Monochrome    "))},
        {"", std::to_string(HelpPages::MonitorMenu), std::to_string(HelpPages::MonitorMenu)});
    if (choice == 1) {
        settings.monitorSetting = 0;
        settings.colorDisplay = settings.videoAdapter == 1;
    } else if (choice == 2) {
        settings.monitorSetting = 1;
        settings.colorDisplay = false;
    }
}

void PrinterMenu(int row, int column) {
    const MenuTexts entries{std::string(Tr("  D R U C K E R  ")),
                            "  EPSON FX-80    ",
                            "  EPSON LQ/SQ    ",
                            "  EPSON LX-800   ",
                            "  CITIZEN SWIFT  ",
                            "  STAR  LC 24-10 ",
                            "  " + PadRight(settings.userPrinterName, 15)};
    const int n = settings.printerDefined ? 6 : 5;
    static constexpr int ModelOfEntry[] = {0, 1, 2, 5, 3, 4, 9};
    // On the printer in use, so that a stray Enter keeps it.
    int current = 1;
    for (int entry = 1; entry <= n; ++entry)
        if (ModelOfEntry[entry] == settings.printerModel) current = entry;
    const int choice = TitledMenu(row, column, n, entries, {"", "", "", "", "", "", ""}, current);
    if (choice >= 1 && choice <= n) settings.printerModel = ModelOfEntry[choice];
    ApplyPrinterModel();
}

void PaperMenu(int row, int column) {
    const int choice = TitledMenu(row, column, 3,
                                  {std::string(Tr("   P A P I E R   ")), std::string(Tr(" 70 Zeilen/Seite ")),
                                   std::string(Tr(" 72 Zeilen/Seite ")), std::string(Tr(" Erste Druckzeile"))},
                                  {"", "", "", ""});
    if (choice == 1) settings.pageLength = 70;
    else if (choice == 2) settings.pageLength = 72;
    else if (choice == 3) {
        SetColorRole(ColorRole::Normal);
        DrawBox(row, column, row + 2, column + 22, FrameDouble);
        WriteAt(row + 1, column + 1, Tr(" Erste Druckzeile "));
        const std::string number = NumberText(settings.firstLineOffset + 1);
        const std::string initial = number.substr(number.size() >= 2 ? number.size() - 2 : 0);
        const std::string field =
            EditField(row + 1, column + 19, 2, initial, InputType::Digits, "", KeyList({KeyEnter})).text;
        settings.firstLineOffset = std::max(0, NumericInt(field) - 1);
    }
}

}  // namespace zelo
