// Screen save and restore, and the selection menus.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/colors.h"

namespace zelo {

// Cells of a rectangle, row by row, character then attribute.
std::string SaveScreenRect(int top, int left, int bottom, int right);
// Writes a copy back; returns "" for the caller to store into its holder.
std::string RestoreScreenRect(int top, int left, int bottom, int right, std::string_view copy);

using CellBuffer = std::vector<unsigned char>;
CellBuffer& MenuBuffer();
CellBuffer& HelpBuffer();
// direction 0: screen to buffer, 1: buffer to screen.
void StoreScreenArea(int top, int left, int bottom, int right, CellBuffer& buffer, int direction);

// entries[0] is unused (or the title); entries[1..n] all as wide as entries[1].
// helps[1..n]: a help page number, a description for row 24, or "".
using MenuTexts = std::vector<std::string>;
// Where a menu stands and how it looks.
struct MenuLayout {
    int row = 1, column = 1;  // the first entry
    std::string_view frameSet;
    ColorRole selectedRole = ColorRole::SelectedEntry;
    ColorRole normalRole = ColorRole::MenuEntry;
    int frameFg = 14, frameBg = 0;
};
void SelectFromMenu(const MenuLayout& layout, int n, const MenuTexts& entries, const MenuTexts& helps, int& choice);
// The highlight starts on entry `initial` (1 when out of range).
int TitledMenu(int row, int column, int n, const MenuTexts& entries, const MenuTexts& helps, int initial = 1);
int TitledPopupMenu(int row, int column, int n, const MenuTexts& entries, const MenuTexts& helps);

// A double frame over the screen with its title centred on an accent line and a rule under it.
void DrawTitledBox(int top, int left, int bottom, int right, std::string_view title);

// A boxed menu too long for one column: entries[1..n] (all as wide as entries[1]) fill
// columns of rowsPerColumn from top to bottom, under a title row. Up and Down walk all
// entries, Left and Right go to the neighbouring column, Home and End to the first and last
// entry. The box is centred on the screen; the screen under it is restored. Returns the
// chosen entry 1..n, or 0 for ESC.
int SelectFromColumns(std::string_view title, const MenuTexts& entries, int rowsPerColumn);

}  // namespace zelo
