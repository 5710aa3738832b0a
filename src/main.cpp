#include "app/program.h"

int main(int argc, char** argv) { return zelo::RunProgram(argc, argv, nullptr); }
