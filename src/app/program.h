// The program's entry: command line, terminal set-up, start-up and main loop.
#pragma once

namespace zelo {

int RunProgram(int argc, char** argv);

}  // namespace zelo
