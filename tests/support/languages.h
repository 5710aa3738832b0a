// Screen tests in both languages: a screen run in German and in English (from the catalog
// that the build makes), and the comparison of what the two runs drew. An English text must
// fit the place of the German one, so every box drawing character stays where it was.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "base/language.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "support/screen.h"
#include "ui/video.h"

namespace zelo::test {

// What a screen showed: every cell's character and attribute.
struct ScreenDump {
    std::array<std::uint8_t, VideoMemory::ByteCount> bytes{};
    std::uint8_t CharAt(int row, int col) const { return bytes[VideoMemory::Offset(row, col)]; }
    std::uint8_t AttrAt(int row, int col) const { return bytes[VideoMemory::Offset(row, col) + 1]; }
    // Columns first..last of a row in UTF-8.
    std::string Row(int row, int first = 1, int last = VideoMemory::Cols) const;
    // The whole screen in UTF-8, a line per row: for failure messages.
    std::string Text() const;
};
// The video memory as it stands.
ScreenDump DumpScreen();

// CP437's lines and corners (0xB3..0xDA): frames, boxes, table rulings.
constexpr bool IsFrameCharacter(std::uint8_t ch) { return ch >= 0xB3 && ch <= 0xDA; }

// Whether both screens have the same box drawing characters at the same positions (a frame
// character on one and anything else on the other is a difference). Names the first cells
// that differ and shows both screens.
::testing::AssertionResult SameFrame(const ScreenDump& german, const ScreenDump& english);

// The language for the time of its life, English from the build tree's catalog; the one
// before afterwards (after German the program's own way of finding the catalog), so that
// they nest.
class InLanguage {
public:
    explicit InLanguage(Language language);
    ~InLanguage();
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;

private:
    Language before_;
};

// Takes the catalog from the build tree (tests/support is built with its path); false when it
// cannot be read, so a test can say so instead of comparing German with German.
bool UseBuiltCatalog();

// The headless screen of ScreenTest, and runs of one screen in either language. Each run
// starts from the same settings, run state and blank screen, whatever the run before changed.
class LanguageScreenTest : public ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs the screen in the language with the key script; what it left on the screen.
    // lastEnd_ says whether it returned or waits for a key.
    template <typename F>
    ScreenDump RunIn(Language language, F&& screen, const KeyScript& script = {}) {
        BeginRun(language);
        lastEnd_ = RunScreen(screen, script);
        ScreenDump dump = DumpScreen();
        EndRun();
        return dump;
    }
    ScreenEnd lastEnd_ = Returned;

private:
    void BeginRun(Language language);
    void EndRun();
    Settings savedSettings_;
    RunState savedRunState_;
};

}  // namespace zelo::test
