#include "app/program.h"

#include <cstdio>

namespace zelo {

int RunProgram(int, char**) {
    std::puts("ZELO");
    return 0;
}

}  // namespace zelo
