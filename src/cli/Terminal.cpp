/*
 * Asks isatty about the descriptors of standard input and error.
 */
#include "cli/Terminal.h"

#include <unistd.h>

namespace torva::cli {

bool InputIsTerminal() { return isatty(STDIN_FILENO) == 1; }

bool ErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace torva::cli
