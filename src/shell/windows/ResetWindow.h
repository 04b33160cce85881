#pragma once

#include <QDialog>

#include "shell/AppContext.h"
#include "shell/ExitAndReset.h"

namespace torva {

// INITIAL: the busy window of the factory reset. Shown modal over the main
// window; once shown it runs the whole reset exchange and closes itself.
// The user cannot close it.
class ResetWindow final : public QDialog {
    Q_OBJECT
public:
    explicit ResetWindow(AppContext& context, QWidget* parent = nullptr);

    // Shows the window modal, runs the reset and returns its result.
    FactoryResetResult Run();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RunReset();

    AppContext& context_;
    bool started_ = false;
    bool finished_ = false;
    FactoryResetResult result_ = FactoryResetResult::CommandRefused;
};

}  // namespace torva
