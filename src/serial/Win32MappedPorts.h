#pragma once

#include <windows.h>

#include <vector>

#include "serial/ListedSerialPort.h"

namespace torva {

// RegEnumValueW, or a stand-in for it in the tests.
using RegistryValueEnumerator = decltype(&RegEnumValueW);

// The ports named by the values of the open SERIALCOMM key, read value by
// value with `enumerate` until the key has no more or fails to give one.
std::vector<ListedSerialPort> MappedPortsIn(HKEY key, RegistryValueEnumerator enumerate);

}  // namespace torva
