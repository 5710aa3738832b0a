#include "ui/terminal_keys.h"

#include <array>
#include <utility>

#include "base/cp437.h"
#include "ui/keys.h"

namespace zelo {

namespace {

// Curses key names (as keyname() gives them) of the keys the program knows. The keypad
// keys a1/a3/c1/c3 and find/select are what some terminals send for Home, PgUp, End, PgDn.
constexpr std::array<std::pair<std::string_view, int>, 29> kKeyNames = {{
    {"KEY_F(1)", kKeyF1},     {"KEY_F(2)", kKeyF2},     {"KEY_F(3)", kKeyF3},
    {"KEY_F(4)", kKeyF4},     {"KEY_F(5)", kKeyF5},     {"KEY_F(6)", kKeyF6},
    {"KEY_F(7)", kKeyF7},     {"KEY_F(8)", kKeyF8},     {"KEY_F(9)", kKeyF9},
    {"KEY_F(10)", kKeyF10},   {"KEY_HOME", kKeyHome},   {"KEY_A1", kKeyHome},
    {"KEY_FIND", kKeyHome},   {"KEY_UP", kKeyUp},       {"KEY_PPAGE", kKeyPgUp},
    {"KEY_A3", kKeyPgUp},     {"KEY_LEFT", kKeyLeft},   {"KEY_RIGHT", kKeyRight},
    {"KEY_END", kKeyEnd},     {"KEY_C1", kKeyEnd},      {"KEY_SELECT", kKeyEnd},
    {"KEY_DOWN", kKeyDown},   {"KEY_NPAGE", kKeyPgDn},  {"KEY_C3", kKeyPgDn},
    {"KEY_DC", kKeyDel},      {"kLFT5", kKeyCtrlLeft},  {"kRIT5", kKeyCtrlRight},
    {"KEY_BACKSPACE", kKeyBackspace}, {"KEY_ENTER", kKeyEnter},
}};

constexpr std::size_t kLongestSequence = 64;

bool IsChar(const TerminalInput& in, char32_t ch) { return in.kind == TerminalInput::kChar && in.ch == ch; }

// Reads the rest of an unknown CSI or SS3 sequence: parameter and intermediate bytes up to
// the final byte. Something else in between is the next key.
void DropSequence(const std::function<TerminalInput()>& next, TerminalInput& carry) {
    for (std::size_t n = 0; n < kLongestSequence; ++n) {
        const TerminalInput in = next();
        if (in.kind == TerminalInput::kNone) return;
        if (in.kind == TerminalInput::kChar && in.ch >= 0x20 && in.ch <= 0x3F) continue;
        if (in.kind == TerminalInput::kChar && in.ch >= 0x40 && in.ch <= 0x7E) return;
        carry = in;
        return;
    }
}

}  // namespace

int KeyCodeOfCharacter(char32_t ch) {
    switch (ch) {
    case 8:
    case 127: return kKeyBackspace;
    case 10:
    case 13: return kKeyEnter;
    case 9: return kKeyTab;
    case 27: return kKeyEsc;
    default: break;
    }
    if (ch < 0x20 || (ch >= 0x80 && ch < 0xA0)) return -1;
    return UnicodeToCp437(ch);
}

int KeyCodeOfKeyName(std::string_view name) {
    for (const auto& [keyName, code] : kKeyNames)
        if (keyName == name) return code;
    return -1;
}

int DecodeKey(const TerminalInput& first, const std::function<TerminalInput()>& next,
              TerminalInput& carry) {
    carry = {};
    if (first.kind == TerminalInput::kFunction) return KeyCodeOfKeyName(first.name);
    if (first.kind != TerminalInput::kChar) return -1;
    if (first.ch != 27) return KeyCodeOfCharacter(first.ch);

    const TerminalInput after = next();
    if (after.kind == TerminalInput::kNone) return kKeyEsc;
    if (IsChar(after, 27) || after.kind == TerminalInput::kPasteStart) {
        carry = after;
        return kKeyEsc;
    }
    if (IsChar(after, '[') || IsChar(after, 'O')) DropSequence(next, carry);
    return -1;
}

std::vector<int> ReadPaste(const std::function<TerminalInput()>& next, std::size_t maxKeys) {
    // Bounds the reading too, so a terminal that never stops pasting cannot keep us here.
    constexpr std::size_t kMostRead = std::size_t{1} << 20;
    std::vector<int> keys;
    for (std::size_t n = 0; n < kMostRead; ++n) {
        const TerminalInput in = next();
        if (in.kind == TerminalInput::kNone || in.kind == TerminalInput::kPasteEnd) break;
        const int code = in.kind == TerminalInput::kChar ? KeyCodeOfCharacter(in.ch) : -1;
        if (keys.size() < maxKeys) keys.push_back(code);
        else if (keys.size() == maxKeys) keys.push_back(-1);
    }
    return keys;
}

}  // namespace zelo
