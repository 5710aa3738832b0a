// Helpers for screen tests on the headless backend.
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "ui/backend.h"
#include "ui/video.h"

namespace zelo::test {

// Fresh headless screen, default settings, colour display. Use as a test fixture.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    HeadlessBackend& keys() { return *Headless(); }
    // Text of a row range in UTF-8, for readable expectations.
    static std::string Row(int row, int first = 1, int last = 80);
    static int Fg(int row, int col) { return Video().AttrAt(row, col) & 0x0F; }
    static int Bg(int row, int col) { return (Video().AttrAt(row, col) >> 4) & 0x07; }
    // Runs f until the key script is spent; true when it stopped waiting for a key.
    template <typename F>
    static bool RunUntilKeysSpent(F&& f) {
        try {
            f();
        } catch (const ScriptExhausted&) {
            return true;
        }
        return false;
    }
};

}  // namespace zelo::test
