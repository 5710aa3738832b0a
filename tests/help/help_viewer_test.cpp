/*
 * Drives the help viewer with scripted keys against a real help file in a temporary directory and
 * checks the resulting cells, colours and state flags. A run that ends in WaitingForKey used up
 * its keys while something on screen still wanted one, so the window can be inspected as it stood.
 * Cases where the viewer must return call HelpViewer directly and look at what it left behind. The
 * fixture selects page 2 and marks a function as active, because without both the viewer would
 * open nothing.
 */
#include "help/help_viewer.h"

#include <unistd.h>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/files.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "help/help_file.h"
#include "support/screen.h"
#include "ui/colors.h"
#include "ui/field.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/video.h"

namespace zelo {
namespace {

using Lines = std::vector<std::string>;

// Each line carries its own 1-based number, so the text found in a screen row tells directly how
// far the page is scrolled.
Lines Numbered(int count) {
    Lines lines;
    for (int i = 1; i <= count; ++i) lines.push_back("Zeile " + std::to_string(i));
    return lines;
}

// Help file in a directory of its own; page 2 of 20 lines, page 3 of 5, page 4 of 130,
// page 1 absent.
class HelpViewerTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/zhXXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        dir_ = pattern;
        settings.helpFileName = dir_ + "/ZELO.HLP";
        runState.inFunction = true;
        runState.helpContext = 2;
        KeyHooks().help = HelpViewer;
        // The position in the list is the page number: the two empty entries at 0 and 1 put the
        // twenty lines on page 2, the one selected by helpContext.
        WriteHelp(70, {{}, {}, Numbered(20), Numbered(5), Numbered(130)});
    }
    // Undoes SetUp in reverse order: the hook, the directory, then the base fixture.
    void TearDown() override {
        KeyHooks().help = nullptr;
        std::system(("rm -rf " + dir_).c_str());
        ScreenTest::TearDown();
    }
    void WriteHelp(int width, const std::vector<Lines>& pages) { WriteHelpBytes(BuildHelpFile(width, pages)); }
    // A failed assertion here leaves this helper but not the calling test, which runs on and is
    // reported as failed.
    void WriteHelpBytes(const std::string& bytes) { ASSERT_EQ(0, WriteFileAtomically(settings.helpFileName, bytes)); }
    // Runs the viewer with the keys and leaves the window as the last key left it.
    void ShowAfter(const test::KeyScript& typed) { EXPECT_EQ(RunScreen(HelpViewer, typed), WaitingForKey); }
    // Returns the 70 text columns without trailing blanks. For a blank row find_last_not_of gives
    // npos, which plus 1 wraps to 0, so the result is an empty string.
    static std::string TextRow(int row) {
        const std::string text = Row(row, 4, 73);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    // A screen full of different cells, so a restore can be told from a redraw.
    static void FillScreen() {
        // Neighbouring cells differ in both character and attribute, so even a shift by one row or
        // column would show. Cell (1, 1) gets 'C' with attribute 8.
        for (int row = 1; row <= 25; ++row)
            for (int col = 1; col <= 80; ++col)
                Video().PutCell(row, col, static_cast<std::uint8_t>('A' + (row + col) % 26),
                                static_cast<std::uint8_t>((row * 7 + col) % 128));
    }
    std::string dir_;
};

TEST_F(HelpViewerTest, DrawsTheWindowFromTheWidth) {
    ShowAfter({});
    // A text width of 70 plus one blank margin on each side makes 72 inner columns, 3 to 74, with
    // the frame in columns 2 and 75. Text takes rows 3 to 14, the separator row 15, the key hint
    // row 16.
    EXPECT_EQ("╔", Row(2, 2, 2));
    EXPECT_EQ("╗", Row(2, 75, 75));
    EXPECT_EQ("╚", Row(17, 2, 2));
    EXPECT_EQ("╝", Row(17, 75, 75));
    EXPECT_EQ(" ", Row(2, 76, 76));  // nothing right of the window
    std::string separator;
    for (int i = 0; i < 72; ++i) separator += "═";
    EXPECT_EQ(separator, Row(15, 3, 74));
    // 3 + (72 - 23) / 2 = 27.5 starts the hint at column 28.
    EXPECT_EQ(std::string(25, ' ') + "\x19 \x18   PgDn   PgUp   ESC" + std::string(24, ' '), Row(16, 3, 74));
    EXPECT_EQ("Zeile 1", TextRow(3));
    EXPECT_EQ("Zeile 12", TextRow(14));

    EXPECT_EQ(14, Fg(3, 4));
    EXPECT_EQ(0, Bg(3, 4));
    EXPECT_EQ(14, Fg(14, 73));  // the whole text area, blanks included
    // Selecting the role and reading back the current attribute yields the expected value without
    // fixing its colour numbers here.
    SetColorRole(ColorRole::Message);
    EXPECT_EQ(Video().Attribute(), Video().AttrAt(2, 2));
    EXPECT_EQ(Video().Attribute(), Video().AttrAt(8, 3));  // margin left of the text
    SetColorRole(ColorRole::Accent);
    EXPECT_EQ(Video().Attribute(), Video().AttrAt(16, 3));
}

TEST_F(HelpViewerTest, NarrowWindowAndMonochromeText) {
    settings.colorDisplay = false;
    WriteHelp(30, {{}, {}, {"kurz"}});
    ShowAfter({});
    // Width 30 gives 32 inner columns, so the right border moves to 2 + 32 + 1 = 35.
    EXPECT_EQ("╗", Row(2, 35, 35));
    EXPECT_EQ(" ", Row(2, 36, 36));
    // 3 + (32 - 23) / 2 = 7.5 rounds to 8, the even neighbour.
    EXPECT_EQ("     \x19 \x18   PgDn   PgUp   ESC    ", Row(16, 3, 34));
    EXPECT_EQ(7, Fg(3, 4));
    EXPECT_EQ(0, Bg(3, 4));
}

// Scrolling stops at the top and wraps from the end back to line 1.
TEST_F(HelpViewerTest, ScrollsAPageOfTwentyLines) {
    const int down = KeyDown, up = KeyUp, pgdn = KeyPgDn, pgup = KeyPgUp;
    struct Case {
        std::vector<int> typed;
        std::string top, bottom;
    };
    auto repeat = [](int key, int times) { return std::vector<int>(static_cast<std::size_t>(times), key); };
    auto join = [](std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        {{up}, "Zeile 1", "Zeile 12"},
        {{pgup}, "Zeile 1", "Zeile 12"},
        {repeat(down, 8), "Zeile 9", "Zeile 20"},
        {repeat(down, 19), "Zeile 20", ""},
        {repeat(down, 20), "Zeile 1", "Zeile 12"},
        {join(repeat(down, 3), {up}), "Zeile 3", "Zeile 14"},
        {{pgdn}, "Zeile 13", ""},
        {{pgdn, pgdn}, "Zeile 1", "Zeile 12"},
        {{down, down, pgup}, "Zeile 1", "Zeile 12"},
        {{pgdn, up, pgup}, "Zeile 1", "Zeile 12"},
    };
    for (const auto& c : cases) {
        for (int key : c.typed) Keys().Type(key);
        EXPECT_EQ(RunScreen(HelpViewer), WaitingForKey);
        EXPECT_EQ(c.top, TextRow(3)) << c.typed.size() << " keys";
        EXPECT_EQ(c.bottom, TextRow(14)) << c.typed.size() << " keys";
    }
    ShowAfter({pgdn});
    EXPECT_EQ("Zeile 20", TextRow(10));
    EXPECT_EQ("", TextRow(11));
}

TEST_F(HelpViewerTest, ShortPageIgnoresScrolling) {
    for (int key : {KeyDown, KeyPgDn, KeyDown}) Keys().Type(key);
    EXPECT_EQ(RunScreen([] { ShowHelpPage(3); }), WaitingForKey);
    // SetUp chose page 2, so a 3 here comes from ShowHelpPage storing the page it was given.
    EXPECT_EQ(3, runState.helpContext);
    EXPECT_EQ("Zeile 1", TextRow(3));
    EXPECT_EQ("Zeile 5", TextRow(7));
    EXPECT_EQ("", TextRow(8));
}

TEST_F(HelpViewerTest, ShowsAtMostHundredTwentyLines) {
    runState.helpContext = 4;
    ShowAfter(
        std::initializer_list<int>{KeyPgDn, KeyPgDn, KeyPgDn, KeyPgDn, KeyPgDn, KeyPgDn, KeyPgDn, KeyPgDn, KeyPgDn});
    EXPECT_EQ("Zeile 109", TextRow(3));
    EXPECT_EQ("Zeile 120", TextRow(14));
    ShowAfter(std::initializer_list<int>{KeyPgDn, KeyPgDn, KeyPgDn, KeyPgDn, KeyPgDn, KeyPgDn, KeyPgDn,
                                         KeyPgDn, KeyPgDn, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown,
                                         KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown});
    EXPECT_EQ("Zeile 1", TextRow(3));
}

TEST_F(HelpViewerTest, EscRestoresScreenCursorAndColours) {
    FillScreen();
    // The explicit length is needed because the cell data contains zero bytes, for example the
    // attribute at row 7, column 79: (49 + 79) % 128 = 0.
    const std::string before(reinterpret_cast<const char*>(Video().Bytes()), VideoMemory::ByteCount);
    Video().Locate(10, 20);
    SetCursor(true);
    SetColorRole(ColorRole::TitleLine);
    Keys().Type(KeyDown);
    Keys().Type(KeyEsc);
    HelpViewer();
    EXPECT_EQ(before, std::string(reinterpret_cast<const char*>(Video().Bytes()), VideoMemory::ByteCount));
    EXPECT_EQ(10, Video().CursorRow());
    EXPECT_EQ(20, Video().CursorCol());
    EXPECT_TRUE(CursorVisible());
    EXPECT_EQ(ColorRole::TitleLine, CurrentColorRole());
    EXPECT_FALSE(helpOpen);
    EXPECT_FALSE(runState.dialogOpen);
    EXPECT_EQ(0, Keys().beeps);
}

TEST_F(HelpViewerTest, RefusesWithABeep) {
    struct Case {
        const char* what;
        int inFunction, dialogOpen;
    };
    for (const Case& c : {Case{"outside a function", 0, 0}, Case{"during another dialog", 1, 1}}) {
        Video().Clear();
        Keys().beeps = 0;
        runState.inFunction = c.inFunction;
        runState.dialogOpen = c.dialogOpen;
        HelpViewer();  // no key is asked for
        EXPECT_EQ(1, Keys().beeps) << c.what;
        EXPECT_EQ(" ", Row(2, 2, 2)) << c.what;
        // In the second case the flag belongs to the other dialog, so a refused call must leave it
        // set.
        EXPECT_EQ(c.dialogOpen, runState.dialogOpen) << c.what;
    }
    runState.dialogOpen = false;
    // inFunction is still 1 from the last case and dialogOpen was just cleared, which leaves the
    // missing page as the sole reason not to open.
    runState.helpContext = HelpPages::None;  // no help here: silently nothing
    Keys().beeps = 0;
    HelpViewer();
    EXPECT_EQ(0, Keys().beeps);
}

TEST_F(HelpViewerTest, F1InsideTheWindowBeepsAndTheWindowStays) {
    ShowAfter({KeyDown, KeyF1, KeyDown});
    EXPECT_EQ(1, Keys().beeps);
    EXPECT_EQ("Zeile 3", TextRow(3));
}

TEST_F(HelpViewerTest, F1InAFieldOpensHelpAndTheFieldGoesOn) {
    Keys().Type("ab");
    Keys().Type(KeyF1);
    // Down and ESC are consumed by the help window; the field then receives "c" and keeps the "ab"
    // typed before.
    Keys().Type(KeyDown);
    Keys().Type(KeyEsc);
    Keys().Type("c");
    Keys().Type(KeyEnter);
    const std::string text = EditField(20, 30, 6, "", 3, "", KeyList({KeyEnter})).text;
    EXPECT_EQ("abc   ", text);
    EXPECT_EQ("abc   ", Row(20, 30, 35));
    EXPECT_EQ(" ", Row(2, 2, 2));  // window gone
    EXPECT_EQ(0, Keys().beeps);
}

TEST_F(HelpViewerTest, MissingOrDamagedPageShowsNoWindow) {
    struct Case {
        const char* what;
        std::string file;
        int page;
    };
    const std::string good = BuildHelpFile(70, {{}, {}, Numbered(20)});
    // The replaced header is built with an explicit length because a plain literal would end at
    // its first zero byte.
    const Case cases[] = {
        {"page not in the file", good, 1},
        {"page beyond the directory", good, 500},
        {"empty file", "", 2},
        {"cut inside the directory", good.substr(0, 12), 2},
        {"width beyond the screen", std::string("\0\0\x60\0", 4) + good.substr(4), 2},
    };
    for (const auto& c : cases) {
        WriteHelpBytes(c.file);
        runState.helpContext = c.page;
        Video().Clear();
        // Cursor and colour role are set beforehand so the checks below can tell that a failed
        // opening leaves them as they were. Unlike a refusal, it is also silent.
        SetCursor(true);
        SetColorRole(ColorRole{3});
        HelpViewer();  // returns without waiting for a key
        EXPECT_EQ(" ", Row(2, 2, 2)) << c.what;
        EXPECT_TRUE(CursorVisible()) << c.what;
        EXPECT_EQ(ColorRole{3}, CurrentColorRole()) << c.what;
        EXPECT_FALSE(runState.dialogOpen) << c.what;
        EXPECT_FALSE(helpOpen) << c.what;
        EXPECT_EQ(0, Keys().beeps) << c.what;
    }
}

TEST_F(HelpViewerTest, TruncatedPageShowsTheLinesThatAreThere) {
    const std::string good = BuildHelpFile(70, {{}, {}, Numbered(20)});
    // Page 2 starts after the 12-byte directory; cut inside the record of line 4.
    std::size_t cut = 16;
    // "Zeile 1" to "Zeile 3" have 7 bytes each plus 2 per record, so the third record ends at 16 +
    // 27 = 43. Keeping 48 bytes leaves a broken fourth record.
    for (int i = 1; i <= 3; ++i) cut += 2 + ("Zeile " + std::to_string(i)).size();
    WriteHelpBytes(good.substr(0, cut + 5));
    // Down has no effect because the three readable lines fit the window; the viewer goes by the
    // lines it got, not by the twenty once written.
    ShowAfter({KeyDown});
    EXPECT_EQ("Zeile 1", TextRow(3));
    EXPECT_EQ("Zeile 3", TextRow(5));
    EXPECT_EQ("", TextRow(6));
}

TEST_F(HelpViewerTest, MissingFileOffersRetry) {
    ::unlink(settings.helpFileName.c_str());
    // ESC declines the retry offer, so the viewer returns with one beep and no open dialog.
    Keys().Type(KeyEsc);
    HelpViewer();
    EXPECT_EQ(" ", Row(2, 2, 2));
    EXPECT_FALSE(runState.dialogOpen);
    EXPECT_EQ(1, Keys().beeps);

    // The message, and F2 once the file is back.
    Keys().beeps = 0;
    EXPECT_EQ(RunScreen(HelpViewer), WaitingForKey);
    const std::string message = Row(24);
    EXPECT_NE(std::string::npos, message.find("ZELO.HLP  nicht vorhanden    Wiederholen  F2    Abbruch  ESC"))
        << message;
    WriteHelp(70, {{}, {}, Numbered(20)});
    Keys().Type(KeyF2);
    EXPECT_EQ(RunScreen(HelpViewer), WaitingForKey);
    EXPECT_EQ("Zeile 1", TextRow(3));
}

}  // namespace
}  // namespace zelo
