// The main loop with its menu and status panel, the program-end question and the handler
// of unexpected errors.
#pragma once

#include "ui/shown_year.h"

namespace zelo {

// Thrown by ConfirmProgramEnd after "j": the program ends where it was started.
struct ProgramEndRequest {};

void ResetMainLoopState();
// One pass after another until the program ends (ProgramEndRequest) or an error escapes;
// the screens it opens share shown.
void MainLoop(ShownYear& shown);
int MainMenu(int firstEntry);
void StatusPanel();
void ConfirmProgramEnd();
// Reports an unexpected error; the caller restarts the program afterwards.
void ErrorHandler(int errorNumber, int deviceStatus);
// After midnight: today's date becomes the new StartDate, and the title line shows it.
void TakeNewDay();
// True once the main menu has been drawn since the last (re)start.
bool MainMenuShown();

}  // namespace zelo
