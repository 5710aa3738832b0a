#include "ui/backend.h"

namespace zelo {

namespace {
std::unique_ptr<ScreenBackend>& Current() {
    static std::unique_ptr<ScreenBackend> backend = std::make_unique<HeadlessBackend>();
    return backend;
}
}  // namespace

ScreenBackend& Backend() { return *Current(); }

void SetBackend(std::unique_ptr<ScreenBackend> backend) {
    Current() = backend ? std::move(backend) : std::make_unique<HeadlessBackend>();
}

HeadlessBackend* Headless() { return dynamic_cast<HeadlessBackend*>(Current().get()); }

int HeadlessBackend::PollKey() {
    if (ahead_.empty()) return -1;
    const int key = ahead_.front();
    ahead_.pop_front();
    return key;
}

int HeadlessBackend::WaitKey() {
    ++waits;
    if (!ahead_.empty()) return PollKey();
    if (script_.empty()) throw ScriptExhausted{};
    const int key = script_.front();
    script_.pop_front();
    return key;
}

std::vector<int> HeadlessBackend::TakePaste() {
    if (pastes_.empty()) return {};
    std::vector<int> text = std::move(pastes_.front());
    pastes_.pop_front();
    return text;
}

}  // namespace zelo
