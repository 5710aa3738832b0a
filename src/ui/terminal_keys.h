// Key decoding of the terminal backend, free of curses so it can be tested: what the
// terminal delivers (characters and named curses keys) becomes the program's key codes
// (ui/keys.h). Keys the program does not know decode to -1 and are dropped.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace zelo {

// One item read from the terminal.
struct TerminalInput {
    // PasteStart and PasteEnd: the markers a terminal in bracketed paste mode puts
    // around a pasted text.
    // Mouse: a click of the left button (where is the backend's to keep).
    enum Kind { None, Char, Function, PasteStart, PasteEnd, Mouse };
    Kind kind = None;
    char32_t ch = 0;        // Char: the character (already decoded from UTF-8)
    std::string_view name;  // Function: the curses key name, e.g. "KEY_F(1)" or "kLFT5"
};

// Code of a typed character: printable characters as their CP437 code, Backspace/DEL 8,
// line feed and carriage return 13, Tab 9, ESC 27; -1 for other control characters and
// for characters the code page lacks.
int KeyCodeOfCharacter(char32_t ch);

// Code of a curses function key by its key name; -1 when the program has no such key.
int KeyCodeOfKeyName(std::string_view name);

// Decodes one key starting with `first`. `next` returns what is already waiting (None
// when nothing arrives in time); it is asked only after an ESC. Since curses has already
// turned every sequence it knows into a function key, an ESC followed by "[" or "O" starts
// a sequence it does not know, which is read to its end and dropped; an ESC followed by any
// other key is an Alt combination, also dropped. A second ESC or the start of a paste
// straight after an ESC belongs to what comes next and is handed back in `carry` (kind
// None otherwise). Returns the key code or -1.
int DecodeKey(const TerminalInput& first, const std::function<TerminalInput()>& next, TerminalInput& carry);

// The text of a paste, read with `next` after its start marker up to its end marker, or
// until nothing more arrives (a terminal that lost the end marker): each character as
// KeyCodeOfCharacter gives it, a function key inside as -1. At most maxKeys are kept; a
// longer paste ends in one -1 for the rest, which is read and dropped.
std::vector<int> ReadPaste(const std::function<TerminalInput()>& next, std::size_t maxKeys);

}  // namespace zelo
