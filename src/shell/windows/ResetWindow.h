#pragma once

#include "shell/AppContext.h"
#include "shell/ExitAndReset.h"
#include "shell/windows/BusyWindow.h"

namespace torva {

// INITIAL: the busy window of the factory reset. Shown modal over the main
// window; once shown it runs the whole reset exchange and closes itself.
// The user cannot close it.
class ResetWindow final : public BusyWindow {
    Q_OBJECT
public:
    explicit ResetWindow(AppContext& context, QWidget* parent = nullptr);

    // Shows the window modal, runs the reset and returns its result.
    FactoryResetResult Run();

private:
    void Work() override;

    AppContext& context_;
    FactoryResetResult result_ = FactoryResetResult::RefusedOrUnknown;
};

}  // namespace torva
