#pragma once

namespace torva::cli {

// Whether standard input, or standard error, is a terminal (a console on
// Windows): where a person can be asked, and where progress is drawn.
bool InputIsTerminal();
bool ErrorIsTerminal();

}  // namespace torva::cli
