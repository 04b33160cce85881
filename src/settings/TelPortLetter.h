#pragma once

namespace torva {

// Where a command names a TEL port by letter: "A" for TEL1, "B" for TEL2.
inline char TelPortLetter(int telPort) { return static_cast<char>('A' + telPort - 1); }

}  // namespace torva
