// The whole program on the headless backend, for tests of the layers that link it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/program.h"
#include "support/screen.h"

namespace zelo::test {

// Runs the program with the tail as its one argument (none when empty) until it ends or
// waits for a key beyond the script: its exit status, or nothing while it waits.
inline std::optional<int> RunProgramWith(std::string_view tail = "") {
    char name[] = "zelo";
    std::string arg(tail);
    char* argv[] = {name, arg.data(), nullptr};
    int status = 0;
    if (RunUntilReturnOrWait([&] { status = RunProgram(arg.empty() ? 1 : 2, argv, nullptr); }) ==
        ScreenEnd::WaitingForKey)
        return std::nullopt;
    return status;
}

}  // namespace zelo::test
