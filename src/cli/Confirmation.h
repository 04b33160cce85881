#pragma once

#include <string>

namespace torva::cli {

// Whether the user may be asked: standard input and standard error are a
// terminal. Without one, a command that erases or resets needs --yes.
bool CanAsk();

// Fails with a usage error, before anything is sent, when the user cannot
// be asked and --yes was not given.
void RequireConsent(bool assumeYes, const std::string& what);

// Asks on the terminal unless assumeYes; true for an answer of y or yes.
bool Confirm(bool assumeYes, const std::string& question);

}  // namespace torva::cli
