// What shows the video memory and delivers keys: the terminal (ncursesw) for the program,
// a headless script for tests. Chosen once at start-up; headless is the default.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>

#include "base/clock.h"
#include <vector>

namespace zelo {

class ScreenBackend {
public:
    virtual ~ScreenBackend() = default;
    // A key that is already waiting (typed ahead), or -1; never waits.
    virtual int PollKey() = 0;
    // Brings the screen up to date, then waits for a key and returns its code.
    virtual int WaitKey() = 0;
    virtual void Beep() = 0;
    // Brings the screen up to date without waiting (before work that takes a while).
    virtual void Refresh() = 0;
    // How many colours the display shows (at least 8 counts as a colour screen).
    virtual int ColorCount() const = 0;
};

ScreenBackend& Backend();
// Takes ownership; nullptr returns to a fresh headless backend.
void SetBackend(std::unique_ptr<ScreenBackend> backend);

// Thrown by the headless backend when the program waits for a key and the script is
// spent, so a test regains control wherever the screen stands. Not a std::exception, so
// the program's own error handling never catches it.
struct ScriptExhausted {};

class HeadlessBackend : public ScreenBackend {
public:
    // Keys handed over one at a time, each only when the program waits for a key.
    void Type(int key) { script_.push_back(key); }
    void Type(std::string_view cp437Keys) {
        for (unsigned char c : cp437Keys) script_.push_back(c);
    }
    // At this point of the script the date becomes newToday, as at midnight; the wait then
    // reports the change (kKeyDayChange).
    void TypeDayChange(CivilDate newToday) {
        script_.push_back(kDayChangeMark);
        dayChanges_.push_back(newToday);
    }
    // Keys already waiting before the program asks (the key reader discards these).
    void TypeAhead(int key) { ahead_.push_back(key); }
    bool ScriptEmpty() const { return script_.empty() && ahead_.empty(); }
    void ClearScript() {
        script_.clear();
        ahead_.clear();
        dayChanges_.clear();
    }

    int PollKey() override;
    int WaitKey() override;
    void Beep() override { ++beeps; }
    void Refresh() override { TakeShownCells(); }
    int ColorCount() const override { return colors; }

    // The cells as a terminal would show them now: the video memory as of the last wait
    // for a key or refresh.
    std::vector<std::uint8_t> shown;
    bool ShowsVideo() const;

    int beeps = 0;
    int waits = 0;
    int colors = 16;

private:
    void TakeShownCells();

    static constexpr int kDayChangeMark = -100;
    std::deque<int> script_;
    std::deque<int> ahead_;
    std::deque<CivilDate> dayChanges_;
};

// The headless backend in use; nullptr when the terminal backend runs.
HeadlessBackend* Headless();

}  // namespace zelo
