/*
 * Makes the key names of key bars, and areas that a waiting screen offers, answer to mouse clicks.
 * NoteKeyBar splits a bar's text into names, which go into keyNames with their place and key code.
 * When a click arrives inside GetKey, the offered areas are tried first and then KeyBarKeyAt
 * searches that list. Nothing removes names when the screen changes; a name is compared with the
 * screen at the click instead.
 */
#include "ui/mouse.h"

#include <array>
#include <string>

#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/video.h"

namespace zelo {

namespace {

struct KeyName {
    int row;
    int col;
    std::string text;
    int key;
};

// The key names drawn last; a newer one at the same place wins. Bounded: a few key bars.
constexpr std::size_t MaxKeyNames = 96;
std::vector<KeyName> keyNames;

// Words in braces that name no key, such as Weiter, arrive with -1 and are not kept.
void Remember(int row, int col, std::string text, int key) {
    if (key < 0) return;
    std::erase_if(keyNames, [&](const KeyName& k) { return k.row == row && k.col == col; });
    if (keyNames.size() >= MaxKeyNames) keyNames.erase(keyNames.begin());
    keyNames.push_back({row, col, std::move(text), key});
}

// These are character codes, not key codes: 27 is the left arrow here, while KeyEsc is also 27.
bool IsArrow(char c) { return c >= 24 && c <= 27; }

}  // namespace

int KeyOfName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, int>, 20> Names = {{
        {"F1", KeyF1},     {"F2", KeyF2},       {"F3", KeyF3},   {"F4", KeyF4},     {"F5", KeyF5},
        {"F6", KeyF6},     {"F7", KeyF7},       {"F8", KeyF8},   {"F9", KeyF9},     {"F10", KeyF10},
        {"ESC", KeyEsc},   {"ENTER", KeyEnter}, {"SPACE", ' '},  {"HOME", KeyHome}, {"END", KeyEnd},
        {"PGUP", KeyPgUp}, {"PGDN", KeyPgDn},   {"DEL", KeyDel}, {"ENTF", KeyDel},  {"POS1", KeyHome},
    }};
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const auto& [text, key] : Names)
        if (upper == text) return key;
    if (name.size() == 1) {
        const char c = name[0];
        switch (c) {
            case 24: return KeyUp;
            case 25: return KeyDown;
            case 26: return KeyRight;
            case 27: return KeyLeft;
            default: break;
        }
        if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';  // a J/N answer
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return c;
    }
    return -1;
}

// Braces take no column, just as WriteWithRoles prints none. From column 10, the text {F1} Hilfe
// {ESC} gives F1 at column 10 and ESC at column 19.
void NoteKeyBar(int row, int column, std::string_view bracedText) {
    int col = column;
    bool inside = false;
    std::string word;
    int wordCol = 0;
    auto endWord = [&] {
        if (!word.empty()) Remember(row, wordCol, word, KeyOfName(word));
        word.clear();
    };
    for (char c : bracedText) {
        if (c == '{' || c == '}') {
            endWord();
            inside = c == '{';
            continue;
        }
        if (inside) {
            if (c == ' ') {
                endWord();
            } else if (IsArrow(c)) {
                endWord();  // arrows stand side by side, each its own key
                Remember(row, col, std::string(1, c), KeyOfName(std::string_view(&c, 1)));
            } else {
                if (word.empty()) wordCol = col;
                word += c;
            }
        }
        ++col;
    }
    // Ends a name that runs up to the end of the text without a closing brace.
    endWord();
}

int KeyBarKeyAt(int row, int col) {
    // Newest first, so where names overlap the one drawn last wins, provided it still stands
    // there.
    for (auto k = keyNames.rbegin(); k != keyNames.rend(); ++k) {
        const int last = k->col + static_cast<int>(k->text.size()) - 1;
        if (k->row != row || col < k->col || col > last) continue;
        if (Video().RowText(row, k->col, last) == k->text) return k->key;
    }
    return -1;
}

int ChooseKeyOrClick(std::string_view keyList, const std::vector<ClickArea>& areas, int& clickedValue) {
    const ClickAreasWhileWaiting offered(&areas);
    for (;;) {
        const int key = GetKey();
        // Tested before the cast below, which would cut 0x103 down to 3 and look that up as a key.
        if (key == KeyAreaClicked) {
            clickedValue = ClickedAreaValue();
            return 0;
        }
        const auto pos = keyList.find(static_cast<char>(key));
        if (pos != std::string_view::npos) return static_cast<int>(pos) + 1;
        Beep();
    }
}

}  // namespace zelo
