/*
 * Gives screen tests a known starting state, feeds their key scripts to the headless backend and
 * reads the drawn cells back as text or colours. The state lives in globals (settings, run state,
 * key hooks, video), so SetUp resets it rather than relying on the previous test to clean up. The
 * two name printers serve gtest's failure messages.
 */
#include "support/screen.h"

#include "base/clock.h"
#include "base/cp437.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "ui/keyboard.h"

namespace zelo::test {

std::ostream& operator<<(std::ostream& out, ScreenEnd end) {
    return out << (end == ScreenEnd::Returned ? "returned" : "waiting for a key");
}

std::string RoleName(ColorRole role) {
    switch (role) {
        case ColorRole::Normal: return "Normal";
        case ColorRole::Accent: return "Accent";
        case ColorRole::TitleLine: return "TitleLine";
        case ColorRole::HeaderText: return "HeaderText";
        case ColorRole::KeyBar: return "KeyBar";
        case ColorRole::KeyHighlight: return "KeyHighlight";
        case ColorRole::Field: return "Field";
        case ColorRole::MainFrame: return "MainFrame";
        case ColorRole::MenuEntry: return "MenuEntry";
        case ColorRole::SelectedEntry: return "SelectedEntry";
        case ColorRole::Message: return "Message";
        case ColorRole::Table: return "Table";
        case ColorRole::TableEntry: return "TableEntry";
    }
    // A number without a case falls out of the switch, so the failure message still tells which
    // role was meant.
    return "role " + std::to_string(static_cast<int>(role));
}

void ScreenTest::SetUp() {
    SetBackend(nullptr);
    settings = Settings{};
    runState = RunState{};
    // These two must follow the resets, which would overwrite them; the colour expectations build
    // on this display kind.
    settings.colorDisplay = true;
    settings.videoAdapter = 1;
    SetTodayForTesting({22, 12, 2026});
    KeyHooks() = {};
    SetCursor(false);
    SetColorRole(ColorRole::Normal);
    // Set after the role, so the current colours are 7 on 0 whatever Normal gives.
    Video().SetColors(7, 0);
    Video().Clear();
}

// Puts back just the date; the other globals wait for the next SetUp.
void ScreenTest::TearDown() { SetTodayForTesting({0, 0, 0}); }

void ScreenTest::Type(const KeyScript& script) {
    for (const ScriptKey& key : script) {
        // A text step keeps the default code -1, so a negative code selects the text branch.
        if (key.code >= 0) Headless()->Type(key.code);
        else Headless()->Type(key.text);
    }
}

std::string ScreenTest::Row(int row, int first, int last) { return Cp437ToUtf8(Video().RowText(row, first, last)); }

::testing::AssertionResult ScreenTest::HasRole(int row, int first, int last, ColorRole role) {
    // Looked up at the time of the check, so it follows the settings then in force. The whole
    // attribute is compared; the message splits it, so 0x1E reads "14 on 1".
    const int wanted = ColorRoleAttribute(role);
    for (int col = first; col <= last; ++col) {
        const int attr = Video().AttrAt(row, col);
        if (attr != wanted)
            return ::testing::AssertionFailure() << "row " << row << ", column " << col << " shows " << (attr & 0x0F)
                                                 << " on " << ((attr >> 4) & 0x07) << ", " << RoleName(role) << " is "
                                                 << (wanted & 0x0F) << " on " << ((wanted >> 4) & 0x07);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace zelo::test
