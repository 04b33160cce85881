#pragma once

#include <string>

#include "cli/SettingsOutput.h"
#include "serial/PortNumbering.h"

namespace torva::cli {

// What `torvactl ports` says of one port: the device as one line's text
// (an entry of the working folder with where it leads), the description
// (maker, product, ids, driver, bus, stable names), and both as JSON. Texts
// a device reports of itself are escaped: a cable may call itself anything.
std::string ShownDevice(const NumberedPort& port);
std::string PortDescription(const NumberedPort& port);
Json PortToJson(const NumberedPort& port);

}  // namespace torva::cli
