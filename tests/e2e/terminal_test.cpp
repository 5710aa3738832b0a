// The terminal backend on a real pseudo-terminal: what arrives on the screen, which codes
// the keys become, and that the terminal is given back on every way out.
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "pty_terminal.h"
#include "ui/keys.h"

namespace zelo::test {
namespace {

bool StartsWith(const std::string& text, std::string_view start) { return text.rfind(start, 0) == 0; }

std::string TrimmedEnd(std::string text) { return text.erase(text.find_last_not_of(' ') + 1); }

class ProbeTest : public ::testing::Test {
protected:
    void StartProbe(const std::vector<std::string>& env = {}) {
        terminal_.Preload("shell$ ");
        ASSERT_TRUE(terminal_.Start({ZELO_PROBE}, env));
        ASSERT_TRUE(terminal_.WaitForText(5, "Bereit")) << terminal_.Screen();
        ASSERT_TRUE(terminal_.WaitFor([&] { return UpdateDone(); }));
    }

    // The probe puts the cursor back to row 7, column 10 as the last step of every update.
    bool UpdateDone() const { return terminal_.CursorRow() == 7 && terminal_.CursorCol() == 10; }

    // Sends the bytes of one key and returns the code the probe shows for it; -1 when it
    // showed nothing within the time limit.
    int CodeOf(std::string_view bytes) {
        ++keysShown_;
        const std::string shown = "Taste " + std::to_string(keysShown_) + ": ";
        terminal_.Send(bytes);
        if (!terminal_.WaitFor([&] { return terminal_.Row(5).rfind(shown, 0) == 0 && UpdateDone(); })) {
            --keysShown_;
            return -1;
        }
        return std::stoi(terminal_.Row(5).substr(shown.size()));
    }

    bool ModesRestored() const {
        struct termios modes {};
        return tcgetattr(terminal_.MasterFd(), &modes) == 0 && (modes.c_lflag & ICANON) && (modes.c_lflag & ECHO);
    }

    void ExpectRestored() {
        EXPECT_NE(terminal_.received.find("\x1b[?2004h"), std::string::npos);  // the paste mode was on
        EXPECT_EQ(terminal_.LeftBehind(), "") << terminal_.Screen();
    }

