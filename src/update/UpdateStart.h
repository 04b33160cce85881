#pragma once

#include <functional>
#include <string>

#include "exchange/LinkState.h"
#include "shell/Messages.h"

namespace torva {

// The update file screen's start button: nothing while no file has been
// chosen; otherwise the confirmation, the download (runDownload shows the
// progress window, which sets UpdateResult), the outcome box, and
// DeviceMode 2. True when the update ran: the program is then to end,
// whatever the outcome.
bool StartUpdate(const std::string& chosenFile, LinkState& link, Messages& messages,
                 const std::function<void()>& runDownload);

// The screen's own cancel button, after the screen has closed: the adapter's
// update is still incomplete, and the user is told so.
void AfterUpdateCancelled(const LinkState& link, Messages& messages);

}  // namespace torva
