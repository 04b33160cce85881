#pragma once

#include <filesystem>
#include <string>

namespace torva {

// How this system spells paths. The lists and Text1 carry paths as text:
// UTF-8 on Windows, whose names are wide (a narrow name there would turn
// every character outside the ANSI code page into "?"), and the file
// system's own bytes elsewhere.

// The separator this system puts between a folder and a name: "\" on
// Windows, "/" elsewhere.
char PathSeparator();

// Whether c separates folders here: "/" everywhere, "\" as well on Windows.
bool IsPathSeparator(char c);

std::filesystem::path PathOfText(const std::string& text);
std::string TextOfPath(const std::filesystem::path& path);

// Whether a folder entry is one the lists leave out: a name starting with
// "." on POSIX systems, an entry marked hidden or system on Windows.
bool IsHiddenEntry(const std::filesystem::directory_entry& entry);

// While one lives, a drive that is not ready (no disk in it) makes the call
// that reached it fail quietly instead of asking the user; on systems
// without drive letters it does nothing.
class QuietDriveErrors {
public:
    QuietDriveErrors();
    ~QuietDriveErrors();
    QuietDriveErrors(const QuietDriveErrors&) = delete;
    QuietDriveErrors& operator=(const QuietDriveErrors&) = delete;

private:
    unsigned int previousMode_ = 0;
};

}  // namespace torva
