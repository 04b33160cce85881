#pragma once

#include <windows.h>

#include <string>

// The system's own words for an error code (a Win32 error or an HRESULT), as
// Windows gives them in the user's language, without the closing line break;
// the number where Windows has no words for it.
std::wstring SystemReason(DWORD error);
