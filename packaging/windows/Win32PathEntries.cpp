/*
 * Edits the text of a PATH value and leaves reading and writing it to the caller. WithFolder and
 * WithoutFolder walk the text from one ';' to the next and ask NamesFolder about the pieces, which
 * compares them after Bare has stripped both sides. Either returns nullopt when there is nothing
 * to change, so the caller can skip the write.
 */
#include "Win32PathEntries.h"

#include <windows.h>

namespace {

// Quotes come off before the backslash, so "C:\Tools\" in quotes and plain C:\Tools both end as
// C:\Tools. At most one backslash goes. The result is a view into the caller's text and must not
// outlive it.
std::wstring_view Bare(std::wstring_view entry) {
    if (entry.size() >= 2 && entry.front() == L'"' && entry.back() == L'"') entry = entry.substr(1, entry.size() - 2);
    if (!entry.empty() && entry.back() == L'\\') entry.remove_suffix(1);
    return entry;
}

}  // namespace

bool NamesFolder(std::wstring_view entry, std::wstring_view folder) {
    entry = Bare(entry);
    folder = Bare(folder);
    // Windows' own rule for file names: ordinal, case folded.
    return !entry.empty() &&
           CompareStringOrdinal(entry.data(), static_cast<int>(entry.size()), folder.data(),
                                static_cast<int>(folder.size()), TRUE) == CSTR_EQUAL;
}

std::optional<std::wstring> WithFolder(const std::wstring& path, const std::wstring& folder) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find(L';', start);
        // At the last entry end is npos; end - start is then still larger than what is left, and
        // substr stops at the end of the text.
        if (NamesFolder(std::wstring_view(path).substr(start, end - start), folder)) return std::nullopt;
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    // Always behind a ';' of its own, so that taking it off again gives back
    // a closing ';' the user had.
    return path.empty() ? folder : path + L";" + folder;
}

std::optional<std::wstring> WithoutFolder(const std::wstring& path, const std::wstring& folder) {
    std::wstring kept;
    bool removed = false;
    bool first = true;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find(L';', start);
        const std::wstring_view entry = std::wstring_view(path).substr(start, end - start);
        if (NamesFolder(entry, folder)) {
            removed = true;
        } else {
            // A leading empty entry leaves kept empty but still needs its ';', so kept.empty()
            // would not do as the test: ";C:\A;C:\T" without C:\T must give ";C:\A".
            if (!first) kept += L';';
            kept += entry;
            first = false;
        }
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    if (!removed) return std::nullopt;
    return kept;
}
