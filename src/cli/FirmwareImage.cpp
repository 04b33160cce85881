/*
 * Loads a firmware file into memory and refuses anything doubtful before the adapter is involved.
 * ReadFirmwareImage checks the kind of file, takes a stamp of size and time, reads, then compares
 * a second stamp to catch a file that changed meanwhile. HeldUpdateFile later presents those bytes
 * to the download as if they were a file, so what was checked and hashed is what gets sent.
 */
#include "cli/FirmwareImage.h"

#include <filesystem>
#include <system_error>

#include "cli/CliFailure.h"
#include "cli/Sha256.h"
#include "common/EscapedBytes.h"
#include "update/PathText.h"

namespace torva::cli {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
    throw CliFailure(kBadUsage, "firmware file " + EscapeBytes(path) + ": " + why + "; nothing sent");
}

// What stands at the path, followed through links, when it is no regular
// file; empty when it is one.
std::string WhyNotAFile(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(PathOfText(path), error);
    // The type decides first and the error code is used only for types not listed. A missing
    // target is looked at again without following links, which tells a dangling link from a path
    // that does not exist.
    switch (status.type()) {
        case fs::file_type::regular: return {};
        case fs::file_type::not_found: return fs::is_symlink(fs::symlink_status(PathOfText(path), error))
                                                  ? "a link that leads nowhere"
                                                  : "no such file";
        case fs::file_type::directory: return "a folder, not a file";
        case fs::file_type::fifo: return "a FIFO (named pipe), not a file";
        case fs::file_type::character:
        case fs::file_type::block: return "a device, not a file";
        case fs::file_type::socket: return "a socket, not a file";
        default: break;
    }
    return error ? "cannot be looked at (" + error.message() + ")" : "not a regular file";
}

// Size and modification time as the file system tells them now, to see
// whether the file changed while it was read.
struct Stamp {
    std::uint64_t size = 0;
    fs::file_time_type written{};
    bool operator==(const Stamp&) const = default;
};

// Gives nothing when either the size or the time cannot be had. In the comparison after reading,
// an empty result differs from the first stamp, so a file deleted meanwhile also counts as
// changed.
std::optional<Stamp> StampOf(const std::string& path, UpdateFile& file) {
    const auto size = file.Size(path);
    std::error_code error;
    const fs::file_time_type written = fs::last_write_time(PathOfText(path), error);
    if (!size || error) return std::nullopt;
    return Stamp{*size, written};
}

}  // namespace

FirmwareImage ReadFirmwareImage(const std::string& path, UpdateFile& file) {
    if (path.empty()) Refuse(path, "no file named");
    if (const std::string why = WhyNotAFile(path); !why.empty()) Refuse(path, why);
    const auto before = StampOf(path, file);
    if (!before) Refuse(path, "not a regular file");
    if (before->size == 0) Refuse(path, "the file is empty");
    // Checked before reading, so an oversized file never takes up memory; exactly
    // kMaxFirmwareBytes is still accepted.
    if (before->size > kMaxFirmwareBytes)
        Refuse(path, std::to_string(before->size) + " bytes, far more than any firmware (at most " +
                         std::to_string(kMaxFirmwareBytes) + ")");
    if (!file.Open(path)) Refuse(path, "cannot be opened for reading (no permission, or not a regular file)");
    FirmwareImage image;
    image.path = path;
    const bool read = file.ReadWhole(before->size, image.bytes);
    // Closed before the result is looked at, because Refuse throws and would skip it.
    file.Close();
    if (!read) Refuse(path, "cannot be read whole (it ended early or changed while it was read)");
    // Written to while it was read: the bytes may mix two versions.
    if (StampOf(path, file) != before) Refuse(path, "the file changed while it was read; try again once it is complete");
    // Taken from the bytes in memory, so the hash describes what will be sent even if the file
    // changes later.
    image.sha256 = Sha256Hex(image.bytes);
    return image;
}

// Succeeds once, while open, and only for the exact size given at construction; a refused call
// leaves the bytes in place for a later one. size_ is kept apart from bytes_ so that Size still
// answers after the bytes have gone.
bool HeldUpdateFile::ReadWhole(std::uint64_t size, std::string& image) {
    if (!open_ || given_ || size != size_) return false;
    given_ = true;
    image = std::move(bytes_);
    // A moved-from string has no specified content, so it is emptied explicitly.
    bytes_ = std::string();
    return true;
}

}  // namespace torva::cli
