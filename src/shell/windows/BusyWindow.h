#pragma once

#include <QDialog>

namespace torva {

// What INITIAL and DL_EXE share: a modal window without a control box that,
// once first shown, runs its work and closes itself. The work cannot be
// stopped, so until it has returned neither Esc nor a close request ends
// the window.
class BusyWindow : public QDialog {
    Q_OBJECT
public:
    explicit BusyWindow(QWidget* parent);

protected:
    // Shows the window modal and returns once the work has run.
    void RunModal();

    // The window's work. Runs once, after the window has been drawn; the
    // window closes when it returns.
    virtual void Work() = 0;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RunWork();

    bool started_ = false;
    bool finished_ = false;
};

}  // namespace torva
