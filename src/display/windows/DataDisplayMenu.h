#pragma once

#include <functional>

#include "display/windows/DisplayWindow.h"

namespace torva {

// Dsp_Main: the menu of the three display screens, and their parent on the
// desktop. It never refuses to close on its own account, only while one of
// its screens is still loading.
class DataDisplayMenu final : public DisplayWindow {
    Q_OBJECT
public:
    DataDisplayMenu(AppContext& context, QWidget* parentWindow);

    // True while a display screen's Load runs; clicks are ignored meanwhile.
    bool Loading() const { return loading_; }

protected:
    bool RefusesClose() const override { return loading_; }

private:
    // Creates the screen, runs its Load and puts it in this menu's place.
    // Ignored while another screen is loading: a second screen must not
    // start its exchange in the middle of the first one's.
    void OpenDisplayScreen(const std::function<DisplayWindow*()>& create);

    bool loading_ = false;
};

}  // namespace torva
