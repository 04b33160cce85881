// torva-path-entry: puts a folder on PATH, or takes it off again, for all
// users or for the user who runs it. The installer and the uninstaller run
// it for torvactl.exe's folder.
//
//   torva-path-entry add|remove all|user <folder>
//
// The installer's own string functions hold at most 1,024 characters, and a
// PATH is often longer: read through them, it comes back cut or empty, and
// written back, it loses every entry. This program reads and writes the
// registry value whole, at any length, keeps its type (REG_EXPAND_SZ or
// REG_SZ) and every entry it does not name, and never writes a PATH it could
// not read.
//
// It prints one line saying what it did or why it did nothing, and ends with
//   0  PATH changed
//   1  PATH left as it was: nothing to change
//   2  PATH left as it was: it could not be read or written
//   3  wrong arguments
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "Win32PathEntries.h"
#include "Win32SystemReason.h"

namespace {

enum Outcome { kChanged = 0, kNothingToChange = 1, kFailed = 2, kWrongArguments = 3 };

// The most an environment variable can hold: 32,767 characters with its
// closing NUL.
constexpr std::size_t kLongestVariable = 32767 - 1;

struct Environment {
    HKEY root;
    const wchar_t* key;
    const wchar_t* whose;  // for the messages
};

const Environment kAllUsers{HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment",
                            L"the PATH of all users"};
const Environment kCurrentUser{HKEY_CURRENT_USER, L"Environment", L"the PATH of the current user"};

// One line on standard output: to a console as it is, into a pipe or file
// (the installer reads it) as UTF-16, which the installer's nsExec
// recognises, so that a folder's or the system's non-English words arrive
// intact.
Outcome Say(Outcome outcome, const std::wstring& line) {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    const std::wstring text = line + L"\r\n";
    DWORD written = 0;
    DWORD mode = 0;
    if (GetConsoleMode(out, &mode))
        WriteConsoleW(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    else
        WriteFile(out, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written, nullptr);
    return outcome;
}

// PATH's value as it stands; empty, of the type a new one gets, when there
// is none.
struct PathValue {
    DWORD type = REG_EXPAND_SZ;
    std::wstring text;
};

// Reads the value whole, however long, or gives the system's error.
LONG ReadPath(HKEY key, PathValue& value) {
    std::vector<BYTE> data;
    for (;;) {
        DWORD bytes = static_cast<DWORD>(data.size());
        const LONG result = RegQueryValueExW(key, L"Path", nullptr, &value.type, data.empty() ? nullptr : data.data(),
                                             &bytes);
        if (result == ERROR_FILE_NOT_FOUND) {
            value = PathValue{};
            return ERROR_SUCCESS;
        }
        // Asked for its size, or grown since: read again with room for it.
        if (result == ERROR_MORE_DATA || (result == ERROR_SUCCESS && data.empty() && bytes > 0)) {
            data.resize(bytes + sizeof(wchar_t));
            continue;
        }
        if (result != ERROR_SUCCESS) return result;
        if (value.type != REG_SZ && value.type != REG_EXPAND_SZ) return ERROR_INVALID_DATATYPE;
        // Half a character is no text that could be written back whole.
        if (bytes % sizeof(wchar_t) != 0) return ERROR_INVALID_DATA;
        value.text.assign(reinterpret_cast<const wchar_t*>(data.data()), bytes / sizeof(wchar_t));
        while (!value.text.empty() && value.text.back() == L'\0') value.text.pop_back();
        return ERROR_SUCCESS;
    }
}

LONG WritePath(HKEY key, const PathValue& value) {
    if (value.text.empty()) return RegDeleteValueW(key, L"Path");
    return RegSetValueExW(key, L"Path", 0, value.type, reinterpret_cast<const BYTE*>(value.text.c_str()),
                          static_cast<DWORD>((value.text.size() + 1) * sizeof(wchar_t)));
}

// Running programs (Explorer above all) read the environment anew, so a
// command prompt opened from now on finds torvactl.
void AnnounceChange() {
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"),
                        SMTO_ABORTIFHUNG, 5000, nullptr);
}

// PATH left alone because `step` (opened, read, written) failed.
Outcome NotChanged(const Environment& where, const wchar_t* step, LONG error) {
    return Say(kFailed, L"PATH left as it was: " + std::wstring(where.whose) + L" could not be " + step + L". " +
                            SystemReason(static_cast<DWORD>(error)));
}

Outcome Change(bool adding, const Environment& where, const std::wstring& folder) {
    HKEY key = nullptr;
    LONG opened = adding ? RegCreateKeyExW(where.root, where.key, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                                           nullptr, &key, nullptr)
                         : RegOpenKeyExW(where.root, where.key, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key);
    if (!adding && opened == ERROR_FILE_NOT_FOUND)
        return Say(kNothingToChange, folder + L" is not on " + where.whose + L": nothing to take off.");
    if (opened != ERROR_SUCCESS) return NotChanged(where, L"opened", opened);

    PathValue value;
    const LONG read = ReadPath(key, value);
    if (read != ERROR_SUCCESS) {
        RegCloseKey(key);
        return NotChanged(where, L"read", read);
    }
    const std::optional<std::wstring> changed =
        adding ? WithFolder(value.text, folder) : WithoutFolder(value.text, folder);
    if (!changed) {
        RegCloseKey(key);
        return Say(kNothingToChange, adding ? L"PATH left as it was: " + folder + L" is on " + where.whose + L" already."
                                            : folder + L" is not on " + where.whose + L": nothing to take off.");
    }
    if (changed->size() > kLongestVariable) {
        RegCloseKey(key);
        return Say(kFailed, L"PATH left as it was: with " + folder + L", " + where.whose + L" would be longer than the " +
                                std::to_wstring(kLongestVariable) + L" characters Windows allows.");
    }
    value.text = *changed;
    const LONG written = WritePath(key, value);
    RegCloseKey(key);
    if (written != ERROR_SUCCESS) return NotChanged(where, L"written", written);
    AnnounceChange();
    return Say(kChanged, adding ? folder + L" added to " + where.whose + L"."
                                : folder + L" taken off " + where.whose + L".");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring usage = L"usage: torva-path-entry add|remove all|user <folder>";
    if (argc != 4) return Say(kWrongArguments, usage);
    const std::wstring action = argv[1];
    const std::wstring scope = argv[2];
    const std::wstring folder = argv[3];
    if ((action != L"add" && action != L"remove") || (scope != L"all" && scope != L"user"))
        return Say(kWrongArguments, usage);
    // A ';' would make it two entries, neither of them the folder.
    if (folder.empty() || folder.find(L';') != std::wstring::npos)
        return Say(kWrongArguments, L"\"" + folder + L"\" cannot be an entry of PATH.");
    return Change(action == L"add", scope == L"all" ? kAllUsers : kCurrentUser, folder);
}
