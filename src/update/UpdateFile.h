#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace torva {

// The chosen firmware file as the download uses it: its size first, then
// opened for reading and read whole. Any failure, a refused access or
// another, is reported alike: the download treats them the same way.
class UpdateFile {
public:
    virtual ~UpdateFile() = default;
    // The size in bytes of a regular file; none when the file has gone or is
    // no regular file (a folder, a FIFO, a device).
    virtual std::optional<std::uint64_t> Size(const std::string& path) = 0;
    virtual bool Open(const std::string& path) = 0;
    // Replaces image with exactly size bytes from the open file; false when
    // the file ends first or cannot be read.
    virtual bool ReadWhole(std::uint64_t size, std::string& image) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
};

// Makes image exactly size bytes long, its old bytes given back first so
// the file's bytes are held once; false when that much cannot be had.
bool MakeRoomForImage(std::uint64_t size, std::string& image);

// The update file of the system being built for: PosixUpdateFile, or on
// Windows a file opened for reading only through the wide Win32 calls.
std::unique_ptr<UpdateFile> MakePlatformUpdateFile();

// A file of a POSIX system, read as raw bytes.
class PosixUpdateFile final : public UpdateFile {
public:
    PosixUpdateFile() = default;
    ~PosixUpdateFile() override;
    PosixUpdateFile(const PosixUpdateFile&) = delete;
    PosixUpdateFile& operator=(const PosixUpdateFile&) = delete;

    std::optional<std::uint64_t> Size(const std::string& path) override;
    bool Open(const std::string& path) override;
    bool ReadWhole(std::uint64_t size, std::string& image) override;
    void Close() override;
    bool IsOpen() const override { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace torva
