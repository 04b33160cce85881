#include <windows.h>

#include <algorithm>

#include "common/WideText.h"
#include "update/UpdateFile.h"

namespace torva {

namespace {

// A file of Windows, named in UTF-8 and read as raw bytes. Shared for
// reading with other readers; a file that another program holds for
// writing, or one the user may not read, is refused at Open.
class Win32UpdateFile final : public UpdateFile {
public:
    Win32UpdateFile() = default;
    ~Win32UpdateFile() override { Close(); }
    Win32UpdateFile(const Win32UpdateFile&) = delete;
    Win32UpdateFile& operator=(const Win32UpdateFile&) = delete;

    std::optional<std::uint64_t> Size(const std::string& path) override {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (path.empty() || !GetFileAttributesExW(WideOfUtf8(path).c_str(), GetFileExInfoStandard, &data) ||
            (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return std::nullopt;
        }
        return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }

    bool Open(const std::string& path) override {
        Close();
        HANDLE handle = CreateFileW(WideOfUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return false;
        // Only a file on a disk: a named pipe or a device is no update file.
        if (GetFileType(handle) != FILE_TYPE_DISK) {
            CloseHandle(handle);
            return false;
        }
        handle_ = handle;
        return true;
    }

    bool ReadWhole(std::uint64_t size, std::string& image) override {
        if (handle_ == INVALID_HANDLE_VALUE || !MakeRoomForImage(size, image)) return false;
        std::size_t done = 0;
        while (done < image.size()) {
            const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(image.size() - done, 1u << 20));
            DWORD got = 0;
            if (!ReadFile(handle_, image.data() + done, wanted, &got, nullptr) || got == 0) return false;
            done += got;
        }
        return true;
    }

    void Close() override {
        if (handle_ == INVALID_HANDLE_VALUE) return;
        CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

    bool IsOpen() const override { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace

std::unique_ptr<UpdateFile> MakePlatformUpdateFile() { return std::make_unique<Win32UpdateFile>(); }

}  // namespace torva
