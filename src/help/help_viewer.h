// The context help window: shows the page of runState.helpContext from the help file.
#pragma once

namespace zelo {

// 1 while the help window is shown.
extern bool helpOpen;

// Shows page runState.helpContext in a window of the help file's width; Down, Up, PgDn and
// PgUp scroll (stopping at the top, wrapping to line 1 past the end), ESC closes it and
// restores screen, cursor and colour role. Refuses with a beep outside a function
// (InFunction false), while the window is open or while another dialog is open. This is the
// function to install as KeyHooks().help, and what the main menu's "Information" calls.
void HelpViewer();

// Sets runState.helpContext to page and shows it (the main menu's "Information" is page 7).
void ShowHelpPage(int page);

}  // namespace zelo
