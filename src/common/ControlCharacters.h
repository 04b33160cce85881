#pragma once

namespace torva {

// Command lines end with CR alone; answers frame their lines with CR LF;
// message texts separate their lines with CR alone.
inline constexpr char kCR = '\r';
inline constexpr char kLF = '\n';

}  // namespace torva
