#pragma once

#include <optional>
#include <string>

namespace torva {

inline const std::string kCallRecordKey = "AT\\H0 =";
// Counted characters after which a line break is put in at opening.
inline constexpr int kRecordLineWidth = 70;

// The record text of an "AT\H0" answer (CR LF, key, CR LF, record lines):
// everything after the key and the two characters that follow it. An answer
// without its key is cut as if the key stood at its very start. Nothing
// when the answer is shorter than the key.
std::optional<std::string> RecordTextOfAnswer(const std::string& answer);

// The records as shown at opening: NUL as a blank, and CR LF put in after
// every 70 counted characters. An LF restarts the count; a CR counts like
// any other character.
std::string WithLineBreaks(const std::string& records);

// The records as shown after a clear: NUL as a blank, nothing put in.
std::string WithoutLineBreaks(const std::string& records);

}  // namespace torva
