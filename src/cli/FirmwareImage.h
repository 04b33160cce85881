#pragma once

#include <cstdint>
#include <string>

#include "update/UpdateFile.h"

namespace torva::cli {

// Far above any firmware: a bigger file is refused rather than read into memory.
constexpr std::uint64_t kMaxFirmwareBytes = 64ull * 1024 * 1024;

// A firmware file read once, whole, before anything is sent: these bytes
// and no second read of the file are what the download sends.
struct FirmwareImage {
    std::string path;
    std::string bytes;
    std::string sha256;  // of bytes, as sha256sum prints it
};

// Reads the firmware file at path through file (the platform's update
// file, which never blocks on a FIFO). Throws a usage failure (exit 2)
// naming the file when it is missing, no regular file (a folder, a FIFO, a
// device, also behind a link), unreadable, empty, over kMaxFirmwareBytes,
// or changed while it was read.
FirmwareImage ReadFirmwareImage(const std::string& path, UpdateFile& file);

// An update file that hands the download an image already in memory: its
// bytes move into the download's own image, so they are held once.
class HeldUpdateFile final : public UpdateFile {
public:
    explicit HeldUpdateFile(std::string bytes) : bytes_(std::move(bytes)), size_(bytes_.size()) {}

    std::optional<std::uint64_t> Size(const std::string&) override { return size_; }
    bool Open(const std::string&) override { return open_ = true; }
    // Only once: the bytes are given away.
    bool ReadWhole(std::uint64_t size, std::string& image) override;
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }

private:
    std::string bytes_;
    std::uint64_t size_;
    bool open_ = false;
    bool given_ = false;
};

}  // namespace torva::cli
