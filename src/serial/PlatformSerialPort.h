#pragma once

#include <memory>

#include "serial/SerialPort.h"

#ifdef _WIN32
#include "serial/Win32SerialPort.h"
#else
#include "serial/PosixSerialPort.h"
#endif

namespace torva {

// The serial backend of the platform the program is built for, for callers
// that open a device by its path (OpenPath). Each backend's file builds on
// its own platform only.
#ifdef _WIN32
using PlatformSerialPort = Win32SerialPort;
#else
using PlatformSerialPort = PosixSerialPort;
#endif

// The same backend behind the interface; each platform's backend file
// defines it.
std::unique_ptr<SerialPort> MakePlatformSerialPort();

}  // namespace torva
