/*
 * Feeds MappedPortsIn scripted answers in place of the registry, then checks which ports it
 * collects and how many calls it makes before it stops. ScriptedEnumerate has no parameter for
 * state of its own, so its script is a global that each case replaces before the call, which also
 * sets the call count back to zero.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "common/WideText.h"
#include "serial/ComName.h"
#include "serial/Win32MappedPorts.h"

namespace torva {
namespace {

// What the stand-in for RegEnumValueW answers, index by index; past the
// script's end it gives `afterwards`. Every call is counted.
struct EnumerationScript {
    std::vector<LONG> answers;
    LONG afterwards = ERROR_NO_MORE_ITEMS;
    DWORD calls = 0;
};
EnumerationScript script;

LONG WINAPI ScriptedEnumerate(HKEY, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD, LPDWORD type, LPBYTE data,
                              LPDWORD dataBytes) {
    ++script.calls;
    if (script.calls > 1000) return ERROR_NO_MORE_ITEMS;  // a loop that never ends stops here
    const LONG answer = index < script.answers.size() ? script.answers[index] : script.afterwards;
    if (answer != ERROR_SUCCESS) return answer;
    const std::wstring port = WideOfUtf8(ComName(static_cast<int>(index) + 1));
    // The two lengths differ in unit, as with RegEnumValueW: the name in characters without its
    // terminator, the data in bytes with it, so COM1 gives (4 + 1) * 2 = 10.
    std::wcscpy(name, L"\\Device\\Serial");
    *nameLength = static_cast<DWORD>(std::wcslen(name));
    *type = REG_SZ;
    std::wmemcpy(reinterpret_cast<wchar_t*>(data), port.c_str(), port.size() + 1);
    *dataBytes = static_cast<DWORD>((port.size() + 1) * sizeof(wchar_t));
    return ERROR_SUCCESS;
}

TEST(Win32MappedPorts, ALastingErrorEndsTheListAndAValueTooLongIsSkipped) {
    const struct {
        const char* what;
        std::vector<LONG> answers;
        LONG afterwards;
        std::vector<std::string> ports;
        // Includes the call that ends the list and any skipped value: two ports, one skipped and
        // the end make 4.
        DWORD calls;
    } cases[] = {
        {"the end of the values", {ERROR_SUCCESS, ERROR_SUCCESS}, ERROR_NO_MORE_ITEMS, {"COM1", "COM2"}, 3},
        {"a value too long", {ERROR_SUCCESS, ERROR_MORE_DATA, ERROR_SUCCESS}, ERROR_NO_MORE_ITEMS, {"COM1", "COM3"}, 4},
        {"the key deleted while read", {ERROR_SUCCESS}, ERROR_KEY_DELETED, {"COM1"}, 2},
        {"no access", {}, ERROR_ACCESS_DENIED, {}, 1},
    };
    for (const auto& c : cases) {
        script = EnumerationScript{c.answers, c.afterwards};
        std::vector<std::string> listed;
        // ScriptedEnumerate ignores the key, so null will do.
        for (const ListedSerialPort& port : MappedPortsIn(nullptr, ScriptedEnumerate)) listed.push_back(port.device);
        EXPECT_EQ(listed, c.ports) << c.what;
        EXPECT_EQ(script.calls, c.calls) << c.what;
    }
}

}  // namespace
}  // namespace torva
