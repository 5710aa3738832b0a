// The settings file's loads and saves with every system call failing in turn, as a user
// who always answers the retry dialog with F2: the file is never damaged, the user is told
// of each failure that matters, and the retry brings the run to its end with the file saved.
#include <cerrno>
#include <memory>

#include "app/functions.h"
#include "app/param_file.h"
#include "app/program.h"
#include "base/file_calls.h"
#include "base/items.h"
#include "support/program.h"
#include "support/retrying_user.h"
#include "support/screen.h"
#include "support/workdir.h"
#include "ui/toolkit.h"

namespace zelo {
namespace {

using test::RetryingUser;
using test::ScreenTest;
using test::WorkDir;

std::string ParamFile(const char* pageLength) {
    ParamItems list{};
    list[0] = " 0", list[1] = " 0", list[2] = " 1", list[3] = " 0", list[4] = " 0", list[5] = " 9";
    list[9] = " 0", list[10] = pageLength, list[11] = "  1Miete", list[21] = "LPT1:";
    return ParamFileBytes(list);
}

class SettingsFileFaultsTest : public ScreenTest {
protected:
    void TearDown() override {
        ResetFileCalls();
        KeyHooks() = {};
        ScreenTest::TearDown();
    }
    // Start, 70 lines in the paper dialog (saved at once), end with "j" (saved again).
    RetryingUser& Run(FileCall call, int n) {
        dir_.Write("ZELOPAR.DAT", oldFile_);
        auto user = std::make_unique<RetryingUser>("ZELOPAR.DAT", oldFile_, newFile_);
        RetryingUser& ref = *user;
        for (int i = 1; i < 7; ++i) user->Type(KeyDown);
        for (int key : std::initializer_list<int>{KeyEnter, KeyDown, KeyDown, KeyEnter, KeyEnter, KeyEsc, KeyEsc, 'j'})
            user->Type(key);
        SetBackend(std::move(user));
        ResetFileCalls();
        if (n > 0) FailFileCall(call, n, call == FileCall::Write ? ENOSPC : EIO);
        result_ = test::RunProgramWith().value_or(-1);
        return ref;
    }
    WorkDir dir_;
    const std::string oldFile_ = ParamFile(" 72");
    const std::string newFile_ = ParamFile(" 70");
    int result_ = -1;
};

TEST_F(SettingsFileFaultsTest, EveryCallFailingInTurn) {
    Run(FileCall::Open, 0);
    ASSERT_EQ(result_, 0);
    ASSERT_EQ(dir_.Read("ZELOPAR.DAT"), newFile_);
    const auto clean = FileCallCounts();
    int runs = 0;
    for (int kind = 0; kind < FileCallKinds; ++kind) {
        const auto call = static_cast<FileCall>(kind);
        for (int n = 1; n <= clean[static_cast<std::size_t>(kind)]; ++n) {
            const std::string where = std::string(FileCallName(call)) + " " + std::to_string(n);
            const RetryingUser& user = Run(call, n);
            ++runs;
            EXPECT_EQ(result_, 0) << where;
            EXPECT_EQ(user.damaged, 0) << where;
            EXPECT_EQ(dir_.Read("ZELOPAR.DAT"), newFile_) << where;
            // Every failed write step is told; a failed open or read of the file too.
            if (call != FileCall::Close && call != FileCall::Open) {
                EXPECT_GE(user.told, 1) << where;
            }
        }
    }
    RecordProperty("runs", runs);
    EXPECT_GT(runs, 10);
}

}  // namespace
}  // namespace zelo
