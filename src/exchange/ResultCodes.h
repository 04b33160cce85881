#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/ControlCharacters.h"

namespace torva {

// The final result codes, as the adapter frames them.
inline constexpr std::string_view kWordSuccess = "\r\nOK\r\n";
inline constexpr std::string_view kWordFailure = "\r\nERROR\r\n";
inline constexpr std::string_view kDigitSuccess = "0\r";
// A digit code that follows an information line, or the bare digit
// acknowledgement after a command without answer text.
inline constexpr std::string_view kDigitSuccessAfterLine = "\r\n0\r";
inline constexpr std::string_view kDigitSuccessAfterCR = "\r0\r";
inline constexpr std::string_view kDigitFailure = "\r\n4\r";

// The final result code an answer ends with, if any: true for success,
// false for failure, nothing when the answer is not finished yet.
std::optional<bool> FinalResultCode(const std::string& answer);

bool EndsWith(const std::string& text, std::string_view ending);

}  // namespace torva
