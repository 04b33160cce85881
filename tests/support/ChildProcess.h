#pragma once

#include <functional>
#include <string>
#include <vector>

namespace torva::testing {

// What a finished program left behind.
struct ProcessResult {
    int exitStatus = -1;  // -1: it did not end normally (signal, time limit)
    std::string out;      // standard output
    std::string err;      // standard error
};

// Runs a program to its end in the given directory, standard input from
// /dev/null, and takes what it wrote. A program still running after
// limitSeconds is killed. While it runs, interruptWhen is shown what it has
// written to standard error so far, a few times a second; once it returns
// true the program gets one SIGINT, as from Ctrl-C.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& directory,
                         double limitSeconds = 120.0,
                         const std::function<bool(const std::string& errorSoFar)>& interruptWhen = {});

}  // namespace torva::testing
