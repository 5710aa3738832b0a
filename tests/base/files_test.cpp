#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include "base/errors.h"
#include "base/file_calls.h"
#include "base/file_errors.h"
#include "base/files.h"
#include "support/workdir.h"

namespace zelo {
namespace {

TEST(ReadWholeFile, TakesOnlyPlainFiles) {
    test::WorkDir dir;
    dir.Write("PLAIN.DAT", "\"x\"\r\n");
    std::filesystem::create_directory(dir.Path() / "ADIR");
    ASSERT_EQ(::mkfifo((dir.Path() / "PIPE").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/null", dir.Path() / "DEVICE");
    int error = -1;
    EXPECT_EQ(ReadWholeFile("PLAIN.DAT", &error).value_or("?"), "\"x\"\r\n");
    EXPECT_EQ(error, 0);
    for (const char* name : {"ADIR", "PIPE", "DEVICE"}) {
        EXPECT_FALSE(ReadWholeFile(name, &error).has_value()) << name;
        EXPECT_EQ(error, ErrBadFileName) << name;
    }
    EXPECT_FALSE(ReadWholeFile("MISSING", &error).has_value());
    EXPECT_EQ(error, ErrFileNotFound);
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
    EXPECT_EQ(error, ErrBadFileName);
}

// Read into the room made for the file's size: every size and limit around that room and
// the pieces the reader takes gives the same bytes.
TEST(ReadFilePrefix, EverySizeAndLimitGivesTheFileAsFarAsAsked) {
    test::WorkDir dir;
    for (const std::size_t size : {0u, 1u, 4095u, 4096u, 4097u, 65536u, 300001u}) {
        std::string bytes(size, ' ');
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i * 7 % 26);
        dir.Write("DATEN.DAT", bytes);
        for (const std::size_t limit : {size > 0 ? size - 1 : 0, size, size + 1, size + 5000, WholeFile}) {
            const std::optional<std::string> read = ReadFilePrefix("DATEN.DAT", limit);
            ASSERT_TRUE(read.has_value()) << size;
            EXPECT_EQ(*read, bytes.substr(0, limit)) << size << " " << limit;
        }
        EXPECT_EQ(LoadFile("DATEN.DAT").bytes, bytes) << size;
    }
}

namespace fs = std::filesystem;

// Every name in the directory: a save leaves nothing of its own behind.
std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReplaceFile, NeverFollowsALinkPlacedWhereTheTemporaryFileGoes) {
    test::WorkDir dir;
    dir.Write("victim", "precious");
    dir.Write("ZELOPAR.DAT", "old");
    // One link at the name the save will pick first, one at the fixed name saves once used.
    fs::create_symlink("victim", ".ZELOPAR.DAT.zelo-aaaaaaaaaaaa");
    fs::create_symlink("victim", "ZELOPAR.DAT.tmp~");
    PlanTempNameSuffixes({"aaaaaaaaaaaa", "bbbbbbbbbbbb"});
    EXPECT_EQ(WriteFileAtomically("ZELOPAR.DAT", "new"), 0);
    EXPECT_EQ(dir.Read("victim"), "precious");
    EXPECT_EQ(dir.Read("ZELOPAR.DAT"), "new");
    EXPECT_FALSE(fs::is_symlink("ZELOPAR.DAT"));
    EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{".ZELOPAR.DAT.zelo-aaaaaaaaaaaa", "ZELOPAR.DAT",
                                                             "ZELOPAR.DAT.tmp~", "victim"}));
}

