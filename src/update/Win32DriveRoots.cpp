#include <windows.h>

#include <cctype>
#include <cwchar>
#include <iterator>

#include "common/WideText.h"
#include "update/DriveRoots.h"
#include "update/PathText.h"

namespace torva {

std::vector<std::string> SystemDriveRoots() {
    std::vector<std::string> roots;
    wchar_t buffer[512] = {};
    const DWORD length = GetLogicalDriveStringsW(static_cast<DWORD>(std::size(buffer) - 1), buffer);
    // A return as large as the buffer or larger is the size needed, not a length written, so it
    // gives an empty list just as a failure does.
    if (length == 0 || length >= std::size(buffer)) return roots;
    // "A:\", "C:\", … each ended by a NUL, the list by a second one.
    for (const wchar_t* root = buffer; *root != L'\0'; root += std::wcslen(root) + 1) roots.push_back(Utf8OfWide(root));
    return roots;
}

std::string DriveCaption(const std::string& root) {
    // "C:\" is cut to "C", lowered to "c" and becomes "c:"; with a volume label DATA the caption
    // ends as "c: [DATA]".
    std::string caption = root.substr(0, root.find(':'));
    for (char& c : caption) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    caption += ':';
    wchar_t label[MAX_PATH + 1] = {};
    const QuietDriveErrors quiet;
    // A drive without a disk fails here and keeps the bare letter.
    if (GetVolumeInformationW(WideOfUtf8(root).c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0) &&
        label[0] != L'\0') {
        caption += " [" + Utf8OfWide(label) + "]";
    }
    return caption;
}

}  // namespace torva
