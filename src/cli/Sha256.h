#pragma once

#include <string>
#include <string_view>

namespace torva::cli {

// The SHA-256 digest of bytes as 64 lower-case hexadecimal digits, the form
// sha256sum prints, so a firmware file's log line can be checked against it.
std::string Sha256Hex(std::string_view bytes);

}  // namespace torva::cli
