#include "ui/terminal_keys.h"

#include <deque>

#include <gtest/gtest.h>

#include "ui/keys.h"

namespace zelo {
namespace {

TerminalInput Char(char32_t ch) { return {TerminalInput::Char, ch, {}}; }
TerminalInput Function(std::string_view name) { return {TerminalInput::Function, 0, name}; }

// Feeds DecodeKey from a queue, as the terminal would deliver what is already waiting.
struct Keyboard {
    std::deque<TerminalInput> waiting;
    int asked = 0;

    void TypeText(std::u32string_view text) {
        for (char32_t ch : text) waiting.push_back(Char(ch));
    }
    // Every key the queue decodes to, the dropped ones left out.
    std::vector<int> Keys() {
        std::vector<int> keys;
        TerminalInput carry;
        auto next = [this] {
            ++asked;
            if (waiting.empty()) return TerminalInput{};
            TerminalInput in = waiting.front();
            waiting.pop_front();
            return in;
        };
        while (!waiting.empty() || carry.kind != TerminalInput::None) {
            TerminalInput first = carry;
            if (first.kind == TerminalInput::None) first = next();
            const int key = DecodeKey(first, next, carry);
            if (key >= 0) keys.push_back(key);
        }
        return keys;
    }
};

TEST(TerminalKeys, CharactersBecomeCp437Codes) {
    const std::pair<char32_t, int> cases[] = {
        {U'a', 'a'},    {U'Z', 'Z'},    {U' ', 32},        {U'~', 126},
        {U'ä', 0x84},   {U'ö', 0x94},   {U'ü', 0x81},      {U'ß', 0xE1},
        {U'Ä', 0x8E},   {U'Ö', 0x99},   {U'Ü', 0x9A},      {U'é', 0x82},
        {U'§', -1},  // the PC's § is a graphic symbol below 32, no typed character
        {U'£', 0x9C},   {U'½', 0xAB},   {U'°', 0xF8},      {U'±', 0xF1},
        {U'µ', 0xE6},   {U'β', 0xE1},   {8, KeyBackspace}, {127, KeyBackspace},
        {13, KeyEnter}, {10, KeyEnter}, {9, KeyTab},       {27, KeyEsc},
        {1, -1},        {3, -1},        {31, -1},          {0x85, -1},
        {0x9F, -1},     {U'€', -1},     {U'中', -1},       {U'☺', -1},
        {0x1F600, -1},
    };
    for (const auto& [ch, code] : cases) EXPECT_EQ(KeyCodeOfCharacter(ch), code) << static_cast<int>(ch);
}

TEST(TerminalKeys, CursesKeyNamesBecomeExtendedCodes) {
    const std::pair<std::string_view, int> cases[] = {
        {"KEY_F(1)", KeyF1},
        {"KEY_F(2)", KeyF2},
        {"KEY_F(9)", KeyF9},
        {"KEY_F(10)", KeyF10},
        {"KEY_HOME", KeyHome},
        {"KEY_UP", KeyUp},
        {"KEY_PPAGE", KeyPgUp},
        {"KEY_LEFT", KeyLeft},
        {"KEY_RIGHT", KeyRight},
        {"KEY_END", KeyEnd},
        {"KEY_DOWN", KeyDown},
        {"KEY_NPAGE", KeyPgDn},
        {"KEY_DC", KeyDel},
        {"kLFT5", KeyCtrlLeft},
        {"kRIT5", KeyCtrlRight},
        {"KEY_BACKSPACE", KeyBackspace},
        {"KEY_ENTER", KeyEnter},
        {"KEY_A1", KeyHome},
        {"KEY_A3", KeyPgUp},
        {"KEY_C1", KeyEnd},
        {"KEY_C3", KeyPgDn},
        // Keys the program has no code for.
        {"KEY_F(11)", -1},
        {"KEY_F(12)", -1},
        {"KEY_F(0)", -1},
        {"KEY_F(13)", -1},
        {"KEY_IC", -1},
        {"KEY_BTAB", -1},
        {"KEY_SLEFT", -1},
        {"kLFT3", -1},
        {"kUP5", -1},
        {"KEY_MOUSE", -1},
        {"KEY_RESIZE", -1},
        {"", -1},
    };
    for (const auto& [name, code] : cases) EXPECT_EQ(KeyCodeOfKeyName(name), code) << name;
}

TEST(TerminalKeys, LoneEscIsEscAndAsksOnceWhatFollows) {
    Keyboard keyboard;
    keyboard.waiting = {Char(27)};
    EXPECT_EQ(keyboard.Keys(), std::vector<int>{KeyEsc});
    EXPECT_EQ(keyboard.asked, 2);  // the ESC itself, then the look for more
}

TEST(TerminalKeys, UnknownSequencesAndAltKeysAreDroppedWhole) {
    struct Case {
        const char* name;
        std::u32string_view typed;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"unknown CSI then a", U"\x1b[99~a", {'a'}},
        {"CSI with parameters and intermediate", U"\x1b[1;2 qb", {'b'}},
        {"unknown SS3", U"\x1bOzc", {'c'}},
        {"Alt+x", U"\x1bxd", {'d'}},
        {"Alt+ä", U"\x1bäe", {'e'}},
        {"two ESC", U"\x1b\x1b", {KeyEsc, KeyEsc}},
        {"ESC ESC then unknown", U"\x1b\x1b[99~f", {KeyEsc, 'f'}},
        {"sequence cut short", U"\x1b[12", {}},
        {"Ctrl+A between letters", U"g\x01h", {'g', 'h'}},
    };
    for (const Case& c : cases) {
        Keyboard keyboard;
        keyboard.TypeText(c.typed);
        EXPECT_EQ(keyboard.Keys(), c.keys) << c.name;
    }
}

TEST(TerminalKeys, KeyInsideUnknownSequenceIsKept) {
    // A function key that arrives where the rest of a sequence was expected is a key.
    Keyboard keyboard;
    keyboard.TypeText(U"\x1b[1");
    keyboard.waiting.push_back(Function("KEY_F(2)"));
    keyboard.waiting.push_back(Char(U'\x1b'));
    EXPECT_EQ(keyboard.Keys(), (std::vector<int>{KeyF2, KeyEsc}));
}

TEST(TerminalKeys, EndlessSequenceEndsAfterABound) {
    Keyboard keyboard;
    keyboard.TypeText(U"\x1b[");
    for (int i = 0; i < 1000; ++i) keyboard.waiting.push_back(Char(U'1'));
    const std::vector<int> keys = keyboard.Keys();
    // Bounded: the sequence is given up after a while; the digits after it are typed keys.
    EXPECT_FALSE(keys.empty());
    EXPECT_LT(keys.size(), 1000u);
    for (int key : keys) EXPECT_EQ(key, '1');
}

TEST(TerminalKeys, PasteIsReadToItsEndMarkerAndBounded) {
    const auto next = [](std::deque<TerminalInput>& waiting) {
        return [&waiting] {
            if (waiting.empty()) return TerminalInput{};
            TerminalInput in = waiting.front();
            waiting.pop_front();
            return in;
        };
    };
    std::deque<TerminalInput> waiting = {Char(U'2'), Char(U'ä'), Function("KEY_F(1)"),
                                         Char(10),   Char(U'€'), TerminalInput{TerminalInput::PasteEnd, 0, {}},
                                         Char(U'x')};
    EXPECT_EQ(ReadPaste(next(waiting), 100), (std::vector<int>{'2', 0x84, -1, KeyEnter, -1}));
    ASSERT_EQ(waiting.size(), 1u);  // what follows the end marker is typed again

    waiting = {Char(U'a'), Char(U'b')};  // the end marker got lost
    EXPECT_EQ(ReadPaste(next(waiting), 100), (std::vector<int>{'a', 'b'}));

    waiting.assign(10, Char(U'z'));
    waiting.push_back(TerminalInput{TerminalInput::PasteEnd, 0, {}});
    EXPECT_EQ(ReadPaste(next(waiting), 3), (std::vector<int>{'z', 'z', 'z', -1}));
    EXPECT_TRUE(waiting.empty());
}

TEST(TerminalKeys, PasteStraightAfterEscIsKept) {
    Keyboard keyboard;
    keyboard.waiting = {Char(27), TerminalInput{TerminalInput::PasteStart, 0, {}}};
    TerminalInput carry;
    EXPECT_EQ(DecodeKey(
                  keyboard.waiting.front(),
                  [&] {
                      keyboard.waiting.pop_front();
                      return keyboard.waiting.front();
                  },
                  carry),
              KeyEsc);
    EXPECT_EQ(carry.kind, TerminalInput::PasteStart);
}

TEST(TerminalKeys, FunctionKeysNeedNoLookAhead) {
    Keyboard keyboard;
    keyboard.waiting = {Function("KEY_UP"), Function("KEY_F(12)"), Function("kRIT5")};
    EXPECT_EQ(keyboard.Keys(), (std::vector<int>{KeyUp, KeyCtrlRight}));
    EXPECT_EQ(keyboard.asked, 3);
}

}  // namespace
}  // namespace zelo
