#pragma once

#include <memory>

#include "serial/SerialPort.h"

namespace torva {

// The serial backend of the platform the program is built for; each
// platform's backend file defines it.
std::unique_ptr<SerialPort> MakePlatformSerialPort();

}  // namespace torva
