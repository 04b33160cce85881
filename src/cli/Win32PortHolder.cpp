#include "cli/PortHolder.h"

namespace torva::cli {

// Windows names no holder of a COM port short of walking every process's
// handles, which needs rights a user does not have.
std::optional<std::string> ProgramHolding(const std::string&) { return std::nullopt; }

}  // namespace torva::cli
