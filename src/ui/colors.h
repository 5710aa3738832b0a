// Colour roles 0..23 and the text cursor.
#pragma once

#include <cstdint>

namespace zelo {

// The roles that have a use of their own, by their number in the role table; the others
// are chosen by number.
enum class ColorRole : int {
    Normal = 0,          // text of screens and menus; every menu screen starts from it
    Title = 1,           // menu and list titles, the help window's hint row, option labels
    TitleLine = 5,       // the title line (row 2) and the header band (row 3)
    HeaderText = 6,      // the header text on row 3
    KeyBar = 11,         // key bar text
    KeyName = 12,        // highlighted key names in key bars and messages
    Field = 16,          // input fields and computed result values
    MainFrame = 17,      // the main frame
    MenuEntry = 19,      // unselected menu entries
    MenuSelection = 20,  // the selected menu entry, labels of the status panel
    Message = 21,        // message box, help window frame
    Table = 22,          // frames and heads of result tables
    TableEntry = 23,     // the entries of the payment and vacation tables
};

// Selects the colours of a role (colour or monochrome table by ColorDisplay) for all
// following output; returns role. A role outside 0..23 gives black on black.
int SetColorRole(int role);
inline int SetColorRole(ColorRole role) { return SetColorRole(static_cast<int>(role)); }
int CurrentColorRole();
// The attribute byte a role gives on the display in use, without selecting it.
std::uint8_t ColorRoleAttribute(int role);
inline std::uint8_t ColorRoleAttribute(ColorRole role) { return ColorRoleAttribute(static_cast<int>(role)); }
// 0 hides the cursor, anything else shows it; returns visible.
int SetCursor(int visible);
int CursorVisible();
// Sets foreground and background colours directly (the routines that name no role).
void SetColors(int fg, int bg);

}  // namespace zelo
