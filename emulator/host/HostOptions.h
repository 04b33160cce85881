#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "model/AdapterModel.h"

namespace torva::emulator {

struct HostOptions {
    std::string dir = ".";
    int com = 1;
    std::string logFile;
    bool help = false;
    AdapterOptions adapter;
};

// Reads the command line; false with a message in `error` for a bad one.
bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& options, std::string& error);

void PrintUsage(std::ostream& out);

}  // namespace torva::emulator
