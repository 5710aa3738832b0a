// Colour roles 0..23 and the text cursor.
#pragma once

namespace zelo {

// Selects the colours of a role (colour or monochrome table by ColorDisplay) for all
// following output; returns role. A role outside 0..23 gives black on black.
int SetColorRole(int role);
int CurrentColorRole();
// 0 hides the cursor, anything else shows it; returns visible.
int SetCursor(int visible);
int CursorVisible();
// Sets foreground and background colours directly (the routines that name no role).
void SetColors(int fg, int bg);

}  // namespace zelo
