/*
 * Holds the one backend in use and plays a test's keys through the headless one. A wait serves
 * keys typed ahead first, then the script; click and date marks in the script draw their data from
 * separate queues filled in the same order. Waits and refreshes copy the video memory for tests to
 * compare.
 */
#include "ui/backend.h"

#include <algorithm>

#include "ui/keys.h"
#include "ui/video.h"

namespace zelo {

namespace {
std::unique_ptr<ScreenBackend>& Current() {
    static std::unique_ptr<ScreenBackend> backend = std::make_unique<HeadlessBackend>();
    return backend;
}
}  // namespace

ScreenBackend& Backend() { return *Current(); }

void SetBackend(std::unique_ptr<ScreenBackend> backend) {
    // This destroys the previous backend, so references obtained from Backend() before become
    // invalid.
    Current() = backend ? std::move(backend) : std::make_unique<HeadlessBackend>();
}

HeadlessBackend* Headless() { return dynamic_cast<HeadlessBackend*>(Current().get()); }

int HeadlessBackend::PollKey() {
    if (ahead_.empty()) return -1;
    const int key = ahead_.front();
    ahead_.pop_front();
    return key;
}

void HeadlessBackend::DiscardTypedAhead(int most) {
    // A negative count drops nothing, and one beyond the queue empties it.
    const auto dropped = std::min(ahead_.size(), static_cast<std::size_t>(std::max(most, 0)));
    ahead_.erase(ahead_.begin(), ahead_.begin() + static_cast<std::ptrdiff_t>(dropped));
}

void HeadlessBackend::TakeShownCells() {
    const std::uint8_t* bytes = Video().Bytes();
    shown.assign(bytes, bytes + VideoMemory::ByteCount);
}

bool HeadlessBackend::ShowsVideo() const {
    const std::uint8_t* bytes = Video().Bytes();
    // The size is compared first: before the first wait or refresh shown is empty and matches
    // nothing.
    return shown.size() == static_cast<std::size_t>(VideoMemory::ByteCount) &&
           std::equal(shown.begin(), shown.end(), bytes);
}

int HeadlessBackend::WaitKey() {
    ++waits;
    TakeShownCells();
    if (!ahead_.empty()) return PollKey();
    // Thrown after the cells were taken, so the test finds the final screen in shown.
    if (script_.empty()) throw ScriptExhausted{};
    const int key = script_.front();
    script_.pop_front();
    if (key == ClickMark && !clicks_.empty()) {
        lastClick_ = clicks_.front();
        clicks_.pop_front();
        // With the mouse off a terminal reports no click: the next key comes instead.
        return mouseOn_ ? KeyMouseClick : WaitKey();
    }
    if (key == DayChangeMark && !dayChanges_.empty()) {
        SetTodayForTesting(dayChanges_.front());
        dayChanges_.pop_front();
        return KeyDayChange;
    }
    return key;
}

std::vector<int> HeadlessBackend::TakePaste() {
    if (pastes_.empty()) return {};
    std::vector<int> text = std::move(pastes_.front());
    pastes_.pop_front();
    return text;
}

}  // namespace zelo
