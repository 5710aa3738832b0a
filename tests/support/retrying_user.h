// A user who answers every "Wiederholen" dialog with F2, for the tests that make each file
// call fail in turn. At each dialog it also checks that the watched file is still the old
// one or the complete new one.
#pragma once

#include <string>

#include "ui/backend.h"

namespace zelo::test {

class RetryingUser : public HeadlessBackend {
public:
    RetryingUser(std::string file, std::string oldBytes, std::string newBytes)
        : file_(std::move(file)), old_(std::move(oldBytes)), new_(std::move(newBytes)) {}
    int WaitKey() override;
    int told = 0;     // retry dialogs shown
    int damaged = 0;  // of those, the ones with the file neither old nor new

private:
    std::string file_, old_, new_;
};

}  // namespace zelo::test
