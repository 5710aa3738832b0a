#include "app/main_loop.h"

#include <array>
#include <cstdint>

#include "app/config.h"
#include "app/functions.h"
#include "app/param_file.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "base/translation.h"
#include "calendar/date_values.h"
#include "editors/editors.h"
#include "ui/toolkit.h"

namespace zelo {

namespace {

int lastMenuChoice = 1;
bool redrawInfoScreen = true;
bool mainMenuShown = false;

struct MenuEntry {
    std::string_view text;
    int helpPage;
};

const std::array<MenuEntry, 9> MainMenuEntries = {{
    {TrNoop(" Jahreskalender  "), HelpPages::YearlyCalendar},
    {TrNoop(" Monatskalender  "), HelpPages::MonthlyCalendar},
    {TrNoop(" Berechnen       "), HelpPages::DateCalculations},
    {TrNoop(" Urlaub          "), HelpPages::VacationPlanner},
    {TrNoop(" Zahlungstermine "), HelpPages::PaymentSchedule},
    {TrNoop(" Dateieditor     "), HelpPages::FileEditorMenu},
    {TrNoop(" Konfigurieren   "), HelpPages::Configuration},
    {TrNoop(" Information     "), HelpPages::Information},
    {TrNoop(" Ende            "), HelpPages::ProgramEnd},
}};

void DrawFunctionScreen() {
    DrawMainFrame(ColorRole::MainFrame);
    DrawTitleLine("ZELO " + settings.versionText, "", runState.startDate, ColorRole::TitleLine);
}

// Entry 9 and ESC: the end question from the menu.
void AskToEndFromMenu() {
    runState.inFunction = false;
    if (!runState.dialogOpen) {
        ConfirmProgramEnd();
        lastMenuChoice = 1;
    }
}

// The end question; true to end. An editor holding unsaved changes is named, and its
// changes are saved first on yes ("J", in English "Y" too); ESC, or a save the user cancels, goes back to it.
bool EndQuestionAnswered() {
    OpenEditorState& editor = OpenEditor();
    if (editor.unsavedChanges && editor.unsavedChanges()) {
        const YesNoAnswer answer = AskYesNoOrBack(
            Fill(Tr("Beenden: Änderungen an %1 speichern ? { J } { N }  Zurück { ESC }"_cp), {editor.what}));
        if (answer == YesNoAnswer::Back) return false;
        if (answer == YesNoAnswer::Yes) return editor.saveBeforeEnd();
    } else if (!AskYesNo(Tr("Programm beenden { J } { N }"))) {
        return false;
    }
    if (editor.discard) editor.discard();
    return true;
}

}  // namespace

void TakeNewDay() {
    const std::string old = runState.startDate;
    const std::string now = TodayText();
    if (now == old) return;
    runState.startDate = now;
    // The title line ends in column 77 with the date; rewrite it only where it is shown.
    const int column = 78 - static_cast<int>(old.size());
    if (old.empty() || Video().RowText(2, column, 77) != old) return;
    for (std::size_t i = 0; i < now.size() && i < old.size(); ++i) {
        const int col = column + static_cast<int>(i);
        Video().PutCell(2, col, static_cast<std::uint8_t>(now[i]), Video().AttrAt(2, col));
    }
}

void ResetMainLoopState() {
    lastMenuChoice = 1;
    redrawInfoScreen = true;
    mainMenuShown = false;
    runState.dialogOpen = false;
}

bool MainMenuShown() { return mainMenuShown; }

void MainLoop(ShownYear& shown) {
    const ProgramFunctions& f = Functions();
    for (;;) {
        runState.inFunction = true;
        if (redrawInfoScreen) f.infoScreen();
        const int choice = MainMenu(lastMenuChoice);
        lastMenuChoice = choice;
        SetColorRole(ColorRole::Normal);
        if (choice >= 1 && choice <= 5) DrawFunctionScreen();
        redrawInfoScreen = true;
        runState.errorContext.clear();
        switch (choice) {
            case 0:
                AskToEndFromMenu();
                redrawInfoScreen = false;
                break;
            case 1:
            case 2:
            case 3:
            case 4:
            case 5: OpenEntryScreen(choice, shown); break;
            case 6:
                runState.helpContext = HelpPages::FileEditorMenu;
                f.fileEditorMenu(14, 7);
                break;
            case 7:
                runState.helpContext = HelpPages::Configuration;
                ConfigMenu(14, 7);
                break;
            case 8:
                runState.helpContext = HelpPages::Information;
                f.helpViewer(HelpPages::Information);
                redrawInfoScreen = false;
                break;
            case 9:
                if (!runState.dialogOpen) {
                    AskToEndFromMenu();
                } else {
                    runState.inFunction = false;
                    redrawInfoScreen = false;
                }
                break;
            default: break;
        }
    }
}

int MainMenu(int firstEntry) {
    const ColorRole role = CurrentColorRole();
    const bool colour = settings.colorDisplay;
    if (colour) {
        SetColors(14, 1);
        DrawBox(13, 2, 24, 30, "         ");
    } else {
        SetColors(7, 0);
        DrawBox(13, 2, 24, 30, FrameShade);
    }
    MenuTexts entries{""};
    MenuTexts helps{""};
    for (const auto& e : MainMenuEntries) {
        entries.emplace_back(Tr(e.text));
        helps.push_back(std::to_string(e.helpPage));
    }
    StatusPanel();
    mainMenuShown = true;
    int choice = firstEntry;
    SelectFromMenu({.row = 14, .column = 7, .frameSet = FrameDouble, .frameFg = colour ? 14 : 15}, 9, entries, helps,
                   choice);
    SetColorRole(role);
    return choice;
}

void StatusPanel() {
    const bool colour = settings.colorDisplay;
    const KeepColorRole keepRole;
    SetColors(colour ? 14 : 15, 0);
    WriteAt(14, 43, "╔═══════════╤══════════════════╗"_cp);
    WriteAt(15, 43, "║           │                  ║"_cp);
    WriteAt(16, 43, "╟───────────┼──────────────────╢"_cp);
    WriteAt(17, 43, "║           │                  ║"_cp);
    WriteAt(18, 43, "╟───────────┼──────────────────╢"_cp);
    WriteAt(19, 43, "║           │                  ║"_cp);
    WriteAt(20, 43, "╚═══════════╧══════════════════╝"_cp);
    DrawBox(22, 43, 24, 55, FrameDouble);
    SetColorRole(ColorRole::SelectedEntry);
    WriteAt(15, 44, Tr("Drucker    "));
    WriteAt(17, 44, Tr("Blattlänge "_cp));
    WriteAt(19, 44, Tr("Erste Zeile"));
    WriteAt(23, 44, Tr(" Hilfe "));
    SetColors(colour ? 14 : 15, 0);
    WriteAt(23, 52, "F1");
    WriteAt(15, 57, settings.printerName);
    WriteAt(17, 57, NumberText(settings.pageLength));
    WriteAt(19, 57, NumberText(settings.firstLineOffset + 1));
}

void ConfirmProgramEnd() {
    if (runState.dialogOpen) return;
    runState.dialogOpen = true;
    if (!EndQuestionAnswered()) {
        runState.dialogOpen = false;
        return;
    }
    PutSettingsIntoParamList();
    // ESC in a retry dialog ends the program without writing the file.
    if (TryOpenFile(ParamFileName, FileCheck::Write) == 0) SaveParamFile();
    // Keys typed meanwhile must not reach the shell: the PC's whole keyboard buffer.
    Backend().DiscardTypedAhead(16);
    SetColors(7, 0);
    Video().Clear();
    // A terminal without an alternate screen (the Linux console) keeps what it shows last.
    Backend().Refresh();
    throw ProgramEndRequest{};
}

void ErrorHandler(int errorNumber, int deviceStatus) {
    const std::string message = Fill(Tr("Systemfehler {%1 }  {%2 }  { %3 }"),
                                     {NumberText(errorNumber), NumberText(deviceStatus), runState.errorContext});
    ShowMessage(message, "0");
}

}  // namespace zelo
