#include "support/retrying_user.h"

#include "base/files.h"
#include "ui/keys.h"
#include "ui/video.h"

namespace zelo::test {

int RetryingUser::WaitKey() {
    if (Video().RowText(24).find("Wiederholen") == std::string::npos) return HeadlessBackend::WaitKey();
    ++told;
    const auto bytes = ReadWholeFile(file_);
    const std::string now = bytes.value_or(old_);  // a file not yet created counts as old
    damaged += now != old_ && now != new_;
    return KeyF2;
}

}  // namespace zelo::test
