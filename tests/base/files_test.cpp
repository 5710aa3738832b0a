#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "base/errors.h"
#include "base/files.h"
#include "support/workdir.h"

namespace zelo {
namespace {

TEST(ReadFile, OnlyRegularFilesAndAtMostThePrefix) {
    test::WorkDir dir;
    dir.Write("DATEN.DAT", "0123456789");
    EXPECT_EQ(ReadWholeFile("DATEN.DAT"), "0123456789");
    EXPECT_EQ(ReadFilePrefix("DATEN.DAT", 4), "0123");
    EXPECT_EQ(ReadFilePrefix("DATEN.DAT", 0), "");

    int error = 0;
    EXPECT_FALSE(ReadWholeFile("FEHLT.DAT", &error));
    EXPECT_EQ(error, kErrFileNotFound);
    // A pipe without writer would block an ordinary open; a device would never end.
    ASSERT_EQ(::mkfifo("ROHR.DAT", 0600), 0);
    EXPECT_FALSE(ReadWholeFile("ROHR.DAT", &error));
    EXPECT_EQ(error, kErrBadFileName);
    std::filesystem::create_symlink("/dev/zero", "NULLEN.DAT");
    EXPECT_FALSE(ReadFilePrefix("NULLEN.DAT", 1 << 20, &error));
    EXPECT_EQ(error, kErrBadFileName);
    std::filesystem::create_directory("ORDNER.DAT");
    EXPECT_FALSE(ReadWholeFile("ORDNER.DAT", &error));
    EXPECT_EQ(error, kErrBadFileName);
}

}  // namespace
}  // namespace zelo
