// Key codes: ordinary keys are their CP437 code; extended keys are 100 + the PC scan code.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace zelo {

enum KeyCode : int {
    KeyBackspace = 8,
    KeyTab = 9,
    KeyEnter = 13,
    KeyEsc = 27,
    KeyF1 = 159,
    KeyF2 = 160,
    KeyF3 = 161,
    KeyF4 = 162,
    KeyF5 = 163,
    KeyF6 = 164,
    KeyF7 = 165,
    KeyF8 = 166,
    KeyF9 = 167,
    KeyF10 = 168,
    KeyHome = 171,
    KeyUp = 172,
    KeyPgUp = 173,
    KeyLeft = 175,
    KeyRight = 177,
    KeyEnd = 179,
    KeyDown = 180,
    KeyPgDn = 181,
    KeyDel = 183,
    KeyCtrlLeft = 215,
    KeyCtrlRight = 216,
    // Not a key: what a backend returns from a wait when the date has changed meanwhile
    // (midnight), so the screens that show today can draw it anew. GetKey never returns it.
    KeyDayChange = 0x100,
    // Not a key either: a text was pasted into the terminal; the backend's TakePaste gives it.
    KeyPaste = 0x101,
    // Not a key either: a click of the left mouse button (Backend().LastClick() says where).
    // GetKey turns it into the key of a key bar or menu entry under it, or drops it.
    KeyMouseClick = 0x102,
    // What GetKey returns for a click on an area that the waiting screen offered.
    KeyAreaClicked = 0x103,
};

// A key list: a text whose characters are key codes.
// The code of the key at a position 1..n of a key list, as ChooseKey answers it.
inline int KeyAt(std::string_view keyList, int position) {
    return static_cast<unsigned char>(keyList[static_cast<std::size_t>(position - 1)]);
}

inline std::string KeyList(std::initializer_list<int> keys) {
    std::string list;
    for (int k : keys) list += static_cast<char>(k);
    return list;
}

}  // namespace zelo
