// The terminal backend (terminfo): shows the video memory on the terminal and reads the
// keyboard. The screen is rendered only when the program waits for a key or asks for a
// refresh, and then only the cells that changed since the last rendering are sent.
#pragma once

#include <memory>

#include "ui/backend.h"

namespace zelo {

// Takes over the terminal: alternate screen, keypad mode, colours, and handlers that give
// the terminal back on SIGINT, SIGTERM and SIGHUP (then exit with 128 + signal) and on a
// crash. nullptr when standard input or output is no terminal or its type is unknown.
// One terminal backend at a time; destroying it restores the terminal.
std::unique_ptr<ScreenBackend> MakeTerminalBackend();

// Gives the terminal back to the shell (normal screen, visible cursor, original modes).
// Safe at any time: without a terminal backend, twice, or before the program exits on a
// fatal error. Waiting for a key afterwards takes the terminal over again.
void RestoreTerminal();

}  // namespace zelo
