#pragma once

#include "shell/Messages.h"

namespace torva {

// The question before an update starts; Ok or Cancel.
MessageAnswer AskStartUpdate(Messages& messages);

// The box after the download, success or failure; both say the program ends.
void ShowUpdateOutcome(Messages& messages, bool succeeded);

}  // namespace torva
