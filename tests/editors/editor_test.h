// The fixture of the editor screen tests: a fresh screen and working directory, and keys
// typed as a user types them.
#pragma once

#include <string_view>

#include "support/screen.h"
#include "support/workdir.h"
#include "ui/keys.h"

namespace zelo::test {

class EditorTest : public ScreenTest {
protected:
    // The text, then Enter.
    void Enter(std::string_view text) {
        Keys().Type(text);
        Keys().Type(KeyEnter);
    }
    // True when f returned before the keys were spent.
    template <typename F>
    bool Finishes(F&& f) {
        return RunScreen(f) == ScreenEnd::Returned;
    }
    WorkDir dir_;
};

}  // namespace zelo::test
