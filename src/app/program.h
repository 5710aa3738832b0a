// The program's entry: command line, screen set-up, start-up and main loop, restarts.
#pragma once

#include <memory>

#include "ui/backend.h"

namespace zelo {

using BackendFactory = std::unique_ptr<ScreenBackend> (*)();

// Runs the program; makeBackend gives the screen (nullptr keeps the current backend).
// Returns the process exit code.
int RunProgram(int argc, char** argv, BackendFactory makeBackend);

// Installs F1, F9 and F10 into the key reader.
void InstallGlobalKeys();

}  // namespace zelo
