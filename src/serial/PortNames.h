#pragma once

#include <string>

namespace torva {

// The device that stands for COM<portNumber>. Only the last digit of the
// number counts, as in "COM" followed by the last character of its decimal
// form. On Windows that is the device \\.\COM<digit>. Elsewhere an entry
// named COM<digit> in the current directory (normally a symbolic link to the
// real device) wins, even when it leads nowhere, so a configured port that
// has gone missing is reported as missing instead of silently becoming
// another device; otherwise /dev/ttyS<digit - 1>. Empty when nothing can
// stand for the number (COM0 without an entry).
std::string DevicePathForPort(int portNumber);

}  // namespace torva
