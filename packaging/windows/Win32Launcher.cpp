// What the Start-menu entry starts: the utility, in a folder of the user who
// starts it. The utility keeps COMPORT.DAT in its working folder, and the
// folder it lies in (under Program Files) is not the user's to write, so the
// launcher makes %APPDATA%\torva-utility of that user and starts the utility
// there. The folder is looked up when the entry is opened, never when
// installing: an administrator installs for every user.
#include <windows.h>
#include <shlobj.h>

#include <string>

namespace {

// The folder this program lies in, with its trailing separator; the utility
// lies beside it.
std::wstring OwnFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);  // cut short: try a longer buffer
    }
    const auto separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

// The user's torva-utility folder in the roaming application data, made when
// missing; empty when there is none to be had.
std::wstring UserFolder() {
    PWSTR roaming = nullptr;
    const HRESULT found = SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &roaming);
    std::wstring folder = SUCCEEDED(found) ? std::wstring(roaming) + L"\\torva-utility" : std::wstring();
    CoTaskMemFree(roaming);
    if (folder.empty()) return {};
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return {};
    // A file of that name is no folder to work in.
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return {};
    return folder;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const std::wstring program = OwnFolder() + L"torva-utility.exe";
    std::wstring commandLine = L"\"" + program + L"\"";
    // Without a folder of its own the utility works in the launcher's, as a
    // program started straight from the entry would.
    const std::wstring folder = UserFolder();

    // The entry's "run minimised / maximised" and the entry itself (which the
    // taskbar pins) pass on to the utility.
    STARTUPINFOW given{};
    given.cb = sizeof given;
    GetStartupInfoW(&given);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = given.dwFlags & (STARTF_USESHOWWINDOW | STARTF_TITLEISLINKNAME);
    startup.wShowWindow = given.wShowWindow;
    if ((startup.dwFlags & STARTF_TITLEISLINKNAME) != 0) startup.lpTitle = given.lpTitle;

    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &started)) {
        return 1;
    }
    // Opened from the Start menu, the launcher may bring a window to the
    // front; it has none, so the utility's main window gets that right.
    AllowSetForegroundWindow(started.dwProcessId);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return 0;
}