    PtyTerminal terminal_;
    int keysShown_ = 0;
};

TEST_F(ProbeTest, FrameCharactersArriveAsUnicode) {
    StartProbe();
    EXPECT_TRUE(terminal_.altScreen);
    EXPECT_TRUE(StartsWith(terminal_.Row(1), "╔═╗")) << terminal_.Row(1);
    EXPECT_TRUE(StartsWith(terminal_.Row(2), "║ ║")) << terminal_.Row(2);
    EXPECT_TRUE(StartsWith(terminal_.Row(3), "╚═╝")) << terminal_.Row(3);
    EXPECT_TRUE(StartsWith(terminal_.Row(4), "Grüße ÄÖÜß")) << terminal_.Row(4);
    EXPECT_EQ(terminal_.Row(25).substr(75), "Ende.");
    EXPECT_TRUE(StartsWith(terminal_.Row(6), "Farben 256")) << terminal_.Row(6);
}

// Outside a UTF-8 locale the frames go through the terminal's alternate character set, the
// letters in the locale's own character set, or plain where it has none; no byte of a UTF-8
// sequence reaches a terminal that would take it for a control.
struct LocaleCase {
    const char* name;
    const char* locale;         // LC_ALL; "latin1" for one made here
    std::string_view frame[3];  // rows 1-3 as the terminal shows them
    std::string_view letters;   // row 4, read back as UTF-8
    std::string_view wire;      // row 4 as the bytes sent
    std::string_view notice;    // a word of the too-small notice, read back
    std::string_view typed;     // "ä" as the terminal sends it
};

void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.name; }

class LocaleTest : public ProbeTest, public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(LocaleTest, FramesAndLettersInTheLocalesCharacterSet) {
    const LocaleCase& c = GetParam();
    const ScratchDir locales("zelo-locales");
    std::vector<std::string> env = {std::string("LC_ALL=") + c.locale, std::string("LANG=") + c.locale};
    if (std::string_view(c.locale) == "latin1") {
        const std::string made = (locales.Path() / "de_DE.ISO-8859-1").string();
        if (std::system(("localedef -i de_DE -f ISO-8859-1 '" + made + "' >/dev/null 2>&1").c_str()) != 0)
            GTEST_SKIP() << "localedef cannot make a Latin-1 locale (Debian package locales)";
        env = {"LC_ALL=de_DE.ISO-8859-1", "LANG=de_DE.ISO-8859-1", "LOCPATH=" + locales.Path().string()};
    }
    const bool utf8 = std::string_view(c.locale).find("UTF-8") != std::string_view::npos;
    terminal_.SetUtf8(utf8);
    StartProbe(env);
    for (int row = 1; row <= 3; ++row)
        EXPECT_TRUE(StartsWith(terminal_.Row(row), c.frame[row - 1])) << row << ": " << terminal_.Row(row);
    EXPECT_TRUE(StartsWith(terminal_.Row(4), c.letters)) << terminal_.Row(4);
    EXPECT_NE(terminal_.received.find(c.wire), std::string::npos) << testing::PrintToString(terminal_.received);
    if (!utf8) {
        for (unsigned char byte : terminal_.received) EXPECT_FALSE(byte >= 0x80 && byte < 0xA0) << int{byte};
    }
    // Typed alone and typed together with a letter.
    terminal_.Send("p" + std::string(c.typed) + "b");
    EXPECT_TRUE(terminal_.WaitFor([&] { return TrimmedEnd(terminal_.Row(8)) == "Vorab: 132 98"; })) << terminal_.Row(8);
    keysShown_ = 1;
    EXPECT_EQ(CodeOf(c.typed), 132);
    terminal_.Resize(24, 80);
    EXPECT_TRUE(terminal_.WaitFor([&] { return terminal_.Screen().find(c.notice) != std::string::npos; }))
        << terminal_.Screen();
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleTest,
    ::testing::Values(LocaleCase{"CUtf8",
                                 "C.UTF-8",
                                 {"╔═╗", "║ ║", "╚═╝"},
                                 "Grüße ÄÖÜß",
                                 "Gr\xc3\xbc\xc3\x9f"
                                 "e",
                                 "vergrößern",
                                 "ä"},
                      // Not installed here: its name still says what the terminal speaks.
                      LocaleCase{"NotInstalledUtf8",
                                 "xx_XX.UTF-8",
                                 {"╔═╗", "║ ║", "╚═╝"},
                                 "Grüße ÄÖÜß",
                                 "Gr\xc3\xbc\xc3\x9f"
                                 "e",
                                 "vergrößern",
                                 "ä"},
                      LocaleCase{"C", "C", {"┌─┐", "│ │", "└─┘"}, "Gruse AOUs", "Gruse AOUs", "vergroessern", "ä"},
                      LocaleCase{"Latin1",
                                 "latin1",
                                 {"┌─┐", "│ │", "└─┘"},
                                 "Grüße ÄÖÜß",
                                 "Gr\xfc\xdf"
                                 "e \xc4\xd6\xdc\xdf",
                                 "vergrößern",
                                 "\xe4"}),
    [](const auto& info) { return std::string(info.param.name); });

// A direct-colour terminal takes setaf's numbers above 7 as RGB values: bright colours are
// bold there, not black.
TEST_F(ProbeTest, DirectColourTerminalShowsBrightColoursBold) {
    const ScratchDir terminfo("zelo-terminfo");
    std::ofstream(terminfo.Path() / "direct.src")
        << "xterm-direct|xterm with direct colours,\n"
           "\tcolors#0x1000000, pairs#0x10000, RGB,\n"
           "\tsetaf=\\E[%?%p1%{8}%<%t3%p1%d%e38:2::%p1%{65536}%/%d:%p1%{256}%/%{255}%&%d:%p1%{255}%&%d%;m,\n"
           "\tsetab=\\E[%?%p1%{8}%<%t4%p1%d%e48:2::%p1%{65536}%/%d:%p1%{256}%/%{255}%&%d:%p1%{255}%&%d%;m,\n"
           "\tuse=xterm-256color,\n";
    const std::string dir = terminfo.Path().string();
    ASSERT_EQ(std::system(("tic -x -o '" + dir + "' '" + dir + "/direct.src' 2>/dev/null").c_str()), 0);
    StartProbe({"TERM=xterm-direct", "TERMINFO=" + dir});
    struct Case {
        int col, fg, bg;
        bool bold;
    };
    const Case cases[] = {
        {5, 3, 4, true},    // yellow on blue
        {20, 7, 0, true},   // white on black
        {11, 1, 7, false},  // red on light grey
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        EXPECT_EQ(terminal_.Foreground(2, c.col), c.fg);
        EXPECT_EQ(terminal_.Background(2, c.col), c.bg);
        EXPECT_EQ(terminal_.Cell(2, c.col).attrs.bold, c.bold ? 1u : 0u);
    }
}

// A terminal that cannot hide its cursor shows it in the frame's corner, not where the last
// cell was written.
TEST_F(ProbeTest, CursorThatCannotBeHiddenStandsInTheCorner) {
    StartProbe({"TERM=vt100"});
    terminal_.Send("c");
    EXPECT_TRUE(terminal_.WaitFor([&] {
        return StartsWith(terminal_.Row(5), "Taste 1: 99") && terminal_.CursorRow() == 1 && terminal_.CursorCol() == 1;
    })) << terminal_.CursorRow()
        << "," << terminal_.CursorCol();
}

// Keys that arrive in one read with an ESC, and the keypad in application mode, as the keys
// typed ahead of the probe's poll.
struct ReadTogetherCase {
    const char* name;
    const char* term;
    std::string_view bytes;
    const char* codes;
};

void PrintTo(const ReadTogetherCase& c, std::ostream* out) { *out << c.name; }

class ReadTogetherTest : public ProbeTest, public ::testing::WithParamInterface<ReadTogetherCase> {};

TEST_P(ReadTogetherTest, EveryKeyArrivesInOrder) {
    const ReadTogetherCase& c = GetParam();
    StartProbe({std::string("TERM=") + c.term});
    terminal_.Send("p" + std::string(c.bytes));
    EXPECT_TRUE(terminal_.WaitFor([&] {
        return StartsWith(terminal_.Row(5), "Taste 1: 112") &&
               TrimmedEnd(terminal_.Row(8)) == std::string("Vorab: ") + c.codes;
    })) << terminal_.Row(8);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ReadTogetherTest,
    ::testing::Values(ReadTogetherCase{"EscThenLetter", "xterm-256color", "\x1bx\x1bOPa", "27 120 159 97"},
                      ReadTogetherCase{"EscThenDown", "xterm-256color", "\x1b\x1bOB\x1b\x1b", "27 180 27 27"},
                      ReadTogetherCase{"EscThenEnter", "screen", "\x1b\r", "27 13"},
                      ReadTogetherCase{"UnknownSequenceStillDropped", "xterm-256color", "\x1b[99~\x1bOzb", "98"},
                      ReadTogetherCase{"Keypad", "xterm-256color", "\x1bOk\x1bOm\x1bOj\x1bOo\x1bOn\x1bOl\x1bOp\x1bOM",
                                       "43 45 42 47 46 44 48 13"},
                      ReadTogetherCase{"KeypadInScreen", "screen", "\x1bOm\x1bOk\x1bOM", "45 43 13"},
                      ReadTogetherCase{"KeypadInTmux", "tmux-256color", "\x1bOm\x1bOM", "45 13"}),
    [](const auto& info) { return std::string(info.param.name); });

// The rest of a sequence that arrives late: after a lone ESC within ESCDELAY, and once a
// bound sequence has begun, a little longer than the usual delay.
struct LateRestCase {
    const char* name;
    const char* escDelay;
    std::string_view first;
    std::string_view rest;
    int code;
};

void PrintTo(const LateRestCase& c, std::ostream* out) { *out << c.name; }

class LateRestTest : public ProbeTest, public ::testing::WithParamInterface<LateRestCase> {};

TEST_P(LateRestTest, IsStillOneKey) {
    const LateRestCase& c = GetParam();
    StartProbe(c.escDelay[0] ? std::vector<std::string>{std::string("ESCDELAY=") + c.escDelay}
                             : std::vector<std::string>{});
    terminal_.Send(c.first);
    usleep(80 * 1000);
    EXPECT_EQ(CodeOf(c.rest), c.code);
    EXPECT_EQ(CodeOf("a"), 'a');
}

INSTANTIATE_TEST_SUITE_P(Delays, LateRestTest,
                         ::testing::Values(LateRestCase{"AfterCsi", "", "\x1b[", "B", 180},
                                           LateRestCase{"AfterSs3", "", "\x1bO", "P", 159},
                                           LateRestCase{"AfterParameters", "", "\x1b[1;", "5D", 215},
                                           LateRestCase{"AfterEscWithinEscdelay", "1000", "\x1b", "OB", 180}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProbeTest, PcColoursBecomeTerminalColours) {
    StartProbe();
    struct Case {
        int col, fg, bg;
        bool blink;
    };
    // ANSI order: 1 red, 3 yellow, 4 blue, 7 white; bright colours are 8 more.
    const Case cases[] = {
        {5, 11, 4, false},   // yellow on blue
        {11, 1, 7, false},   // red on light grey
        {15, 4, 0, false},   // blue on black
        {20, 15, 0, false},  // white on black
        {25, 7, 0, true},    // blinking light grey
        {31, 0, 7, false},   // black on light grey
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        EXPECT_EQ(terminal_.Foreground(2, c.col), c.fg);
        EXPECT_EQ(terminal_.Background(2, c.col), c.bg);
        EXPECT_EQ(terminal_.Cell(2, c.col).attrs.blink, c.blink ? 1u : 0u);
        EXPECT_EQ(terminal_.Cell(2, c.col).attrs.bold, 0u);
    }
}

TEST_F(ProbeTest, MonochromeTerminalShowsAttributes) {
    StartProbe({"TERM=vt100"});
    EXPECT_TRUE(StartsWith(terminal_.Row(6), "Farben 0")) << terminal_.Row(6);
    EXPECT_TRUE(StartsWith(terminal_.Row(1), "╔═╗")) << terminal_.Row(1);
    EXPECT_EQ(terminal_.Cell(2, 15).attrs.underline, 1u);  // fg 1
    EXPECT_EQ(terminal_.Cell(2, 20).attrs.bold, 1u);       // fg 15
    EXPECT_EQ(terminal_.Cell(2, 31).attrs.reverse, 1u);    // 0 on 7
    EXPECT_EQ(terminal_.Cell(2, 25).attrs.blink, 1u);
    EXPECT_EQ(terminal_.Cell(2, 11).attrs.reverse, 0u);  // 4 on 7 is plain text
    EXPECT_EQ(terminal_.Cell(2, 11).attrs.underline, 0u);
    EXPECT_EQ(terminal_.Foreground(2, 5), -1);
}

// The escape sequences that stand between two characters of the screen, each run in one string.
std::vector<std::string> RunsBetweenCharacters(std::string_view wire) {
    std::vector<std::string> runs;
    std::string run;
    for (std::size_t i = 0; i < wire.size();) {
        if (wire[i] == '\x1b' && i + 1 < wire.size()) {
            std::size_t end = i + 2;
            if (wire[i + 1] == '[')
                while (end < wire.size() && !(wire[end - 1] != '[' && wire[end - 1] >= 0x40 && wire[end - 1] <= 0x7e))
                    ++end;
            else if (wire[i + 1] == '(' || wire[i + 1] == ')') ++end;
            run.append(wire.substr(i, end - i));
            i = end;
        } else if (static_cast<unsigned char>(wire[i]) < 0x20) {
            run += wire[i++];
        } else {
            if (!run.empty()) runs.push_back(std::exchange(run, {}));
            ++i;
        }
    }
    return runs;
}

int SgrCount(std::string_view run) {
    int count = 0;
    for (std::size_t at = run.find("\x1b["); at != std::string_view::npos; at = run.find("\x1b[", at + 2)) {
        const std::size_t end = run.find_first_not_of("0123456789;:", at + 2);
        if (end != std::string_view::npos && run[end] == 'm') ++count;
    }
    return count;
}

struct LookChangeCase {
    const char* name;
    const char* term;
    int yellowFg;  // bright yellow: the bright colour, or yellow in bold
    bool yellowBold;
    bool colours;
};

void PrintTo(const LookChangeCase& c, std::ostream* out) { *out << c.name; }

class LookChangeTest : public ProbeTest, public ::testing::WithParamInterface<LookChangeCase> {};

// Each change of look in a frame is one SGR sequence where the terminal's strings are all
// of that kind, and the screen keeps its looks.
TEST_P(LookChangeTest, OneSequencePerChangeOfLook) {
    const LookChangeCase& c = GetParam();
    StartProbe({std::string("TERM=") + c.term});
    ASSERT_TRUE(terminal_.WaitQuiet());
    const std::string& wire = terminal_.received;
    const std::size_t frame = wire.find("\x1b[H");  // the take-over before it has its own strings
    ASSERT_NE(frame, std::string::npos);
    for (const std::string& run : RunsBetweenCharacters(std::string_view(wire).substr(frame)))
        EXPECT_LE(SgrCount(run), 1) << testing::PrintToString(run);
    EXPECT_EQ(terminal_.Foreground(2, 5), c.yellowFg);
    EXPECT_EQ(terminal_.Cell(2, 5).attrs.bold, c.yellowBold ? 1u : 0u);
    EXPECT_EQ(terminal_.Cell(2, 25).attrs.blink, 1u);
    EXPECT_EQ(terminal_.Cell(2, 31).attrs.reverse, c.colours ? 0u : 1u);
    EXPECT_EQ(terminal_.Foreground(2, 31), c.colours ? 0 : -1);
    EXPECT_EQ(terminal_.Background(2, 31), c.colours ? 7 : -1);
    EXPECT_EQ(terminal_.Cell(2, 15).attrs.underline, c.colours ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Terminals, LookChangeTest,
                         ::testing::Values(LookChangeCase{"Xterm256", "xterm-256color", 11, false, true},
                                           LookChangeCase{"Xterm", "xterm", 3, true, true},
                                           LookChangeCase{"Linux", "linux", 3, true, true},
                                           LookChangeCase{"Screen256", "screen-256color", 11, false, true},
                                           LookChangeCase{"Rxvt256", "rxvt-unicode-256color", 11, false, true},
                                           LookChangeCase{"Vt100", "vt100", -1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Between looks of the same attributes only the colour that differs is sent, and a row
// that ends at the last column goes on in the next one without a cursor move.
TEST_F(ProbeTest, FrameSendsOnlyWhatChanges) {
    StartProbe();
    ASSERT_TRUE(terminal_.WaitQuiet());
    const std::string& wire = terminal_.received;
    // Yellow on blue, light grey on black, red on light grey, blue on black.
    EXPECT_NE(wire.find("\x1b[93;44mFarbe\x1b[37;40m \x1b[31;47mRot\x1b[37;40m \x1b[34mBlau"), std::string::npos)
        << testing::PrintToString(wire);
    int moves = 0;
    for (std::size_t at = wire.find("\x1b["); at != std::string::npos; at = wire.find("\x1b[", at + 2)) {
        const std::size_t end = wire.find_first_not_of("0123456789;", at + 2);
        if (end != std::string::npos && wire[end] == 'H') ++moves;
    }
    // Home with the clear, the first cell, the cursor's place.
    EXPECT_EQ(moves, 3) << testing::PrintToString(wire);
    EXPECT_TRUE(StartsWith(terminal_.Row(2), "║ ║ Farbe")) << terminal_.Row(2);
    EXPECT_TRUE(StartsWith(terminal_.Row(25), std::string(75, ' ') + "Ende.")) << terminal_.Row(25);
}

TEST_F(ProbeTest, KeysBecomeProgramCodes) {
    StartProbe();
    struct Case {
        const char* name;
        std::string_view bytes;
        int code;
    };
    const Case cases[] = {
        {"F1", "\x1bOP", 159},
        {"F2", "\x1bOQ", 160},
        {"F5", "\x1b[15~", 163},
        {"F9", "\x1b[20~", 167},
        {"F10", "\x1b[21~", 168},
        {"Home", "\x1bOH", 171},
        {"Up", "\x1bOA", 172},
        {"PgUp", "\x1b[5~", 173},
        {"Left", "\x1bOD", 175},
        {"Right", "\x1bOC", 177},
        {"End", "\x1bOF", 179},
        {"Down", "\x1bOB", 180},
        {"PgDn", "\x1b[6~", 181},
        {"Del", "\x1b[3~", 183},
        {"Ctrl+Left", "\x1b[1;5D", 215},
        {"Ctrl+Right", "\x1b[1;5C", 216},
        {"Up, cursor mode", "\x1b[A", 172},
        {"Home, cursor mode", "\x1b[H", 171},
        {"Backspace", "\x7f", 8},
        {"Ctrl+H", "\x08", 8},
        {"Enter", "\r", 13},
        {"Tab", "\t", 9},
        {"Ctrl+C, as F10", "\x03", 168},
        {"a", "a", 97},
        {"blank", " ", 32},
        {"ä", "ä", 132},
        {"ö", "ö", 148},
        {"ü", "ü", 129},
        {"ß", "ß", 225},
        {"Ä", "Ä", 142},
        {"Ö", "Ö", 153},
        {"Ü", "Ü", 154},
        {"é", "é", 130},
    };
    for (const Case& c : cases) EXPECT_EQ(CodeOf(c.bytes), c.code) << c.name;
}

// Terminal emulators and tmux send the xterm sequences whatever TERM says; older terminal
// descriptions leave many of them unbound.
class OlderTerminalTest : public ProbeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OlderTerminalTest, EveryKeyOfTheProgramArrivesInItsXtermForm) {
    StartProbe({std::string("TERM=") + GetParam()});
    struct Case {
        const char* name;
        std::string_view bytes;
        int code;
    };
    const Case cases[] = {
        {"F1", "\x1bOP", 159},           {"F2", "\x1bOQ", 160},
        {"F3", "\x1bOR", 161},           {"F4", "\x1bOS", 162},
        {"F5", "\x1b[15~", 163},         {"F6", "\x1b[17~", 164},
        {"F7", "\x1b[18~", 165},         {"F8", "\x1b[19~", 166},
        {"F9", "\x1b[20~", 167},         {"F10", "\x1b[21~", 168},
        {"Home", "\x1b[H", 171},         {"Home SS3", "\x1bOH", 171},
        {"Home ~", "\x1b[1~", 171},      {"Up", "\x1b[A", 172},
        {"Up SS3", "\x1bOA", 172},       {"PgUp", "\x1b[5~", 173},
        {"Left", "\x1b[D", 175},         {"Right", "\x1b[C", 177},
        {"End", "\x1b[F", 179},          {"End SS3", "\x1bOF", 179},
        {"End ~", "\x1b[4~", 179},       {"Down", "\x1b[B", 180},
        {"PgDn", "\x1b[6~", 181},        {"Del", "\x1b[3~", 183},
        {"Ctrl+Left", "\x1b[1;5D", 215}, {"Ctrl+Right", "\x1b[1;5C", 216},
        {"Backspace", "\x7f", 8},        {"Enter", "\r", 13},
    };
    for (const Case& c : cases) EXPECT_EQ(CodeOf(c.bytes), c.code) << c.name;
    // Insert is no key of the program: dropped, the next key still arrives.
    EXPECT_EQ(CodeOf("\x1b[2~a"), 'a');
}

INSTANTIATE_TEST_SUITE_P(Terminals, OlderTerminalTest, ::testing::Values("vt100", "ansi", "vt220", "linux"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(ProbeTest, EscAnswersAlone) {
    StartProbe();
    EXPECT_EQ(CodeOf("\x1b"), 27);
    EXPECT_EQ(CodeOf("\x1b"), 27);
}

TEST_F(ProbeTest, UnknownKeysAreDropped) {
    StartProbe();
    const std::string_view unknown[] = {
        "\x1b[99~",   // no such key
        "\x1b[24~",   // F12
        "\x1b[1;2P",  // Shift+F1
        "\x1b[1;3A",  // Alt+Up
        "\x1bOz",     // unknown SS3 key
        "\x01",       // Ctrl+A
        "€",          // not in the code page
    };
    for (std::string_view bytes : unknown) {
        // The key after the unknown one is the next the probe shows.
        EXPECT_EQ(CodeOf(std::string(bytes) + "a"), 97) << testing::PrintToString(std::string(bytes));
    }
    EXPECT_TRUE(StartsWith(terminal_.Row(1), "╔═╗")) << terminal_.Row(1);
}

TEST_F(ProbeTest, UpdateSendsOnlyChangedCells) {
    StartProbe();
    ASSERT_TRUE(terminal_.WaitQuiet());
    const std::size_t firstScreen = terminal_.received.size();
    ASSERT_EQ(CodeOf("a"), 97);
    ASSERT_TRUE(terminal_.WaitQuiet());
    const std::string update = terminal_.received.substr(firstScreen);
    // One short line changed ("Taste 1: 97" over "Bereit"), plus cursor moves.
    EXPECT_LT(update.size(), 60u) << testing::PrintToString(update);
    EXPECT_GT(firstScreen, 200u);
}

TEST_F(ProbeTest, PollKeyTakesTypedAheadKeysWithoutWaiting) {
    StartProbe();
    // One write: the keys after "p" are waiting when the probe asks.
    ASSERT_EQ(CodeOf("pa\x1b[99~\x1bOPb"), 'p');
    EXPECT_TRUE(terminal_.WaitForText(8, "Vorab: 97 159 98 ")) << terminal_.Screen();
    ASSERT_EQ(CodeOf("p"), 'p');
    EXPECT_TRUE(terminal_.WaitFor([&] { return StartsWith(terminal_.Row(8), "Vorab:  "); })) << terminal_.Screen();
}

TEST_F(ProbeTest, PastedTextArrivesWholeAndApartFromKeysTypedAhead) {
    StartProbe();
    EXPECT_NE(terminal_.received.find("\x1b[?2004h"), std::string::npos);
    // One write: "a" after the paste is typed ahead of the probe's poll, the paste is not.
    terminal_.Send("p\x1b[200~24.12\xc3\xa4\x1bOP\r\n\x1b[201~a");
    // The paste is the key after "p", announced at once.
    EXPECT_TRUE(terminal_.WaitFor([&] {
        return StartsWith(terminal_.Row(5), "Taste 2: " + std::to_string(KeyPaste)) && UpdateDone();
    })) << terminal_.Screen();
    EXPECT_TRUE(StartsWith(terminal_.Row(8), "Vorab: 97 ")) << terminal_.Screen();
    // 'ä' as its code page code, F1 inside the paste is no key, line ends as Enter.
    EXPECT_TRUE(StartsWith(terminal_.Row(9), "Eingefügt: 50 52 46 49 50 132 -1 13 13 ")) << terminal_.Screen();
    keysShown_ = 2;

    // A paste whose end marker never comes ends after a pause; keys work as before.
    terminal_.Send("\x1b[200~xy");
    EXPECT_TRUE(terminal_.WaitForText(9, "Eingefügt: 120 121 ")) << terminal_.Screen();
    keysShown_ = 3;
    EXPECT_EQ(CodeOf("z"), 'z');
    EXPECT_EQ(CodeOf("\x1b[21~"), 168);
}

TEST_F(ProbeTest, SuspendGivesTheTerminalBackAndTakesItAgain) {
    StartProbe();
    ASSERT_EQ(CodeOf("a"), 97);
    ASSERT_TRUE(terminal_.WaitQuiet());
    const std::size_t before = terminal_.received.size();
    terminal_.Send("\x1a");  // Ctrl+Z
    // No shell stops the probe here (its process group has no parent in the session), so
    // it goes on at once, as after "fg": given back, then taken again and drawn anew.
    EXPECT_TRUE(terminal_.WaitFor([&] {
        const std::string sent = terminal_.received.substr(before);
        const std::size_t off = sent.find("\x1b[?2004l");
        const std::size_t left = sent.find("\x1b[?1049l");
        return off != std::string::npos && left != std::string::npos &&
               sent.find("\x1b[?2004h", off) != std::string::npos && terminal_.altScreen && UpdateDone() &&
               StartsWith(terminal_.Row(1), "╔═╗") && StartsWith(terminal_.Row(5), "Taste 1: 97");
    })) << testing::PrintToString(terminal_.received.substr(before));
    EXPECT_EQ(CodeOf("b"), 98);
    terminal_.Send("q");
    EXPECT_EQ(terminal_.WaitExit(), 0);
    ExpectRestored();
}

TEST_F(ProbeTest, TooSmallNoticeNamesTheSizeAndLetsF10AndEscThrough) {
    StartProbe();
    terminal_.Resize(24, 80);
    const auto notice = [&] {
        std::string text;
        for (int row = 1; row <= 24; ++row) text += terminal_.Row(row) + " ";
        std::string single;  // blanks of the line breaks taken together
        for (char c : text)
            if (c != ' ' || single.empty() || single.back() != ' ') single += c;
        return single;
    };
    EXPECT_TRUE(terminal_.WaitFor([&] {
        return StartsWith(notice(),
                          "Bitte das Terminal auf mindestens 80 × 25 Zeichen vergrößern. "
                          "Es hat jetzt 80 × 24 Zeichen. F10 oder ESC beendet ZELO. ");
    })) << terminal_.Screen();
    terminal_.Send("a");         // swallowed: nothing of the screen is shown
    terminal_.Send("\x1b[21~");  // F10 gets through
    terminal_.WaitQuiet();
    terminal_.Resize(25, 80);
    EXPECT_TRUE(terminal_.WaitFor([&] { return StartsWith(terminal_.Row(5), "Taste 1: 168") && UpdateDone(); }))
        << terminal_.Screen();
    // ESC ends from the notice as F10 does, for terminals that take F10 for their menu.
    terminal_.Resize(24, 80);
    ASSERT_TRUE(terminal_.WaitFor([&] { return StartsWith(terminal_.Row(1), "Bitte"); })) << terminal_.Screen();
    terminal_.Send("\x1b");
    terminal_.WaitQuiet();
    terminal_.Resize(25, 80);
    EXPECT_TRUE(terminal_.WaitFor([&] { return StartsWith(terminal_.Row(5), "Taste 2: 168") && UpdateDone(); }))
        << terminal_.Screen();
}

TEST_F(ProbeTest, CursorAndBell) {
    StartProbe();
    EXPECT_TRUE(terminal_.cursorVisible);
    EXPECT_EQ(terminal_.bells, 0);
    ASSERT_EQ(CodeOf("b"), 98);
    EXPECT_TRUE(terminal_.WaitFor([&] { return terminal_.bells == 1; }));
    terminal_.Send("c");
    EXPECT_TRUE(
        terminal_.WaitFor([&] { return !terminal_.cursorVisible && terminal_.Row(5).rfind("Taste 2: 99", 0) == 0; }));
}

TEST_F(ProbeTest, SmallTerminalShowsNoticeUntilLargeEnough) {
    StartProbe();
    ASSERT_EQ(CodeOf("a"), 97);
    terminal_.Resize(20, 60);
    // Word-wrapped to the 60 columns there are.
    EXPECT_TRUE(terminal_.WaitFor([&] {
        return StartsWith(terminal_.Row(1), "Bitte das Terminal auf mindestens 80 × 25 Zeichen ") &&
               StartsWith(terminal_.Row(2), "vergrößern. ");
    })) << terminal_.Screen();
    EXPECT_EQ(terminal_.Screen().find("╔"), std::string::npos);
    terminal_.Resize(25, 80);
    EXPECT_TRUE(terminal_.WaitFor([&] { return terminal_.Row(1).rfind("╔═╗", 0) == 0 && UpdateDone(); }))
        << terminal_.Screen();
    EXPECT_EQ(terminal_.Row(5).rfind("Taste 1: 97", 0), 0u);
    EXPECT_EQ(terminal_.Row(25).substr(75), "Ende.");
    EXPECT_EQ(terminal_.Screen().find("Bitte"), std::string::npos);
    EXPECT_EQ(CodeOf("z"), 122);

    // Larger than needed: the screen stands centred, rows 3-27 and columns 11-90, blank around.
    terminal_.Resize(30, 100);
    EXPECT_TRUE(terminal_.WaitQuiet());
    EXPECT_TRUE(StartsWith(terminal_.Row(3), std::string(10, ' ') + "╔═╗   ")) << terminal_.Screen();
    EXPECT_EQ(terminal_.Row(27).substr(85), "Ende." + std::string(10, ' '));
    for (int row : {1, 2, 28, 29, 30}) EXPECT_EQ(terminal_.Row(row), std::string(100, ' ')) << row;
    terminal_.Send("y");  // keys as before, shown two rows lower and ten columns to the right
    const std::string shown = std::string(10, ' ') + "Taste " + std::to_string(++keysShown_) + ": 121";
    EXPECT_TRUE(terminal_.WaitFor([&] { return terminal_.Row(7).rfind(shown, 0) == 0; })) << terminal_.Screen();
    terminal_.Resize(25, 80);
    EXPECT_TRUE(terminal_.WaitFor([&] { return terminal_.Row(1).rfind("╔═╗", 0) == 0 && UpdateDone(); }))
        << terminal_.Screen();
    EXPECT_EQ(CodeOf("x"), 120);
}

// The notice and the frames around it are drawn by different writers: neither may leave a
// cell of the other behind, in text or in colour.
TEST_F(ProbeTest, NoticeAndFramesAroundItLeaveNothingOfEachOther) {
    StartProbe();
    ASSERT_EQ(CodeOf("a"), 97);
    ASSERT_TRUE(terminal_.WaitQuiet());
    const std::string frame = terminal_.Screen();
    terminal_.Resize(25, 79);
    EXPECT_TRUE(terminal_.WaitFor([&] { return StartsWith(terminal_.Row(1), "Bitte das Terminal"); }))
        << terminal_.Screen();
    ASSERT_TRUE(terminal_.WaitQuiet());
    for (int row = 3; row <= 25; ++row) EXPECT_EQ(terminal_.Row(row), std::string(79, ' ')) << row;
    for (int col = 1; col <= 79; ++col) EXPECT_EQ(terminal_.Background(25, col), -1) << col;
    terminal_.Resize(25, 80);
    EXPECT_TRUE(terminal_.WaitFor([&] { return StartsWith(terminal_.Row(1), "╔═╗") && UpdateDone(); }))
        << terminal_.Screen();
    ASSERT_TRUE(terminal_.WaitQuiet());
    EXPECT_EQ(terminal_.Screen(), frame);
    EXPECT_EQ(terminal_.Foreground(2, 5), 11);
    EXPECT_EQ(terminal_.Background(2, 5), 4);
    EXPECT_EQ(terminal_.Background(1, 80), 0);
    // A key after it changes only its own line.
    EXPECT_EQ(CodeOf("z"), 122);
    ASSERT_TRUE(terminal_.WaitQuiet());
    EXPECT_EQ(terminal_.Row(25).substr(75), "Ende.");
    EXPECT_TRUE(StartsWith(terminal_.Row(2), "║ ║ Farbe Rot Blau Hell Blink Invers")) << terminal_.Row(2);
}

TEST_F(ProbeTest, RestoreTerminalGivesTheTerminalBackUntilTheNextWait) {
    StartProbe();
    terminal_.Send("r");
    // The screen is given back before the terminal modes: wait for both.
    EXPECT_TRUE(terminal_.WaitFor([&] { return !terminal_.altScreen && terminal_.cursorVisible && ModesRestored(); }));
    ExpectRestored();
    terminal_.Send("\n");
    EXPECT_TRUE(terminal_.WaitFor([&] {
        return terminal_.altScreen && StartsWith(terminal_.Row(5), "Taste 1: 114") && UpdateDone();
    })) << terminal_.Screen();
    EXPECT_TRUE(StartsWith(terminal_.Row(1), "╔═╗")) << terminal_.Screen();
    keysShown_ = 1;
    EXPECT_EQ(CodeOf("\x1bOP"), 159);
}

TEST_F(ProbeTest, NormalEndRestoresTerminal) {
    StartProbe();
    terminal_.Send("q");
    const int status = terminal_.WaitExit();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ExpectRestored();
}

struct SignalCase {
    const char* name;
    int signal;
    bool byKeyboard;  // Ctrl+\ typed instead of kill()
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class ProbeSignalTest : public ProbeTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(ProbeSignalTest, RestoresTerminalAndExits) {
    StartProbe();
    const SignalCase& c = GetParam();
    if (c.byKeyboard) terminal_.Send("\x1c");
    else kill(terminal_.Pid(), c.signal);
    const int status = terminal_.WaitExit();
    if (c.signal == SIGABRT || c.signal == SIGQUIT) {
        // A crash or a quit keeps its default course, after the terminal is given back.
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), c.signal);
    } else {
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal);
    }
    ExpectRestored();
}

INSTANTIATE_TEST_SUITE_P(Signals, ProbeSignalTest,
                         ::testing::Values(SignalCase{"Int", SIGINT, false}, SignalCase{"Term", SIGTERM, false},
                                           SignalCase{"Hup", SIGHUP, false}, SignalCase{"Abort", SIGABRT, false},
                                           SignalCase{"Quit", SIGQUIT, false},
                                           SignalCase{"CtrlBackslash", SIGQUIT, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WayOutCase {
    const char* name;
    const char* key;
    int exitCode;        // -1: ends by SIGABRT
    const char* report;  // shown after the terminal was given back
};

void PrintTo(const WayOutCase& c, std::ostream* out) { *out << c.name; }

class ProbeWayOutTest : public ProbeTest, public ::testing::WithParamInterface<WayOutCase> {};

TEST_P(ProbeWayOutTest, RestoresTerminal) {
    StartProbe();
    const WayOutCase& c = GetParam();
    terminal_.Send(c.key);
    const int status = terminal_.WaitExit();
    if (c.exitCode < 0) {
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), SIGABRT);
    } else {
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
    }
    ExpectRestored();
    EXPECT_NE(terminal_.Screen().find(c.report), std::string::npos) << terminal_.Screen();
}

INSTANTIATE_TEST_SUITE_P(WaysOut, ProbeWayOutTest,
                         ::testing::Values(WayOutCase{"Abort", "!", -1, "shell$"},
                                           WayOutCase{"UncaughtException", "?", -1, "what():  probe"},
                                           WayOutCase{"Terminate", "#", -1, "terminate called"},
                                           WayOutCase{"Exit", "&", 3, "shell$"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelo::test
