#pragma once

#include <cstddef>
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
    // Firmware download, on the host's side of the line.
    std::string imageFile;      // where each received image is saved, with FILE.times beside it
    std::size_t holdAfter = 0;  // stop reading once this many data bytes have come (a held line)
    int holdMs = 0;             // ... for this long
    int answerDelayMs = 0;      // everything the adapter sends goes out this much later
};

// Reads the command line; false with a message in `error` for a bad one.
bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& options, std::string& error);

void PrintUsage(std::ostream& out);

}  // namespace torva::emulator
