#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "base/errors.h"
#include "base/files.h"
#include "support/workdir.h"

namespace zelo {
namespace {

TEST(ReadWholeFile, TakesOnlyPlainFiles) {
    test::WorkDir dir;
    dir.Write("PLAIN.DAT", "\"x\"\r\n");
    std::filesystem::create_directory(dir.path() / "ADIR");
    ASSERT_EQ(::mkfifo((dir.path() / "PIPE").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/null", dir.path() / "DEVICE");
    int error = -1;
    EXPECT_EQ(ReadWholeFile("PLAIN.DAT", &error).value_or("?"), "\"x\"\r\n");
    EXPECT_EQ(error, 0);
    for (const char* name : {"ADIR", "PIPE", "DEVICE"}) {
        EXPECT_FALSE(ReadWholeFile(name, &error).has_value()) << name;
        EXPECT_EQ(error, kErrBadFileName) << name;
    }
    EXPECT_FALSE(ReadWholeFile("MISSING", &error).has_value());
    EXPECT_EQ(error, kErrFileNotFound);
}

TEST(ReadFilePrefix, StopsAtTheLimit) {
    test::WorkDir dir;
    dir.Write("DATEN.DAT", "0123456789");
    EXPECT_EQ(ReadFilePrefix("DATEN.DAT", 4), "0123");
    EXPECT_EQ(ReadFilePrefix("DATEN.DAT", 0), "");
    EXPECT_EQ(ReadFilePrefix("DATEN.DAT", 100), "0123456789");
    std::filesystem::create_symlink("/dev/zero", "NULLEN.DAT");
    int error = 0;
    EXPECT_FALSE(ReadFilePrefix("NULLEN.DAT", 1 << 20, &error));
    EXPECT_EQ(error, kErrBadFileName);
}

}  // namespace
}  // namespace zelo
