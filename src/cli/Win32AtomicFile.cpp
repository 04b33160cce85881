#include "cli/BackupFile.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cli/CliFailure.h"

namespace torva::cli {

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
    // Through a symbolic link the file it leads to is replaced, not the link.
    std::error_code error;
    if (std::filesystem::is_symlink(path_, error)) {
        const auto target = std::filesystem::weakly_canonical(path_, error);
        if (!target.empty()) path_ = target.string();
    }
    const auto status = std::filesystem::status(path_, error);
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw CliFailure(kBadUsage, "cannot write " + path_ + ": not a regular file");
    temporary_ = path_ + ".new" + std::to_string(GetCurrentProcessId());
    // Binary: the file holds exactly the bytes given, as on any system.
    fd_ = _open(temporary_.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (fd_ < 0) throw CliFailure(kBadUsage, "cannot write " + path_ + ": " + std::strerror(errno));
}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0) {
        _close(fd_);
        _unlink(temporary_.c_str());
    }
}

void AtomicFile::Commit(const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const std::size_t chunk = std::min<std::size_t>(content.size() - done, 1u << 30);
        const int n = _write(fd_, content.data() + done, static_cast<unsigned>(chunk));
        if (n <= 0) throw CliFailure(kBadUsage, "cannot write " + path_ + ": " + std::strerror(errno));
        done += static_cast<std::size_t>(n);
    }
    // On disk before the move makes it the file; a plain rename would refuse
    // an existing backup here.
    const bool synced = _commit(fd_) == 0;
    const bool closed = _close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed ||
        !MoveFileExA(temporary_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const std::string why =
            !synced || !closed ? std::strerror(errno) : "Windows error " + std::to_string(GetLastError());
        _unlink(temporary_.c_str());
        throw CliFailure(kBadUsage, "cannot write " + path_ + ": " + why);
    }
}

}  // namespace torva::cli
