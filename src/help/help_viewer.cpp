/*
 * Shows one page of the help file in a framed window over the current screen and scrolls it until
 * ESC. The page number is taken from runState.helpContext, which ShowHelpPage sets first.
 * HelpViewer reads the file anew at each opening, stores the covered area, draws the frame once
 * and then redraws only the text rows after a key. runState.dialogOpen and helpOpen refuse a
 * second window meanwhile.
 */
#include "help/help_viewer.h"

#include <optional>
#include <string>

#include "base/cp437.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "help/help_file.h"
#include "ui/colors.h"
#include "ui/draw.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/menu.h"
#include "ui/video.h"

namespace zelo {

bool helpOpen = false;

namespace {

constexpr int Top = 2;
constexpr int Bottom = 17;
constexpr int FirstTextRow = 3;
// Text fills rows 3 to 14; the divider on row 15 and the key hint on row 16 follow directly, so a
// change here has to move them and Bottom too.
constexpr int WindowLines = 12;
// Single-precision positions are exact up to 2^24, so nothing beyond can be a page.
constexpr std::size_t MaxHelpFileBytes = std::size_t{1} << 24;

// Cell by cell, so that stored bytes such as 10 show as their symbols and never move the
// cursor.
void WriteHelpLine(int row, int column, const std::string& text) {
    const std::uint8_t attribute = Video().Attribute();
    for (std::size_t i = 0; i < text.size(); ++i)
        Video().PutCell(row, column + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), attribute);
}

// Corrects first in the caller's variable, so key presses past an end do not add up. With 20
// lines, PgDn goes from 1 to 13 and shows 13 to 20; the next gives 25, which becomes 1. Up from 1
// gives 0, also set back to 1.
void ShowLines(const HelpPage& page, int& first) {
    const int count = static_cast<int>(page.lines.size());
    if (settings.colorDisplay) SetColors(14, 0);
    else SetColors(7, 0);
    const std::string blank(static_cast<std::size_t>(page.width), ' ');
    for (int row = FirstTextRow; row < FirstTextRow + WindowLines; ++row) WriteAt(row, 4, blank);
    if (first < 1 || first > count) first = 1;
    int last = first + WindowLines - 1;
    if (last > count) last = count;
    if (count <= WindowLines) {
        first = 1;
        last = count;
    }
    for (int i = first; i <= last; ++i) WriteHelpLine(FirstTextRow + i - first, 4, page.lines[i - 1]);
}

void DrawWindow(int width) {
    // Leaves width + 2 cells inside the frame: the text from column 4 and one blank on either
    // side.
    const int right = width + 5;
    DrawBox(Top, 2, Bottom, right, FrameDouble);
    WriteAt(15, 3, Repeated("═"_cp, width + 2));
    SetColorRole(ColorRole::Accent);
    WriteAt(16, 3, std::string(static_cast<std::size_t>(width + 2), ' '));
    const std::string hint = std::string("\x19 \x18") + "   PgDn   PgUp   ESC";
    WriteAt(16, RoundToInt(3 + (width + 2 - static_cast<int>(hint.size())) / 2.0), hint);
    SetColorRole(ColorRole::Message);
}

}  // namespace

void HelpViewer() {
    if (runState.helpContext == 0) return;
    if (!runState.inFunction || helpOpen || runState.dialogOpen) {
        Beep();
        return;
    }
    // Set before the file is read, so that the refusal above already holds during the read;
    // helpOpen follows only once the bytes are there.
    runState.dialogOpen = true;
    // Closing happens on every way out, an error thrown from a key wait included.
    struct Closing {
        ~Closing() {
            helpOpen = false;
            runState.dialogOpen = false;
        }
    } closing;

    const std::string path = FindResourceFile(settings.helpFileName);
    const auto bytes = ReadCheckedFile(path, MaxHelpFileBytes);
    if (!bytes) return;

    const bool cursorWasVisible = CursorVisible();
    const int cursorRow = Video().CursorRow();
    const int cursorCol = Video().CursorCol();
    SetCursor(false);
    helpOpen = true;

    const auto page = ReadHelpPage(*bytes, runState.helpContext);
    if (!page) {
        // No window: the cursor comes back at once, so a field being edited keeps it.
        SetCursor(cursorWasVisible);
        return;
    }

    const KeepColorRole keepRole;
    SetColorRole(ColorRole::Message);
    const int right = page->width + 5;
    StoreScreenArea(Top, 2, Bottom, right, HelpBuffer(), 0);
    DrawWindow(page->width);

    int first = 1;
    // The last else of the loop stands for PgUp, so a key added to this list needs a branch of its
    // own.
    const std::string keys = KeyList({KeyDown, KeyUp, KeyPgDn, KeyPgUp, KeyEsc});
    for (;;) {
        ShowLines(*page, first);
        const int key = ChooseKeyCode(keys);
        if (key == KeyEsc) break;
        if (key == KeyDown) first += 1;
        else if (key == KeyUp) first -= 1;
        else if (key == KeyPgDn) first += WindowLines;
        else first -= WindowLines;
    }

    StoreScreenArea(Top, 2, Bottom, right, HelpBuffer(), 1);
    Video().Locate(cursorRow, cursorCol);
    SetCursor(cursorWasVisible);
}

void ShowHelpPage(int page) {
    runState.helpContext = page;
    HelpViewer();
}

}  // namespace zelo
