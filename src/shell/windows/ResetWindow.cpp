/*
 * Runs the factory reset from inside a modal dialog's own event loop. Run() enters exec(), the
 * first showEvent queues RunReset, and RunReset stores the result and accepts, which ends exec()
 * and lets Run() return.
 */
#include "shell/windows/ResetWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include "shell/windows/Fonts.h"
#include "shell/windows/Twips.h"
#include "shell/windows/WindowPlacementQt.h"

namespace torva {

ResetWindow::ResetWindow(AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      context_(context) {
    setObjectName("INITIAL");
    setWindowTitle(QStringLiteral("初期化"));
    setFixedSize(TwipsSize(3795, 585));
    setModal(true);
    auto* label = new QLabel(QStringLiteral("データを初期化中です．．．"), this);
    label->setObjectName("Label1");
    label->setFont(LayoutFont(kPGothic, 14.25));
    label->setGeometry(TwipsRect(120, 90, 3600, 405));
    PlaceWindow(this);
}

FactoryResetResult ResetWindow::Run() {
    exec();
    return result_;
}

void ResetWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Once, after the window has had a chance to be drawn.
    if (!started_) {
        started_ = true;
        // The zero timer fires from the event loop, after showEvent has returned; a direct call
        // would hold up the showing until the reset was over.
        QTimer::singleShot(0, this, &ResetWindow::RunReset);
    }
}

void ResetWindow::RunReset() {
    raise();
    activateWindow();
    result_ = RunFactoryReset(context_.session, context_.settings, context_.messages);
    // Set before accept(), so that a close event from here on is let through.
    finished_ = true;
    accept();
}

void ResetWindow::closeEvent(QCloseEvent* event) {
    if (finished_) {
        QDialog::closeEvent(event);
    } else {
        event->ignore();
    }
}

void ResetWindow::keyPressEvent(QKeyEvent* event) {
    // QDialog rejects on Escape, which would end exec() before the reset has given its result.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace torva