TEST(ReplaceFile, SavesThroughALinkAndKeepsIt) {
    test::WorkDir dir;
    fs::create_directory("elsewhere");
    dir.Write("elsewhere/settings", "old");
    fs::create_symlink("elsewhere/settings", "ZELOPAR.DAT");
    fs::create_symlink("ZELOPAR.DAT", "SECOND.DAT");  // a link to the link
    EXPECT_EQ(WriteFileAtomically("ZELOPAR.DAT", "new"), 0);
    EXPECT_EQ(WriteFileAtomically("SECOND.DAT", "newer"), 0);
    EXPECT_TRUE(fs::is_symlink("ZELOPAR.DAT"));
    EXPECT_TRUE(fs::is_symlink("SECOND.DAT"));
    EXPECT_EQ(dir.Read("elsewhere/settings"), "newer");
    EXPECT_EQ(Listing(dir.Path() / "elsewhere"), std::vector<std::string>{"settings"});

    // Where anyone may place links, another user's link is not followed.
    fs::create_directory("shared");
    fs::permissions("shared", fs::perms(01777));
    fs::create_symlink("../elsewhere/settings", "shared/ZELOPAR.DAT");
    ASSERT_EQ(::lchown("shared/ZELOPAR.DAT", 4242, 4242), 0) << "needs to run as root";
    EXPECT_EQ(WriteFileAtomically("shared/ZELOPAR.DAT", "attack"), ErrPermissionDenied);
    EXPECT_EQ(LastFileFault().cause, FileCause::ForeignLink);
    EXPECT_EQ(dir.Read("elsewhere/settings"), "newer");

    // A link to a file still to be made: the save makes it, where its directory exists.
    fs::create_symlink("elsewhere/notes", "NEW.DAT");
    EXPECT_EQ(WriteFileAtomically("NEW.DAT", "first"), 0);
    EXPECT_TRUE(fs::is_symlink("NEW.DAT"));
    EXPECT_EQ(dir.Read("elsewhere/notes"), "first");
    fs::create_symlink("missing/target", "DANGLING.DAT");
    EXPECT_EQ(WriteFileAtomically("DANGLING.DAT", "x"), ErrFileNotFound);
    EXPECT_EQ(LastFileFault().cause, FileCause::DanglingLink);
    EXPECT_TRUE(fs::is_symlink("DANGLING.DAT"));
}

TEST(ReplaceFile, FollowsAnotherUsersLinkOnlyWhereNoOtherUserMayWrite) {
    test::WorkDir dir;
    dir.Write("target", "mine");
    const struct {
        fs::perms mode;
        uid_t linkOwner;
        bool followed;
    } cases[] = {
        {fs::perms(0777), 4242, false},   // writable by everyone, not sticky
        {fs::perms(0775), 4242, false},   // writable by the group
        {fs::perms(01777), 4242, false},  // sticky and writable by everyone
        {fs::perms(0755), 4242, true},    // only its owner writes here
        {fs::perms(0777), 0, true},       // this user's own link
    };
    for (const auto& c : cases) {
        fs::remove_all("shared");
        fs::create_directory("shared");
        fs::create_symlink("../target", "shared/out.ics");
        ASSERT_EQ(::lchown("shared/out.ics", c.linkOwner, c.linkOwner), 0) << "needs to run as root";
        fs::permissions("shared", c.mode);
        const std::string where = std::to_string(static_cast<int>(c.mode)) + " " + std::to_string(c.linkOwner);
        const int error = WriteFileAtomically("shared/out.ics", c.followed ? "written" : "attack");
        if (c.followed) {
            EXPECT_EQ(error, 0) << where;
            EXPECT_EQ(dir.Read("target"), "written") << where;
            dir.Write("target", "mine");
        } else {
            EXPECT_EQ(error, ErrPermissionDenied) << where;
            EXPECT_EQ(LastFileFault().cause, FileCause::ForeignLink) << where;
            EXPECT_EQ(dir.Read("target"), "mine") << where;
        }
        EXPECT_TRUE(fs::is_symlink("shared/out.ics")) << where;
    }
}

