#include "ui/terminal_keys.h"

#include <array>
#include <utility>

#include "base/cp437.h"
#include "ui/keys.h"

namespace zelo {

namespace {

// Curses key names (as keyname() gives them) of the keys the program knows. The keypad
// keys a1/a3/c1/c3 and find/select are what some terminals send for Home, PgUp, End, PgDn.
constexpr std::array<std::pair<std::string_view, int>, 29> KeyNames = {{
    {"KEY_F(1)", KeyF1},     {"KEY_F(2)", KeyF2},     {"KEY_F(3)", KeyF3},     {"KEY_F(4)", KeyF4},
    {"KEY_F(5)", KeyF5},     {"KEY_F(6)", KeyF6},     {"KEY_F(7)", KeyF7},     {"KEY_F(8)", KeyF8},
    {"KEY_F(9)", KeyF9},     {"KEY_F(10)", KeyF10},   {"KEY_HOME", KeyHome},   {"KEY_A1", KeyHome},
    {"KEY_FIND", KeyHome},   {"KEY_UP", KeyUp},       {"KEY_PPAGE", KeyPgUp},  {"KEY_A3", KeyPgUp},
    {"KEY_LEFT", KeyLeft},   {"KEY_RIGHT", KeyRight}, {"KEY_END", KeyEnd},     {"KEY_C1", KeyEnd},
    {"KEY_SELECT", KeyEnd},  {"KEY_DOWN", KeyDown},   {"KEY_NPAGE", KeyPgDn},  {"KEY_C3", KeyPgDn},
    {"KEY_DC", KeyDel},      {"kLFT5", KeyCtrlLeft},  {"kRIT5", KeyCtrlRight}, {"KEY_BACKSPACE", KeyBackspace},
    {"KEY_ENTER", KeyEnter},
}};

constexpr std::size_t LongestSequence = 64;

bool IsChar(const TerminalInput& in, char32_t ch) { return in.kind == TerminalInput::Char && in.ch == ch; }

// Reads the rest of an unknown CSI or SS3 sequence: parameter and intermediate bytes up to
// the final byte. Something else in between is the next key.
void DropSequence(const std::function<TerminalInput()>& next, TerminalInput& carry) {
    for (std::size_t n = 0; n < LongestSequence; ++n) {
        const TerminalInput in = next();
        if (in.kind == TerminalInput::None) return;
        if (in.kind == TerminalInput::Char && in.ch >= 0x20 && in.ch <= 0x3F) continue;
        if (in.kind == TerminalInput::Char && in.ch >= 0x40 && in.ch <= 0x7E) return;
        carry = in;
        return;
    }
}

}  // namespace

int KeyCodeOfCharacter(char32_t ch) {
    switch (ch) {
        case 8:
        case 127: return KeyBackspace;
        case 10:
        case 13: return KeyEnter;
        case 9: return KeyTab;
        case 27: return KeyEsc;
        default: break;
    }
    if (ch < 0x20 || (ch >= 0x80 && ch < 0xA0)) return -1;
    return UnicodeToCp437(ch);
}

int KeyCodeOfKeyName(std::string_view name) {
    for (const auto& [keyName, code] : KeyNames)
        if (keyName == name) return code;
    return -1;
}

int DecodeKey(const TerminalInput& first, const std::function<TerminalInput()>& next, TerminalInput& carry) {
    carry = {};
    if (first.kind == TerminalInput::Function) return KeyCodeOfKeyName(first.name);
    if (first.kind != TerminalInput::Char) return -1;
    if (first.ch != 27) return KeyCodeOfCharacter(first.ch);

    const TerminalInput after = next();
    if (after.kind == TerminalInput::None) return KeyEsc;
    if (IsChar(after, 27) || after.kind == TerminalInput::PasteStart) {
        carry = after;
        return KeyEsc;
    }
    if (IsChar(after, '[') || IsChar(after, 'O')) DropSequence(next, carry);
    return -1;
}

std::vector<int> ReadPaste(const std::function<TerminalInput()>& next, std::size_t maxKeys) {
    // Bounds the reading too, so a terminal that never stops pasting cannot keep us here.
    constexpr std::size_t MostRead = std::size_t{1} << 20;
    std::vector<int> keys;
    for (std::size_t n = 0; n < MostRead; ++n) {
        const TerminalInput in = next();
        if (in.kind == TerminalInput::None || in.kind == TerminalInput::PasteEnd) break;
        const int code = in.kind == TerminalInput::Char ? KeyCodeOfCharacter(in.ch) : -1;
        if (keys.size() < maxKeys) keys.push_back(code);
        else if (keys.size() == maxKeys) keys.push_back(-1);
    }
    return keys;
}

}  // namespace zelo
