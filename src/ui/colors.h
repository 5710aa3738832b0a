// Colour roles 0..23 and the text cursor.
#pragma once

#include <cstdint>

namespace zelo {

// Drawing names a role, never a colour; each role has a colour and a monochrome pair.
// Roles the program does not use have no name here; ColorRole{n} still selects them.
enum class ColorRole : int {
    Normal = 0,          // normal text of screens and menus; every menu screen starts from it
    Accent = 1,          // menu titles, the help window's hint row, option labels, the current cell
    TitleLine = 5,       // title line (row 2) and header band (row 3)
    HeaderText = 6,      // header text on row 3
    KeyBar = 11,         // key bar text
    KeyHighlight = 12,   // key names between braces in key bars and messages
    Field = 16,          // input fields and computed result values
    MainFrame = 17,      // the main frame
    MenuEntry = 19,      // unselected menu entries
    SelectedEntry = 20,  // the selected menu entry, labels of the status panel
    Message = 21,        // message box, help window frame
    Table = 22,          // boxes and headers of result tables and editors
    TableEntry = 23,     // the rows inside such tables and record lists
};

// Selects the colours of a role (colour or monochrome table by ColorDisplay) for all
// following output; returns role. A role outside 0..23 gives black on black.
ColorRole SetColorRole(ColorRole role);
ColorRole CurrentColorRole();

// Selects again, as it goes out of scope, the role that was in force when it was made.
class KeepColorRole {
public:
    KeepColorRole() : role_(CurrentColorRole()) {}
    ~KeepColorRole() { SetColorRole(role_); }
    KeepColorRole(const KeepColorRole&) = delete;
    KeepColorRole& operator=(const KeepColorRole&) = delete;

private:
    ColorRole role_;
};
// The attribute byte a role gives on the display in use, without selecting it.
std::uint8_t ColorRoleAttribute(ColorRole role);
// Shows or hides the cursor.
void SetCursor(bool visible);
bool CursorVisible();
// Sets foreground and background colours directly (the routines that name no role).
void SetColors(int fg, int bg);

}  // namespace zelo
