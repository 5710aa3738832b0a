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

TEST(TerminalKeys, TerminfoKeyNamesBecomeExtendedCodes) {
    const std::pair<std::string_view, int> cases[] = {
        {"kf1", KeyF1},
        {"kf2", KeyF2},
        {"kf9", KeyF9},
        {"kf10", KeyF10},
        {"khome", KeyHome},
        {"kcuu1", KeyUp},
        {"kpp", KeyPgUp},
        {"kcub1", KeyLeft},
        {"kcuf1", KeyRight},
        {"kend", KeyEnd},
        {"kcud1", KeyDown},
        {"knp", KeyPgDn},
        {"kdch1", KeyDel},
        {"kLFT5", KeyCtrlLeft},
        {"kRIT5", KeyCtrlRight},
        {"kbs", KeyBackspace},
        {"kent", KeyEnter},
        {"ka1", KeyHome},
        {"ka3", KeyPgUp},
        {"kc1", KeyEnd},
        {"kc3", KeyPgDn},
        // The keypad in application mode: its characters.
        {"kpADD", '+'},
        {"kpSUB", '-'},
        {"kpMUL", '*'},
        {"kpDIV", '/'},
        {"kpDOT", '.'},
        {"kpCMA", ','},
        {"kpZRO", '0'},
        // Keys the program has no code for.
        {"kf11", -1},
        {"kf12", -1},
        {"kf0", -1},
        {"kf13", -1},
        {"kich1", -1},
        {"kcbt", -1},
        {"kLFT", -1},
        {"kLFT3", -1},
        {"kUP5", -1},
        {"kmous", -1},
        {"KEY_F(1)", -1},  // a curses name is no terminfo name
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

TEST(TerminalKeys, UnknownSequencesAreDroppedWholeAndOtherKeysAfterEscKept) {
    struct Case {
        const char* name;
        std::u32string_view typed;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"unknown CSI then a", U"\x1b[99~a", {'a'}},
        {"CSI with parameters and intermediate", U"\x1b[1;2 qb", {'b'}},
        {"unknown SS3", U"\x1bOzc", {'c'}},
        {"ESC then x", U"\x1bxd", {KeyEsc, 'x', 'd'}},
        {"ESC then ä", U"\x1bäe", {KeyEsc, 0x84, 'e'}},
        {"ESC then Enter", U"\x1b\r", {KeyEsc, KeyEnter}},
        {"ESC then [ alone", U"\x1b[", {KeyEsc, '['}},
        {"ESC then O alone", U"\x1bO", {KeyEsc, 'O'}},
        {"two ESC", U"\x1b\x1b", {KeyEsc, KeyEsc}},
        {"ESC ESC then unknown", U"\x1b\x1b[99~f", {KeyEsc, 'f'}},
        {"sequence cut short", U"\x1b[12", {}},
        {"Ctrl+A between letters", U"g\x01h", {'g', 'h'}},
        {"Ctrl+C asks the end question", U"g\x03", {'g', KeyF10}},
    };
    for (const Case& c : cases) {
        Keyboard keyboard;
        keyboard.TypeText(c.typed);
        EXPECT_EQ(keyboard.Keys(), c.keys) << c.name;
    }
}

TEST(TerminalKeys, FunctionKeyStraightAfterEscIsKept) {
    Keyboard keyboard;
    keyboard.waiting = {Char(27), Function("kcud1"), Char(27), Function("kf1")};
    EXPECT_EQ(keyboard.Keys(), (std::vector<int>{KeyEsc, KeyDown, KeyEsc, KeyF1}));
}

TEST(TerminalKeys, KeyInsideUnknownSequenceIsKept) {
    // A function key that arrives where the rest of a sequence was expected is a key.
    Keyboard keyboard;
    keyboard.TypeText(U"\x1b[1");
    keyboard.waiting.push_back(Function("kf2"));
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
    std::deque<TerminalInput> waiting = {Char(U'2'), Char(U'ä'), Function("kf1"),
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
    keyboard.waiting = {Function("kcuu1"), Function("kf12"), Function("kRIT5")};
    EXPECT_EQ(keyboard.Keys(), (std::vector<int>{KeyUp, KeyCtrlRight}));
    EXPECT_EQ(keyboard.asked, 3);
}

// InputBytes with the sequences of a small terminal description, fed in pieces as reads
// would deliver them.
struct Reads {
    InputBytes input;
    std::deque<std::string> later;  // what each look for more brings
    int looks = 0;

    Reads() {
        input.Bind("\x1bOP", TerminalInput::Function, "kf1");
        input.Bind("\x1b[A", TerminalInput::Function, "kcuu1");
        input.Bind("\x1b[1;5D", TerminalInput::Function, "kLFT5");
        input.Bind("\x1b[A", TerminalInput::Function, "other");  // the first binding holds
        input.Bind("\x1b[200~", TerminalInput::PasteStart);
        input.Bind("\x1b[<", TerminalInput::Mouse, "sgr");
        input.Bind("\x1b[M", TerminalInput::Mouse, "x10");
    }
    // Every item, as "kind:value" strings.
    std::vector<std::string> Items(std::string_view first) {
        input.Add(first.data(), first.size());
        std::vector<std::string> items;
        const auto more = [this] {
            ++looks;
            if (later.empty()) return false;
            input.Add(later.front().data(), later.front().size());
            later.pop_front();
            return true;
        };
        for (TerminalInput in; (in = input.Next(more)).kind != TerminalInput::None;) {
            if (in.kind == TerminalInput::Char) items.push_back("char:" + std::to_string(in.ch));
            else if (in.kind == TerminalInput::Function) items.push_back("key:" + std::string(in.name));
            else if (in.kind == TerminalInput::PasteStart) items.push_back("paste");
            else if (in.kind == TerminalInput::Mouse)
                items.push_back("mouse:" + std::to_string(in.row) + "," + std::to_string(in.col));
        }
        return items;
    }
};

TEST(TerminalBytes, SequencesCharactersAndMouseReports) {
    using Items = std::vector<std::string>;
    struct Case {
        const char* name;
        const char* bytes;
        std::deque<std::string> later;
        Items items;
    };
    const Case cases[] = {
        {"key", "\x1bOP", {}, {"key:kf1"}},
        {"keys in one read", "\x1b[A\x1b[1;5Dx", {}, {"key:kcuu1", "key:kLFT5", "char:120"}},
        {"key over two reads", "\x1b[1;", {"5D"}, {"key:kLFT5"}},
        {"ESC alone", "\x1b", {}, {"char:27"}},
        {"start of a key, then other text", "\x1bO", {"x"}, {"char:27", "char:79", "char:120"}},
        {"unknown sequence stays characters", "\x1b[9", {}, {"char:27", "char:91", "char:57"}},
        {"UTF-8", "a\xc3\xa4\xe2\x82\xac", {}, {"char:97", "char:228", "char:8364"}},
        {"UTF-8 over two reads", "\xc3", {"\xa4"}, {"char:228"}},
        {"no UTF-8: Latin-1", "\xe4x\xc3", {}, {"char:228", "char:120", "char:195"}},
        {"overlong form", "\xe0\x80\xaf", {}, {"char:224", "char:128", "char:175"}},
        {"paste marker", "\x1b[200~a", {}, {"paste", "char:97"}},
        {"x10 press", "\x1b[M !+", {}, {"mouse:10,0"}},
        {"x10 release, then a key", "\x1b[M#!+\x1bOP", {}, {"mouse:-1,-1", "key:kf1"}},
        {"x10 over two reads", "\x1b[M ", {"!+"}, {"mouse:10,0"}},
        {"sgr press", "\x1b[<0;12;5M", {}, {"mouse:4,11"}},
        {"sgr press with Ctrl", "\x1b[<16;1;1M", {}, {"mouse:0,0"}},
        {"sgr release, wheel, right button",
         "\x1b[<0;2;2m\x1b[<64;2;2M\x1b[<2;2;2M",
         {},
         {"mouse:-1,-1", "mouse:-1,-1", "mouse:-1,-1"}},
        {"sgr cut short", "\x1b[<0;12", {}, {"mouse:-1,-1"}},
        {"sgr garbage ends the report", "\x1b[<0;xA", {}, {"mouse:-1,-1", "char:65"}},
    };
    for (const Case& c : cases) {
        Reads reads;
        reads.later = c.later;
        EXPECT_EQ(reads.Items(c.bytes), c.items) << c.name;
        EXPECT_TRUE(reads.later.empty()) << c.name;
    }
}

TEST(TerminalBytes, LocaleOfOneBytePerCharacterTakesEachByteAlone) {
    std::array<char32_t, 128> latin9{};
    for (int byte = 0xA0; byte < 0x100; ++byte) latin9[static_cast<std::size_t>(byte - 0x80)] = byte;
    latin9[0xA4 - 0x80] = U'€';
    Reads reads;
    reads.input.SetByteCharacters(latin9);
    // "ä" then a byte that would continue UTF-8, the euro sign, and a key after them.
    EXPECT_EQ(reads.Items("\xe4\xb6\xa4\x1bOP"),
              (std::vector<std::string>{"char:228", "char:182", "char:8364", "key:kf1"}));
    EXPECT_EQ(reads.looks, 0);
}

TEST(TerminalBytes, LooksForMoreOnlyWhileASequenceCanGrow) {
    Reads reads;
    EXPECT_EQ(reads.Items("ab\x1b[A"), (std::vector<std::string>{"char:97", "char:98", "key:kcuu1"}));
    EXPECT_EQ(reads.looks, 0);
    EXPECT_EQ(reads.Items("\x1b"), std::vector<std::string>{"char:27"});
    EXPECT_EQ(reads.looks, 1);  // one wait for the rest of a sequence, then ESC alone
}

}  // namespace
}  // namespace zelo
