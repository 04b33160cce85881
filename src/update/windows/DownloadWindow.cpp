/*
 * Shows a modal progress window that runs the firmware download itself. Run enters the dialog's
 * event loop, the first show event queues RunDownload, and that feeds the labels through the
 * view's hooks until the download returns. Only then does finished_ let the window close. The
 * result is not returned from here but left in the link state.
 */
#include "update/windows/DownloadWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include "shell/windows/Fonts.h"
#include "shell/windows/Twips.h"
#include "shell/windows/WindowPlacementQt.h"
#include "update/FirmwareDownload.h"

namespace torva {

// CustomizeWindowHint drops the default title bar controls and WindowTitleHint brings back the
// title alone, so no close button is offered.
DownloadWindow::DownloadWindow(AppContext& context, std::string firmwarePath, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      context_(context),
      firmwarePath_(std::move(firmwarePath)) {
    setObjectName("DL_EXE");
    setWindowTitle(QStringLiteral("バージョンアップ実行中"));
    setFixedSize(TwipsSize(5985, 2505));
    setModal(true);

    phase_ = new QLabel(this);
    phase_->setObjectName("Label4");
    phase_->setFont(LayoutFont(kPGothic, 14.25));
    phase_->setGeometry(TwipsRect(1200, 240, 3615, 495));

    percentage_ = new QLabel(QStringLiteral("0"), this);
    percentage_->setObjectName("Label1");
    percentage_->setFont(LayoutFont(kPGothic, 20.25));
    percentage_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    percentage_->setGeometry(TwipsRect(2160, 1080, 615, 495));
    // The percentage and its unit stay hidden until the download calls ShowProgress.
    percentage_->hide();

    unit_ = new QLabel(QStringLiteral("％ 経過"), this);
    unit_->setObjectName("Label2");
    unit_->setFont(LayoutFont(kPGothic, 14.25));
    unit_->setGeometry(TwipsRect(3000, 1200, 1095, 375));
    unit_->hide();

    PlaceWindow(this);
}

// Blocks until RunDownload calls accept.
void DownloadWindow::Run() { exec(); }

void DownloadWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Once, after the window has had a chance to be drawn.
    if (!started_) {
        // Set before the timer is queued, so a second show event cannot start another download.
        started_ = true;
        // A zero timer fires from the event loop, after this handler has returned; a direct call
        // would hold up the showing of the window for the whole download.
        QTimer::singleShot(0, this, &DownloadWindow::RunDownload);
    }
}

void DownloadWindow::RunDownload() {
    raise();
    activateWindow();
    // The hooks not set here stay empty, StopRequested among them, so the download is never asked
    // to stop. Those that are set capture this, which outlives the call because view is local to
    // it.
    DownloadView view;
    view.ShowPhase = [this](const std::string& text) { phase_->setText(QString::fromStdString(text)); };
    view.ShowProgress = [this](bool shown) {
        percentage_->setVisible(shown);
        unit_->setVisible(shown);
    };
    view.ShowPercentage = [this](const std::string& text) { percentage_->setText(QString::fromStdString(text)); };
    // Every way out of the download applies the close rule, so the window
    // closes on an outcome that is already final.
    RunFirmwareDownload(context_.session, context_.messages, *file_, firmwarePath_, view);
    // Must precede accept, as closeEvent turns away a close while this is false.
    finished_ = true;
    accept();
}

void DownloadWindow::closeEvent(QCloseEvent* event) {
    // Covers closes that need no button, such as Alt+F4.
    if (!finished_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void DownloadWindow::keyPressEvent(QKeyEvent* event) {
    // Esc would reject the dialog: the download cannot be stopped.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace torva
