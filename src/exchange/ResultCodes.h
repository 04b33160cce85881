#pragma once

#include <optional>
#include <string>

namespace torva {

inline constexpr char kCR = '\r';
inline constexpr char kLF = '\n';

// The final result code an answer ends with, if any: true for success,
// false for failure, nothing when the answer is not finished yet.
std::optional<bool> FinalResultCode(const std::string& answer);

bool EndsWith(const std::string& text, const std::string& ending);

}  // namespace torva
