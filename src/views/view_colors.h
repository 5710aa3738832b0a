// Colours of the calendar screens, which name text-mode colours rather than roles: one pair
// for colour displays and one for monochrome displays.
#pragma once

#include <string_view>

namespace zelo {

struct ColorPair {
    int fg;
    int bg;
};

struct ViewColor {
    ColorPair color;
    ColorPair mono;
};

// Sets the pair that fits settings.ColorDisplay.
void UseColor(const ViewColor& c);

// Writes text from (row, column): "{" switches to the highlight colours, "}" back; the braces
// take no column.
void WriteBracedAt(int row, int column, std::string_view text, const ViewColor& normal,
                   const ViewColor& highlight);

}  // namespace zelo
