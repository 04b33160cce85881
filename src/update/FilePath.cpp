#include "update/FilePath.h"

namespace torva {

std::string JoinFilePath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + '/' + name;
}

}  // namespace torva
