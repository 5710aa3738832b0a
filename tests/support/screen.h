// Helpers for screen tests on the headless backend: keys in, cells out.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "ui/backend.h"
#include "ui/colors.h"
#include "ui/video.h"

namespace zelo::test {

// How a screen stood when its key script was spent.
enum class ScreenEnd {
    Returned,       // the screen function returned
    WaitingForKey,  // it waits for a key the script no longer holds
};
std::ostream& operator<<(std::ostream& out, ScreenEnd end);

// One step of a key script: a key code, or a text (CP437) typed key by key.
struct ScriptKey {
    ScriptKey(int code) : code(code) {}
    ScriptKey(std::string_view text) : text(text) {}
    ScriptKey(const char* text) : text(text) {}
    ScriptKey(const std::string& text) : text(text) {}
    int code = -1;
    std::string_view text;
};
// A key script; a list of key codes alone converts too.
struct KeyScript : std::vector<ScriptKey> {
    KeyScript() = default;
    KeyScript(std::initializer_list<ScriptKey> keys) : vector(keys) {}
    KeyScript(std::initializer_list<int> codes) : vector(codes.begin(), codes.end()) {}
    KeyScript(const std::vector<int>& codes) : vector(codes.begin(), codes.end()) {}
};

// The role's name, or "role N" for one without.
std::string RoleName(ColorRole role);

// Runs f until it returns or waits for a key beyond the key script.
template <typename F>
ScreenEnd RunUntilReturnOrWait(F&& f) {
    try {
        f();
    } catch (const ScriptExhausted&) {
        return ScreenEnd::WaitingForKey;
    }
    return ScreenEnd::Returned;
}

// Fresh headless screen, default settings, colour display. Use as a test fixture.
class ScreenTest : public ::testing::Test {
protected:
    using enum ScreenEnd;
    void SetUp() override;
    void TearDown() override;
    HeadlessBackend& Keys() { return *Headless(); }
    static void Type(const KeyScript& script);
    // Types the script, then runs the screen until it returns or waits beyond the script.
    template <typename F>
    static ScreenEnd RunScreen(F&& screen, const KeyScript& script = {}) {
        Type(script);
        return RunUntilReturnOrWait(screen);
    }
    // Text of a row range in UTF-8, for readable expectations.
    static std::string Row(int row, int first = 1, int last = 80);
    static int Fg(int row, int col) { return Video().AttrAt(row, col) & 0x0F; }
    static int Bg(int row, int col) { return (Video().AttrAt(row, col) >> 4) & 0x07; }
    // Whether columns first..last of a row show a role's colours on the display in use.
    static ::testing::AssertionResult HasRole(int row, int first, int last, ColorRole role);
    static ::testing::AssertionResult HasRole(int row, int col, ColorRole role) { return HasRole(row, col, col, role); }
};

}  // namespace zelo::test
