#include "app/functions.h"

#include "ui/toolkit.h"

namespace zelo {

namespace {
// Screens that arrive with later work: the main loop has drawn their function frame.
void NotYetThere() {}
void NotYetThereAt(int, int) {}
void NoHelpYet(int) { Beep(); }
void PlainInfoScreen() {
    SetColors(0, 0);
    Video().Clear();
    SetColors(14, 1);
    DrawBox(1, 1, 25, 79, FrameDouble);
    SetColorRole(0);
}
}  // namespace

ProgramFunctions DefaultFunctions() {
    return ProgramFunctions{
        NotYetThere, NotYetThere,     NotYetThere, NotYetThere,
        NotYetThere, NotYetThereAt,   NoHelpYet,   PlainInfoScreen,
    };
}

ProgramFunctions& Functions() {
    static ProgramFunctions functions = DefaultFunctions();
    return functions;
}

}  // namespace zelo
