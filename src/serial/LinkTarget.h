#pragma once

#include <string>

namespace torva {

// Where the symbolic link at `path` leads: the device at the end of its
// links; the link's own text when that leads nowhere; empty for what is no
// link. Only a link is followed: resolving \\.\COM12 as a path made it
// Z:\COM12.
std::string LinkTarget(const std::string& path);

}  // namespace torva
