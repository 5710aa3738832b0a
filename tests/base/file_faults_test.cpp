// Every system call of every save and load, failing in turn: the file is always the old one
// or the complete new one, the caller always learns of a failure, and the retry succeeds.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "base/errors.h"
#include "base/file_calls.h"
#include "base/files.h"
#include "support/workdir.h"

namespace zelo {
namespace {

namespace fs = std::filesystem;

struct SavePath {
    const char* what;
    std::function<void()> setUp;           // the old state
    std::function<int()> save;             // 0 or the error
    std::function<std::string()> content;  // the file as it now is
};

// Temporary files left behind anywhere below the working directory.
int Leftovers() {
    int n = 0;
    for (const auto& entry : fs::recursive_directory_iterator("."))
        n += entry.path().filename().string().find(".zelo-") != std::string::npos;
    return n;
}

int OpenDescriptors() {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

std::string Read(const char* name) { return ReadWholeFile(name).value_or("<unreadable>"); }

TEST(FileFaults, EverySaveLeavesTheOldOrTheNewFile) {
    test::WorkDir dir;
    const std::string oldBytes = "old content\r\n";
    const std::string newBytes(100000, 'n');  // more than one write may take
    FileStamp stamp;
    const SavePath paths[] = {
        {"replace", [&] { dir.Write("DATEN.DAT", oldBytes); },
         [&] { return WriteFileAtomically("DATEN.DAT", newBytes); }, [] { return Read("DATEN.DAT"); }},
        {"new file", [] { fs::remove("DATEN.DAT"); }, [&] { return WriteFileAtomically("DATEN.DAT", newBytes); },
         [] { return fs::exists("DATEN.DAT") ? Read("DATEN.DAT") : std::string("old content\r\n"); }},
        {"made piece by piece", [&] { dir.Write("DATEN.DAT", oldBytes); },
         [&] {
             return WriteFileAtomically("DATEN.DAT", [&](const PieceWriter& write) {
                 for (std::size_t at = 0; at < newBytes.size() && write(newBytes.substr(at, 30000));) at += 30000;
             });
         },
         [] { return Read("DATEN.DAT"); }},
        {"new file only (screen copies)", [] { fs::remove("DATEN.DAT"); },
         [&] { return WriteNewFile("DATEN.DAT", newBytes); },
         [] { return fs::exists("DATEN.DAT") ? Read("DATEN.DAT") : std::string("old content\r\n"); }},
        {"through a link",
         [&] {
             fs::remove_all("ziel");
             fs::remove("DATEN.DAT");
             fs::create_directory("ziel");
             dir.Write("ziel/daten", oldBytes);
             fs::create_symlink("ziel/daten", "DATEN.DAT");
         },
         [&] { return WriteFileAtomically("DATEN.DAT", newBytes); }, [] { return Read("ziel/daten"); }},
        {"checked against its stamp",
         [&] {
             fs::remove_all("ziel");
             fs::remove("DATEN.DAT");
             dir.Write("DATEN.DAT", oldBytes);
             stamp = LoadFile("DATEN.DAT").stamp;
         },
         [&] {
             // As a caller does: the stamp follows the file whenever the save put it in place.
             FileStamp now;
             const int error = ReplaceFile("DATEN.DAT", newBytes, &stamp, &now);
             if (now.taken) stamp = now;
             return error;
         },
         [] { return Read("DATEN.DAT"); }},
    };
    int runs = 0;
    for (const SavePath& path : paths) {
        path.setUp();
        ResetFileCalls();
        ASSERT_EQ(path.save(), 0) << path.what;
        const auto clean = FileCallCounts();
        for (int kind = 0; kind < FileCallKinds; ++kind) {
            for (int n = 1; n <= clean[static_cast<std::size_t>(kind)]; ++n) {
                const auto call = static_cast<FileCall>(kind);
                const std::string where = std::string(path.what) + ", " + FileCallName(call) + " " + std::to_string(n);
                path.setUp();
                const int descriptors = OpenDescriptors();
                ResetFileCalls();
                FailFileCall(call, n, EIO);
                const int error = path.save();
                EXPECT_EQ(OpenDescriptors(), descriptors) << where << ": a file left open";
                ++runs;
                const std::string after = path.content();
                if (error == 0) EXPECT_EQ(after, newBytes) << where;
                else EXPECT_TRUE(after == oldBytes || after == newBytes) << where;
                // Only closing a file that was read may fail without consequence.
                if (call != FileCall::Close) {
                    EXPECT_NE(error, 0) << where;
                }
                EXPECT_EQ(Leftovers(), 0) << where;
                ResetFileCalls();
                // A new file that a failed last step left in place is there for the retry.
                const int again = path.save();
                EXPECT_TRUE(again == 0 || (again == ErrFileExists && after == newBytes)) << where << ": retry";
                EXPECT_EQ(path.content(), newBytes) << where << ": retry";
            }
        }
    }
    RecordProperty("runs", runs);
    EXPECT_GT(runs, 20);
}

TEST(FileFaults, EveryLoadGivesTheWholeFileOrAnError) {
    test::WorkDir dir;
    const std::string bytes(200000, 'x');
    dir.Write("DATEN.DAT", bytes);
    ResetFileCalls();
    ASSERT_EQ(LoadFile("DATEN.DAT").bytes, bytes);
    const auto clean = FileCallCounts();
    int runs = 0;
    for (int kind = 0; kind < FileCallKinds; ++kind) {
        for (int n = 1; n <= clean[static_cast<std::size_t>(kind)]; ++n) {
            const auto call = static_cast<FileCall>(kind);
            ResetFileCalls();
            FailFileCall(call, n, EIO);
            const int descriptors = OpenDescriptors();
            const FileLoad load = LoadFile("DATEN.DAT");
            EXPECT_EQ(OpenDescriptors(), descriptors);
            ++runs;
            if (call == FileCall::Close) {
                EXPECT_EQ(load.bytes, bytes);
            } else {
                EXPECT_TRUE(load.Unreadable()) << FileCallName(call) << " " << n;
                EXPECT_TRUE(load.bytes.empty());
            }
        }
    }
    ResetFileCalls();
    RecordProperty("runs", runs);
}

}  // namespace
}  // namespace zelo
