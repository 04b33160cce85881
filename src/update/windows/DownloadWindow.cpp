#include "update/windows/DownloadWindow.h"

#include <QLabel>

#include "shell/WindowTable.h"
#include "shell/windows/Fonts.h"
#include "shell/windows/Twips.h"
#include "shell/windows/WindowPlacementQt.h"
#include "update/FirmwareDownload.h"

namespace torva {

DownloadWindow::DownloadWindow(AppContext& context, std::string firmwarePath, QWidget* parent)
    : BusyWindow(parent), context_(context), firmwarePath_(std::move(firmwarePath)) {
    setObjectName(WindowName(WindowId::DL_EXE));
    setWindowTitle(QStringLiteral("バージョンアップ実行中"));
    setFixedSize(TwipsSize(5985, 2505));

    phase_ = new QLabel(this);
    phase_->setObjectName("Label4");
    phase_->setFont(LayoutFont(kPGothic, 14.25));
    phase_->setGeometry(TwipsRect(1200, 240, 3615, 495));

    percentage_ = new QLabel(QStringLiteral("0"), this);
    percentage_->setObjectName("Label1");
    percentage_->setFont(LayoutFont(kPGothic, 20.25));
    percentage_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    percentage_->setGeometry(TwipsRect(2160, 1080, 615, 495));
    percentage_->hide();

    unit_ = new QLabel(QStringLiteral("％ 経過"), this);
    unit_->setObjectName("Label2");
    unit_->setFont(LayoutFont(kPGothic, 14.25));
    unit_->setGeometry(TwipsRect(3000, 1200, 1095, 375));
    unit_->hide();

    PlaceWindow(this);
}

void DownloadWindow::Run() { RunModal(); }

void DownloadWindow::Work() {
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
}

}  // namespace torva
