/*
 * Hands the command line and the terminal backend's maker to RunProgram.
 */
#include "app/program.h"
#include "ui/terminal.h"

int main(int argc, char** argv) { return zelo::RunProgram(argc, argv, zelo::MakeTerminalBackend); }