TEST(ReplaceFile, KeepsThePermissionsOrTakesTheUmask) {
    test::WorkDir dir;
    dir.Write("OLD.DAT", "old");
    ASSERT_EQ(::chmod("OLD.DAT", 0604), 0);
    const mode_t previous = ::umask(027);
    EXPECT_EQ(WriteFileAtomically("OLD.DAT", "new"), 0);
    EXPECT_EQ(WriteFileAtomically("NEW.DAT", "new"), 0);
    ::umask(previous);
    EXPECT_EQ(fs::status("OLD.DAT").permissions(), fs::perms(0604));
    EXPECT_EQ(fs::status("NEW.DAT").permissions(), fs::perms(0640));
}

TEST(ReplaceFile, RefusesWhenAnotherProgramChangedTheFile) {
    test::WorkDir dir;
    dir.Write("FEIERTAG.DAT", "as read");
    FileLoad load = LoadFile("FEIERTAG.DAT");
    ASSERT_EQ(load.error, 0);
    // Touched but not changed: nothing would be lost.
    ASSERT_EQ(::utimensat(AT_FDCWD, "FEIERTAG.DAT", nullptr, 0), 0);
    FileStamp now;
    EXPECT_EQ(ReplaceFile("FEIERTAG.DAT", "first save", &load.stamp, &now), 0);
    EXPECT_EQ(now.size, 10u);
    dir.Write("FEIERTAG.DAT", "other save");  // same size, other content
    FileStamp seen;
    EXPECT_EQ(ReplaceFile("FEIERTAG.DAT", "second save", &now, &seen), ErrChangedMeanwhile);
    EXPECT_EQ(dir.Read("FEIERTAG.DAT"), "other save");
    EXPECT_EQ(ReplaceFile("FEIERTAG.DAT", "second save", &seen, &now), 0);
    EXPECT_EQ(dir.Read("FEIERTAG.DAT"), "second save");

    // A file that was absent when read must still be absent.
    const FileLoad absent = LoadFile("NEU.DAT");
    EXPECT_TRUE(absent.Missing());
    dir.Write("NEU.DAT", "by another");
    EXPECT_EQ(ReplaceFile("NEU.DAT", "mine", &absent.stamp), ErrChangedMeanwhile);
    EXPECT_EQ(dir.Read("NEU.DAT"), "by another");
}

TEST(ReplaceFile, SaysWhenTheDirectoryIsGone) {
    test::WorkDir dir;
    fs::create_directory("gone");
    fs::current_path("gone");
    fs::remove(dir.Path() / "gone");
    EXPECT_EQ(WriteFileAtomically("ZELOPAR.DAT", "x"), ErrPathNotFound);
    EXPECT_EQ(LastFileFault().cause, FileCause::DirectoryGone);
    EXPECT_EQ(CheckWritable("ZELOPAR.DAT"), ErrPathNotFound);
    EXPECT_EQ(LastFileFault().cause, FileCause::DirectoryGone);
    fs::current_path(dir.Path());
}

TEST(ReplaceFile, TellsAMissingDirectoryFromADeletedOne) {
    test::WorkDir dir;
    dir.Write("plain", "x");
    for (const char* path : {"kein/verzeichnis/out.ics", "plain/out.ics"}) {
        EXPECT_EQ(WriteFileAtomically(path, "x"), ErrPathNotFound) << path;
        EXPECT_EQ(LastFileFault().cause, FileCause::PathNotFound) << path;
        EXPECT_EQ(ReadWholeFile(path), std::nullopt) << path;
        EXPECT_EQ(LastFileFault().cause, FileCause::PathNotFound) << path;
    }
    EXPECT_EQ(FileCauseMessage(FileCause::PathNotFound, ErrPathNotFound, "kein/out.ics"),
              "{ kein/out.ics }: Verzeichnis nicht vorhanden");
}

