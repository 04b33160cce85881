/*
 * Runs an update in a fixed order: question, download, result box, device mode.
 */
#include "update/UpdateStart.h"

#include "update/UpdateMessages.h"

namespace torva {

bool StartUpdate(const std::string& chosenFile, LinkState& link, Messages& messages,
                 const std::function<void()>& runDownload) {
    if (chosenFile.empty()) return false;
    if (AskStartUpdate(messages) != MessageAnswer::Ok) return false;
    runDownload();
    // Read only now, as the download sets UpdateResult while it runs.
    ShowUpdateOutcome(messages, link.UpdateResult != 0);
    // Set after a success too, replacing the 1 the download left.
    link.DeviceMode = LinkState::UpdateIncomplete;
    return true;
}

void AfterUpdateCancelled(const LinkState& link, Messages& messages) {
    if (link.DeviceMode == LinkState::UpdateIncomplete) ShowUpdateIncomplete(messages);
}

}  // namespace torva
