#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace torva {

// Positions count from 1, as the adapter's answer forms are described.

// Position of the first occurrence of key, letters compared without regard
// to case; 0 when it is absent.
std::size_t FindKey(const std::string& text, const std::string& key);

// Up to count characters from position start; empty when start lies beyond
// the end of the text.
std::string Mid(const std::string& text, std::size_t start, std::size_t count);

// The value of an answer "CR LF <key> value CR LF": the text from directly
// after the key, answer length - key length - 4 characters long. A key that
// is absent counts as position 0. Nothing when that count is negative, that
// is when the answer is too short to hold its key and framing.
std::optional<std::string> ValueCut(const std::string& answer, const std::string& key);

}  // namespace torva