TEST(ReplaceFile, AFailedDirectoryFlushSaysTheFileIsWrittenButNotYetSafe) {
    test::WorkDir dir;
    dir.Write("ZELOPAR.DAT", "old");
    ResetFileCalls();
    FailFileCall(FileCall::DirectoryFsync, 1, EIO);
    EXPECT_EQ(WriteFileAtomically("ZELOPAR.DAT", "new"), ErrDeviceIo);
    ResetFileCalls();
    EXPECT_EQ(dir.Read("ZELOPAR.DAT"), "new");
    EXPECT_EQ(LastFileFault().cause, FileCause::NotYetOnDisk);
    EXPECT_EQ(FileCauseMessage(LastFileFault().cause, ErrDeviceIo, "ZELOPAR.DAT"),
              "{ ZELOPAR.DAT }: geschrieben, noch unsicher");
}

TEST(ReplaceFile, ContentMadePieceByPieceThatFailsLeavesTheOldFile) {
    test::WorkDir dir;
    dir.Write("out.ics", "old");
    EXPECT_THROW(WriteFileAtomically("out.ics",
                                     [](const PieceWriter& write) {
                                         write("half");
                                         throw std::runtime_error("stopped");
                                     }),
                 std::runtime_error);
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"out.ics"});
    EXPECT_EQ(dir.Read("out.ics"), "old");
    EXPECT_EQ(WriteFileAtomically("out.ics", [](const PieceWriter& write) { write("ne") && write("w"); }), 0);
    EXPECT_EQ(dir.Read("out.ics"), "new");
}

TEST(RemoveLeftoverTempFiles, RemovesOnlyThisProgramsOwn) {
    test::WorkDir dir;
    fs::create_directory("elsewhere");
    dir.Write("elsewhere/holidays", "rules");
    fs::create_symlink("elsewhere/holidays", "FEIERTAG.DAT");
    const std::vector<std::string> ours = {".ZELOPAR.DAT.zelo-k3j4h5g6f7d8", ".BILD001.zelo-000000000000"};
    const std::vector<std::string> foreign = {"ZELOPAR.DAT.tmp~", ".ZELOPAR.DAT.zelo-SHORT", ".zelo-abcdefghijkl",
                                              ".ZELOPAR.DAT.zelo-ABCDEFGHIJKL", "notes.zelo-abcdefghijkl"};
    for (const auto& name : ours) dir.Write(name, "half");
    for (const auto& name : foreign) dir.Write(name, "theirs");
    dir.Write("elsewhere/.holidays.zelo-abcdefghijkl", "half");
    dir.Write("elsewhere/.other.zelo-abcdefghijkl", "not a data file's");
    fs::create_symlink("victim", ".FAELLIG.DAT.zelo-abcdefghijkl");
    fs::create_directory("LPT1");
    dir.Write("LPT1/.Monat.pdf.zelo-abcdefghijkl", "half");
    dir.Write("LPT1/Monat.pdf", "whole");
    EXPECT_EQ(RemoveLeftoverTempFiles({"ZELOPAR.DAT", "FEIERTAG.DAT"}, {"LPT1", "LPT2"}), 4);
    EXPECT_EQ(Listing(dir.Path() / "LPT1"), std::vector<std::string>{"Monat.pdf"});
    for (const auto& name : ours) EXPECT_FALSE(dir.Exists(name)) << name;
    for (const auto& name : foreign) EXPECT_TRUE(dir.Exists(name)) << name;
    EXPECT_FALSE(dir.Exists("elsewhere/.holidays.zelo-abcdefghijkl"));
    EXPECT_TRUE(dir.Exists("elsewhere/.other.zelo-abcdefghijkl"));
    EXPECT_TRUE(fs::is_symlink(".FAELLIG.DAT.zelo-abcdefghijkl"));

    // While another instance saves here, its temporary file is no left-over.
    dir.Write(".ZELOPAR.DAT.zelo-k3j4h5g6f7d8", "being written");
    const int saving = ::open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(saving, LOCK_EX), 0);
    EXPECT_EQ(RemoveLeftoverTempFiles({}), 0);
    ::close(saving);
    EXPECT_EQ(RemoveLeftoverTempFiles({}), 1);
}

}  // namespace
}  // namespace zelo
