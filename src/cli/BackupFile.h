#pragma once

#include <string>
#include <vector>

#include "cli/SettingChanges.h"
#include "cli/SettingsOutput.h"

namespace torva::cli {

// The backup format this torvactl writes, and the newest it reads.
inline constexpr int kBackupFormatVersion = 1;

// A backup of the adapter:
//   { "format": "torvactl settings backup", "format-version": 1,
//     "adapter": { "version": "ROM Version V1.20", "product": "..." },
//     "time": "2026-12-13T17:30:00Z",
//     "settings": { "tel1.class": "phone", "tel1.reject-calls": false, ... } }
// Settings the adapter's firmware lacks are not in it.
Json MakeBackup(const DeviceSettings& settings);

// A backup as read back: where it came from and its values, each checked.
struct LoadedBackup {
    std::string version;
    std::string product;
    std::string time;
    std::vector<Assignment> values;
};

// Reads and checks a whole backup file before anything is sent: a regular
// file, JSON, a format version that is there and not newer than this
// program's, every setting known and of its type. A usage failure naming
// the file (and the setting) otherwise.
LoadedBackup ReadBackup(const std::string& path);
// The same checks on a backup's content; path only names it in messages.
LoadedBackup ParseBackup(const std::string& text, const std::string& path);

// Writes a file so that it is either whole or not there: a temporary file
// beside it, synced, then renamed over it. The temporary file is made by
// the constructor, so a file that cannot be written fails before the
// adapter is asked anything.
class AtomicFile {
public:
    explicit AtomicFile(std::string path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    void Commit(const std::string& content);

private:
    std::string path_;
    std::string temporary_;
    int fd_ = -1;
};

}  // namespace torva::cli
