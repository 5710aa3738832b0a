#include "support/screen.h"

#include "base/clock.h"
#include "base/cp437.h"
#include "base/settings.h"
#include "ui/colors.h"
#include "ui/keyboard.h"

namespace zelo::test {

void ScreenTest::SetUp() {
    SetBackend(nullptr);
    settings = Settings{};
    settings.ColorDisplay = 1;
    settings.VideoAdapter = 1;
    SetTodayForTesting({22, 12, 2026});
    KeyHooks() = {};
    SetCursor(0);
    SetColorRole(ColorRole::Normal);
    Video().SetColors(7, 0);
    Video().Clear();
}

void ScreenTest::TearDown() { SetTodayForTesting({0, 0, 0}); }

std::string ScreenTest::Row(int row, int first, int last) {
    return Cp437ToUtf8(Video().RowText(row, first, last));
}

}  // namespace zelo::test
