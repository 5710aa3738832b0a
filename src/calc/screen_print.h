// Printing a rectangle of the screen from the calculation screens.
#pragma once

namespace zelo {

// Rows top..bottom, columns left..right.
void PrintScreenArea(int top, int left, int bottom, int right);

}  // namespace zelo
