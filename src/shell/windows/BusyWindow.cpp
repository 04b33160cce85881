#include "shell/windows/BusyWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>

namespace torva {

BusyWindow::BusyWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setModal(true);
}

void BusyWindow::RunModal() { exec(); }

void BusyWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Once, after the window has had a chance to be drawn.
    if (!started_) {
        started_ = true;
        QTimer::singleShot(0, this, &BusyWindow::RunWork);
    }
}

void BusyWindow::RunWork() {
    raise();
    activateWindow();
    Work();
    finished_ = true;
    accept();
}

void BusyWindow::closeEvent(QCloseEvent* event) {
    if (!finished_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void BusyWindow::keyPressEvent(QKeyEvent* event) {
    // Esc would reject the dialog, and the work cannot be stopped.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace torva
