#pragma once

#include <string>

namespace torva::testing {

// A fresh empty directory under the system's temporary folder (TMPDIR, or
// /tmp), removed with its contents on destruction.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    // Empty when no directory could be made.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Makes the given directory the current one for this object's lifetime;
// ports are found in the current directory. The whole process changes
// directory, so use one at a time.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::string& directory);
    ~CurrentDirectory();
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

    bool Entered() const { return entered_; }

private:
    std::string previous_;
    bool entered_ = false;
};

}  // namespace torva::testing
