// The information screen behind the main menu: frame, product logo, version and caption.
#pragma once

namespace zelo {

// Draws the whole screen for the display in use (settings.colorDisplay); leaves colour
// role 0 selected.
void InfoScreen();

}  // namespace zelo
