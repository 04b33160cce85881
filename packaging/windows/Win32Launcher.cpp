// What the Start-menu entry starts: the utility, in a folder of the user who
// starts it. The utility keeps COMPORT.DAT in its working folder, and the
// folder it lies in (under Program Files) is not the user's to write, so the
// launcher makes a torva-utility folder of that user and starts the utility
// there. The folder is looked up when the entry is opened, never when
// installing: an administrator installs for every user.
//
// The launcher has no window and no console: whatever keeps the utility from
// starting, it says so in a message box, or a click on the entry would seem
// to do nothing at all.
#include <windows.h>
#include <shlobj.h>

#include <string>

#include "Win32SystemReason.h"

namespace {

const wchar_t kProductName[] = L"" TORVA_PRODUCT_NAME;
const wchar_t kFolderName[] = L"torva-utility";

void ShowProblem(const std::wstring& text) {
    MessageBoxW(nullptr, text.c_str(), kProductName, MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
}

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

// The arguments the launcher was given, as they stand on its command line:
// whatever follows its own name (quoted or not) and the blanks after it.
std::wstring OwnArguments() {
    const wchar_t* rest = GetCommandLineW();
    if (*rest == L'"') {
        ++rest;
        while (*rest != L'\0' && *rest != L'"') ++rest;
        if (*rest == L'"') ++rest;
    } else {
        while (*rest != L'\0' && *rest != L' ' && *rest != L'\t') ++rest;
    }
    while (*rest == L' ' || *rest == L'\t') ++rest;
    return rest;
}

// A folder of the user's to work in, or why there is none.
struct WorkingFolder {
    std::wstring path;
    std::wstring problems;  // one line for each place that would not do
};

// The torva-utility folder inside the known folder `where`, made when
// missing; empty, with the reason added to `problems`, when it will not do.
std::wstring FolderIn(REFKNOWNFOLDERID where, std::wstring& problems) {
    PWSTR base = nullptr;
    const HRESULT found = SHGetKnownFolderPath(where, KF_FLAG_CREATE, nullptr, &base);
    const std::wstring folder = SUCCEEDED(found) ? std::wstring(base) + L"\\" + kFolderName : std::wstring();
    CoTaskMemFree(base);
    if (folder.empty()) {
        problems += SystemReason(static_cast<DWORD>(found)) + L"\n";
        return {};
    }
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        problems += folder + L": " + SystemReason(GetLastError()) + L"\n";
        return {};
    }
    // A file of that name is no folder to work in.
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        problems += folder + L": " + SystemReason(GetLastError()) + L"\n";
        return {};
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        problems += folder + L": " + SystemReason(ERROR_DIRECTORY) + L"\n";
        return {};
    }
    return folder;
}

// The roaming application data first, which follows the user from PC to
// PC; then the local one, then the profile folder itself.
WorkingFolder UserFolder() {
    WorkingFolder found;
    for (const KNOWNFOLDERID* where : {&FOLDERID_RoamingAppData, &FOLDERID_LocalAppData, &FOLDERID_Profile}) {
        found.path = FolderIn(*where, found.problems);
        if (!found.path.empty()) break;
    }
    return found;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const std::wstring program = OwnFolder() + L"torva-utility.exe";
    // Qt's own arguments (-style, -platform and the like) work in the utility.
    const std::wstring arguments = OwnArguments();
    std::wstring commandLine = L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments);

    // Started in a folder that is not the user's, the utility could keep no
    // COMPORT.DAT, and nobody would be told.
    const WorkingFolder folder = UserFolder();
    if (folder.path.empty()) {
        ShowProblem(L"COMPORT.DAT を保存するフォルダーを作成できません。\n\n" + folder.problems);
        return 1;
    }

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
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.path.c_str(),
                        &startup, &started)) {
        const DWORD error = GetLastError();
        ShowProblem(L"次のプログラムを起動できません。\n\n" + program + L"\n\n" + SystemReason(error));
        return 1;
    }
    // Opened from the Start menu, the launcher may bring a window to the
    // front; it has none, so the utility's main window gets that right.
    AllowSetForegroundWindow(started.dwProcessId);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return 0;
}
