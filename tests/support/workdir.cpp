/*
 * Gives a test a directory of its own and makes it the current one, so that code opening files by
 * bare name works inside it. The current directory belongs to the whole process, so the destructor
 * returns to the previous one before deleting.
 */
#include "support/workdir.h"

#include <unistd.h>
#include <atomic>
#include <fstream>
#include <sstream>

namespace zelo::test {

WorkDir::WorkDir() {
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("zelo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids recur; files left under the same name must not leak into this test.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
}

WorkDir::~WorkDir() {
    // The overloads with an error code don't throw, as a destructor must not.
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    // A test may have withdrawn write permission, without which the entries could not be removed.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir_, ec);
}

void WorkDir::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
}

// A missing file reads as "", like an empty one; Exists tells them apart.
std::string WorkDir::Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WorkDir::WriteInCurrent(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

bool WorkDir::Exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }

}  // namespace zelo::test
