// What shows the video memory and delivers keys: the terminal (terminfo) for the program,
// a headless script for tests. Chosen once at start-up; headless is the default.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "ui/keys.h"

namespace zelo {

class ScreenBackend {
public:
    virtual ~ScreenBackend() = default;
    // A key that is already waiting (typed ahead), or -1; never waits.
    virtual int PollKey() = 0;
    // Brings the screen up to date, then waits for a key and returns its code, or KeyPaste
    // (ui/keys.h).
    // PollKey never returns a paste: dropping keys typed ahead is meant for key repeat, not
    // for text the user pastes.
    virtual int WaitKey() = 0;
    // Throws away keys typed ahead, at most `most` of them, as the PC's keyboard buffer was
    // emptied before a key was awaited and at the program's end.
    virtual void DiscardTypedAhead(int most) {
        for (int i = 0; i < most; ++i) PollKey();
    }
    // The characters of the paste WaitKey announced, as key codes (-1 for a character the
    // code page lacks), and forgets them.
    virtual std::vector<int> TakePaste() { return {}; }
    // True while the program shows a message and waits for its answer: a terminal too small
    // for the screen then shows the message's text and lets its answer through.
    virtual void SetMessageWaiting(bool /*waiting*/) {}
    virtual void Beep() = 0;
    // Brings the screen up to date without waiting (before work that takes a while).
    virtual void Refresh() = 0;
    // How many colours the display shows (at least 8 counts as a colour screen).
    virtual int ColorCount() const = 0;
    // Mouse reporting on or off (the terminal's own mouse use while off).
    virtual void SetMouse(bool on) { mouseOn_ = on; }
    bool MouseOn() const { return mouseOn_; }
    // Where the last KeyMouseClick happened, as row 1..25 and column 1..80 of the screen.
    struct Click {
        int row = 0;
        int col = 0;
    };
    Click LastClick() const { return lastClick_; }

protected:
    bool mouseOn_ = false;
    Click lastClick_;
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
    // reports the change (KeyDayChange).
    void TypeDayChange(CivilDate newToday) {
        script_.push_back(DayChangeMark);
        dayChanges_.push_back(newToday);
    }
    // A click of the left mouse button at a screen position, as the next key; dropped
    // like the terminal drops it while the mouse is off.
    void TypeClick(int row, int col) {
        script_.push_back(ClickMark);
        clicks_.push_back({row, col});
    }
    // Keys already waiting before the program asks (the key reader discards these).
    void TypeAhead(int key) { ahead_.push_back(key); }
    // A text pasted into the terminal (CP437), handed over when the program next waits.
    void Paste(std::string_view cp437Text) {
        script_.push_back(KeyPaste);
        pastes_.emplace_back(cp437Text.begin(), cp437Text.end());
        for (int& k : pastes_.back()) k &= 0xFF;
    }
    bool ScriptEmpty() const { return script_.empty() && ahead_.empty(); }
    void ClearScript() {
        script_.clear();
        ahead_.clear();
        pastes_.clear();
        dayChanges_.clear();
        clicks_.clear();
    }

    int PollKey() override;
    void DiscardTypedAhead(int most) override;
    int WaitKey() override;
    std::vector<int> TakePaste() override;
    void SetMessageWaiting(bool waiting) override { messageWaiting = waiting; }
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
    bool messageWaiting = false;

private:
    void TakeShownCells();

    static constexpr int DayChangeMark = -100;
    static constexpr int ClickMark = -101;
    std::deque<int> script_;
    std::deque<int> ahead_;
    std::deque<std::vector<int>> pastes_;
    std::deque<CivilDate> dayChanges_;
    std::deque<Click> clicks_;
};

// The headless backend in use; nullptr when the terminal backend runs.
HeadlessBackend* Headless();

}  // namespace zelo
