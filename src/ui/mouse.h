// What a mouse click means: the keys of the key bars on the screen, and areas that a
// screen waiting for a key offers to a click (menu entries, the days of a month).
#pragma once

#include <string_view>
#include <vector>

namespace zelo {

// A key bar or message was written from (row, column) with this text: the key names in its
// braces ("F7", "ESC", "PgUp", the arrows, a single letter or digit) become clickable.
void NoteKeyBar(int row, int column, std::string_view bracedText);

// The key of a key bar name shown at the position, or -1. A name counts only while the
// screen still shows it there.
int KeyBarKeyAt(int row, int col);

// The code of a key name as key bars write it ("F2", "ESC", "\x18" for Up), or -1.
int KeyOfName(std::string_view name);

// A part of the screen that a click chooses: one row, columns left..right.
struct ClickArea {
    int row;
    int left;
    int right;
    int value;
};

// ChooseKey that also takes a click on one of the areas: the key's position 1..n in the
// list, or 0 after a click, with clickedValue the area's value.
int ChooseKeyOrClick(std::string_view keyList, const std::vector<ClickArea>& areas, int& clickedValue);

}  // namespace zelo
