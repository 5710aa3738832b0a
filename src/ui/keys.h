// Key codes: ordinary keys are their CP437 code; extended keys are 100 + the PC scan code.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace zelo {

enum KeyCode : int {
    kKeyBackspace = 8,
    kKeyTab = 9,
    kKeyEnter = 13,
    kKeyEsc = 27,
    kKeyF1 = 159,
    kKeyF2 = 160,
    kKeyF3 = 161,
    kKeyF4 = 162,
    kKeyF5 = 163,
    kKeyF6 = 164,
    kKeyF7 = 165,
    kKeyF8 = 166,
    kKeyF9 = 167,
    kKeyF10 = 168,
    kKeyHome = 171,
    kKeyUp = 172,
    kKeyPgUp = 173,
    kKeyLeft = 175,
    kKeyRight = 177,
    kKeyEnd = 179,
    kKeyDown = 180,
    kKeyPgDn = 181,
    kKeyDel = 183,
    kKeyCtrlLeft = 215,
    kKeyCtrlRight = 216,
    // Not a key: what a backend returns from a wait when the date has changed meanwhile
    // (midnight), so the screens that show today can draw it anew. GetKey never returns it.
    kKeyDayChange = 0x100,
    // Not a key either: a text was pasted into the terminal; the backend's TakePaste gives it.
    kKeyPaste = 0x101,
    // Not a key either: a click of the left mouse button (Backend().LastClick() says where).
    // GetKey turns it into the key of a key bar or menu entry under it, or drops it.
    kKeyMouseClick = 0x102,
    // What GetKey returns for a click on an area that the waiting screen offered.
    kKeyAreaClicked = 0x103,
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
