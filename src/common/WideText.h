#pragma once

#include <string>

namespace torva {

// UTF-8 text and the wide (UTF-16) names of the Windows calls, both ways,
// through the system's own conversion. Windows only. Invalid sequences
// become U+FFFD.
std::wstring WideOfUtf8(const std::string& text);
std::string Utf8OfWide(const std::wstring& text);

}  // namespace torva
