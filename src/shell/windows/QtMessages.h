#pragma once

#include "shell/Messages.h"

namespace torva {

// The message boxes on screen: QMessageBox, modal, with the exact title and
// text (a CR starts a new line), icon, buttons and default button; Esc and
// the close button answer Cancel where the box has one, else OK.
class QtMessages final : public Messages {
public:
    MessageAnswer Show(const MessageBox& box) override;
};

}  // namespace torva
