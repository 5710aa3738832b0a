#include "calc/screen_print.h"

namespace zelo {

void PrintScreenArea(int top, int left, int bottom, int right) {
    // The screen hardcopy of the print layer is wired in here once it is available.
    (void)top;
    (void)left;
    (void)bottom;
    (void)right;
}

}  // namespace zelo
