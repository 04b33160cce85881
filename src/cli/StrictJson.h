#pragma once

#include <stdexcept>
#include <string>

#include "cli/SettingsOutput.h"

namespace torva::cli {

// Why a text is refused as a JSON document from outside.
class JsonRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Outside text quoted in a message, cut short enough to read.
std::string Excerpt(const std::string& text, std::size_t maxBytes = 60);

// Documents nested deeper than this are not what torvactl reads.
inline constexpr int kMaxJsonDepth = 32;

// Parses a document that came from outside, refusing what would make its
// handling unsafe or ambiguous: nesting deeper than kMaxJsonDepth (the
// library's own walks are recursive), a key that stands twice in one
// object (which value would count?), a number out of range and any syntax
// error. Throws JsonRefused with the reason.
Json ParseStrictJson(const std::string& text);

}  // namespace torva::cli
