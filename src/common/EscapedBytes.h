#pragma once

#include <string>
#include <string_view>

namespace torva {

// Whether CR and LF are escaped (one line of a trace) or kept (a text of
// several lines shown on a terminal).
enum class LineBreaks { Escaped, Kept };

// Raw line bytes as one readable line of a trace: CR and LF as \r and \n,
// the backslash doubled, every other byte outside printable ASCII as \xHH.
// Nothing in the result can break the line or be mistaken for a byte it is
// not, and nothing can drive a terminal.
inline std::string EscapeBytes(std::string_view bytes, LineBreaks lineBreaks = LineBreaks::Escaped) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if ((c == '\r' || c == '\n') && lineBreaks == LineBreaks::Kept) {
            out += c;
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (u < 0x20 || u >= 0x7F) {
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace torva
