#pragma once

#include <functional>

#include "session/Session.h"
#include "settings/DeviceSettings.h"

namespace torva {

inline const std::string kReadCallRecords = "AT\\H0";
inline const std::string kEraseCallRecords = "AT%Z";

enum class RecordLayout {
    BrokenAt70,  // at opening: a line break after every 70 counted characters
    AsSent,      // after a clear: no breaks put in
};

// Reads the records into display.CallLogText in the given layout; false
// when the query fails (CallLogText is then left as it was). A record line
// that is just "0" or "OK" ends the answer early; the rest of the records
// is let run out before this returns, so that it cannot be taken for the
// answer to the next command.
bool ReadCallRecords(Session& session, DisplayData& display, RecordLayout layout);

// Erases the records in the adapter, then reads them again without breaks.
// `erased` is told when the adapter has acknowledged the erase, after
// CallLogText was emptied. False at the first failure; after a failed erase
// nothing else is sent.
bool ClearCallRecords(Session& session, DisplayData& display, const std::function<void()>& erased = {});

}  // namespace torva
