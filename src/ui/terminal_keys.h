// Key decoding of the terminal backend, free of the terminal so it can be tested: the bytes
// the terminal sends become characters, named function keys and clicks (InputBytes), and
// those become the program's key codes (ui/keys.h). Keys the program does not know decode
// to -1 and are dropped.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelo {

// One item read from the terminal.
struct TerminalInput {
    // PasteStart and PasteEnd: the markers a terminal in bracketed paste mode puts
    // around a pasted text.
    // Mouse: a mouse report; a press of the left button has its place in row and col.
    enum Kind { None, Char, Function, PasteStart, PasteEnd, Mouse };
    Kind kind = None;
    char32_t ch = 0;        // Char: the character (already decoded from UTF-8)
    std::string_view name;  // Function: the terminfo name of the key, e.g. "kf1" or "kLFT5"
    int row = -1;           // Mouse: row and column of the terminal, from 0; -1 for a report
    int col = -1;           // that is no press of the left button (release, wheel, motion)
};

// The bytes read from the terminal, taken apart. A bound sequence (a function key, a paste
// marker, the start of a mouse report) is recognised at the front; what is no sequence is
// UTF-8 text, and a byte that is no UTF-8 counts as the Latin-1 character of its value.
class InputBytes {
public:
    // Mouse reports come in two forms, told apart by the name of their start: "x10"
    // (three bytes follow) and "sgr" (numbers up to M or m). The first binding of a
    // sequence holds; `name` must outlive the object.
    void Bind(std::string_view sequence, TerminalInput::Kind kind, std::string_view name = {});
    // A terminal in a locale of one byte per character (ISO 8859-1 ...): each byte from 128
    // on is the character this table gives (0: the Latin-1 one), never the start of UTF-8.
    void SetByteCharacters(const std::array<char32_t, 128>& characters);
    void Add(const char* bytes, std::size_t length);
    bool Empty() const { return start_ >= pending_.size(); }
    // Bytes read and not yet taken apart.
    std::size_t Waiting() const { return pending_.size() - std::min(start_, pending_.size()); }
    // The next item, or None when nothing is left. While what was read can still grow into a
    // longer sequence or character, `more` is asked to add what arrives within a short wait;
    // it says whether anything came.
    TerminalInput Next(const std::function<bool()>& more);

private:
    std::string_view Rest() const { return std::string_view(pending_).substr(start_); }
    bool Need(std::size_t count, const std::function<bool()>& more);
    TerminalInput MouseReport(std::string_view form, const std::function<bool()>& more);
    TerminalInput Character(const std::function<bool()>& more);

    std::vector<std::pair<std::string, TerminalInput>> bound_;
    bool byteCharacters_ = false;
    std::array<char32_t, 128> highCharacters_{};
    std::string pending_;
    std::size_t start_ = 0;
};

// Code of a typed character: printable characters as their CP437 code, Backspace/DEL 8,
// line feed and carriage return 13, Tab 9, ESC 27; -1 for other control characters and
// for characters the code page lacks.
int KeyCodeOfCharacter(char32_t ch);

// Code of a function key by its terminfo name; -1 when the program has no such key.
int KeyCodeOfKeyName(std::string_view name);

// Decodes one key starting with `first`. `next` returns what is already waiting (None
// when nothing arrives in time); it is asked only after an ESC. Since InputBytes has already
// turned every sequence it knows into a function key, an ESC followed by "[" or "O" and more
// starts a sequence it does not know, which is read to its end and dropped. An ESC followed
// by anything else is ESC, and what followed it is handed back in `carry` (kind None
// otherwise) as the next key. Ctrl+C is F10. Returns the key code or -1.
int DecodeKey(const TerminalInput& first, const std::function<TerminalInput()>& next, TerminalInput& carry);

// The text of a paste, read with `next` after its start marker up to its end marker, or
// until nothing more arrives (a terminal that lost the end marker): each character as
// KeyCodeOfCharacter gives it, a function key inside as -1. At most maxKeys are kept; a
// longer paste ends in one -1 for the rest, which is read and dropped.
std::vector<int> ReadPaste(const std::function<TerminalInput()>& next, std::size_t maxKeys);

}  // namespace zelo
