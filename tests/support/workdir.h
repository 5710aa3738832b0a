// A fresh temporary working directory for tests that read and write the data files.
#pragma once

#include <filesystem>
#include <string>

namespace zelo::test {

class WorkDir {
public:
    WorkDir();
    ~WorkDir();
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;
    const std::filesystem::path& Path() const { return dir_; }
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;
    bool Exists(const std::string& name) const;
    // For code that runs inside the program under test, where no WorkDir is at hand.
    static void WriteInCurrent(const std::string& name, const std::string& bytes);

private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;
};

}  // namespace zelo::test
