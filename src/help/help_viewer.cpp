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

bool HelpOpen = false;

namespace {

constexpr int kTop = 2;
constexpr int kBottom = 17;
constexpr int kFirstTextRow = 3;
constexpr int kWindowLines = 12;
// Single-precision positions are exact up to 2^24, so nothing beyond can be a page.
constexpr std::size_t kMaxHelpFileBytes = std::size_t{1} << 24;

// Cell by cell, so that stored bytes such as 10 show as their symbols and never move the
// cursor.
void WriteHelpLine(int row, int column, const std::string& text) {
    const std::uint8_t attribute = Video().Attribute();
    for (std::size_t i = 0; i < text.size(); ++i)
        Video().PutCell(row, column + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), attribute);
}

void ShowLines(const HelpPage& page, int& first) {
    const int count = static_cast<int>(page.lines.size());
    if (settings.ColorDisplay) SetColors(14, 0);
    else SetColors(7, 0);
    const std::string blank(static_cast<std::size_t>(page.width), ' ');
    for (int row = kFirstTextRow; row < kFirstTextRow + kWindowLines; ++row) WriteAt(row, 4, blank);
    if (first < 1 || first > count) first = 1;
    int last = first + kWindowLines - 1;
    if (last > count) last = count;
    if (count <= kWindowLines) {
        first = 1;
        last = count;
    }
    for (int i = first; i <= last; ++i) WriteHelpLine(kFirstTextRow + i - first, 4, page.lines[i - 1]);
}

void DrawWindow(int width) {
    const int right = width + 5;
    DrawBox(kTop, 2, kBottom, right, FrameDouble);
    WriteAt(15, 3, Repeated("═"_cp, width + 2));
    SetColorRole(ColorRole::Accent);
    WriteAt(16, 3, std::string(static_cast<std::size_t>(width + 2), ' '));
    const std::string hint = std::string("\x19 \x18") + "   PgDn   PgUp   ESC";
    WriteAt(16, RoundToInt(3 + (width + 2 - static_cast<int>(hint.size())) / 2.0), hint);
    SetColorRole(ColorRole::Message);
}

}  // namespace

void HelpViewer() {
    if (runState.HelpContext == 0) return;
    if (!runState.InFunction || HelpOpen || runState.DialogOpen) {
        Beep();
        return;
    }
    runState.DialogOpen = true;
    // Closing happens on every way out, an error thrown from a key wait included.
    struct Closing {
        ~Closing() {
            HelpOpen = false;
            runState.DialogOpen = false;
        }
    } closing;

    const std::string path = FindResourceFile(settings.HelpFileName);
    const auto bytes = ReadCheckedFile(path, kMaxHelpFileBytes);
    if (!bytes) return;

    const bool cursorWasVisible = CursorVisible();
    const int cursorRow = Video().CursorRow();
    const int cursorCol = Video().CursorCol();
    SetCursor(false);
    HelpOpen = true;

    const auto page = ReadHelpPage(*bytes, runState.HelpContext);
    if (!page) {
        // No window: the cursor comes back at once, so a field being edited keeps it.
        SetCursor(cursorWasVisible);
        return;
    }

    const KeepColorRole keepRole;
    SetColorRole(ColorRole::Message);
    const int right = page->width + 5;
    StoreScreenArea(kTop, 2, kBottom, right, HelpBuffer(), 0);
    DrawWindow(page->width);

    int first = 1;
    const std::string keys = KeyList({kKeyDown, kKeyUp, kKeyPgDn, kKeyPgUp, kKeyEsc});
    for (;;) {
        ShowLines(*page, first);
        const int key = ChooseKeyCode(keys);
        if (key == kKeyEsc) break;
        if (key == kKeyDown) first += 1;
        else if (key == kKeyUp) first -= 1;
        else if (key == kKeyPgDn) first += kWindowLines;
        else first -= kWindowLines;
    }

    StoreScreenArea(kTop, 2, kBottom, right, HelpBuffer(), 1);
    Video().Locate(cursorRow, cursorCol);
    SetCursor(cursorWasVisible);
}

void ShowHelpPage(int page) {
    runState.HelpContext = page;
    HelpViewer();
}

}  // namespace zelo
