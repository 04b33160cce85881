#include "shell/windows/StartUpWindows.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "shell/WindowTable.h"
#include "shell/windows/Fonts.h"
#include "shell/windows/OptionGroupTabStops.h"
#include "shell/windows/PlacedLabel.h"
#include "shell/windows/Twips.h"
#include "shell/windows/WindowPlacementQt.h"

namespace torva {

namespace {
const QString kProgramTitle = QStringLiteral("ＴＯＲＶＡ設定ユーティリティ");

// Fixed dialog border, caption only: no close box, no minimise or maximise.
constexpr Qt::WindowFlags kCaptionOnly =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
// Fixed dialog border with the close box.
constexpr Qt::WindowFlags kWithCloseBox = kCaptionOnly | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

}  // namespace

SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent, kCaptionOnly) {
    setObjectName(WindowName(WindowId::KIDOU));
    setWindowTitle(kProgramTitle);
    setFixedSize(TwipsSize(3765, 585));
    AddLabel(this, "Label1", QStringLiteral("プログラムを起動中です．．．"), TwipsRect(120, 90, 3555, 405),
             LayoutFont(kPGothic, 14.25));
    PlaceWindow(this);
}

PortSelectionWindow::PortSelectionWindow(int failedPort, QWidget* parent)
    : QDialog(parent, kWithCloseBox), chosenPort_(failedPort) {
    setObjectName(WindowName(WindowId::ComSel));
    setWindowTitle(QStringLiteral("通信ﾎﾟｰﾄ選択"));
    setFixedSize(TwipsSize(4980, 3000));
    setModal(true);
    const QFont font = LayoutFont(kPGothic, 9);
    setFont(font);

    AddLabel(this, "Label1", QStringLiteral("通信ﾎﾟｰﾄを変更し、「ＯＫ」を選択してください。"),
             TwipsRect(240, 150, 4560, 255), font);
    AddLabel(this, "Label2", QStringLiteral("プログラムを終了する場合は「ｷｬﾝｾﾙ」を選択してください。"),
             TwipsRect(240, 450, 4560, 255), font);

    auto* frame = new QGroupBox(QStringLiteral("通信ﾎﾟｰﾄ"), this);
    frame->setObjectName("Frame1");
    frame->setGeometry(TwipsRect(240, 840, 4500, 1260));
    // COM1-COM3 down the left column, COM4-COM6 in the middle, COM7-COM9 on the right.
    for (int i = 0; i < 9; ++i) {
        auto* option = new QRadioButton(QStringLiteral("COM%1").arg(i + 1), frame);
        option->setObjectName(QStringLiteral("Option(%1)").arg(i));
        option->setGeometry(TwipsRect(480 + (i / 3) * 1440, 300 + (i % 3) * 300, 1095, 255));
        options_[i] = option;
    }

    auto* ok = new QPushButton(QStringLiteral("ＯＫ"), this);
    ok->setObjectName("ComSel");  // the button's own given name, which the window shares
    ok->setGeometry(TwipsRect(960, 2310, 1215, 420));
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel->setObjectName("Command2");
    cancel->setGeometry(TwipsRect(2760, 2310, 1215, 420));
    // Neither button is the default: Enter picks nothing by itself, only
    // the button that has the focus (keyPressEvent).
    for (QPushButton* button : {ok, cancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    connect(ok, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < 9; ++i) {
            if (options_[i]->isChecked()) {
                chosenPort_ = i + 1;
                break;
            }
        }
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        chosenPort_ = 0;
        reject();
    });

    PlaceWindow(this);
    const int preselected = failedPort >= 1 && failedPort <= 9 ? failedPort : 1;
    options_[preselected - 1]->setChecked(true);
    KeepOptionGroupTabStops(this);
    options_[preselected - 1]->setFocus();
}

int PortSelectionWindow::Choose() {
    exec();
    return chosenPort_;
}

void PortSelectionWindow::keyPressEvent(QKeyEvent* event) {
    // There is no cancel button for Esc: only the buttons and the close box end the choice.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // Enter presses the button that has the focus, as on the desktop the
    // layout comes from; elsewhere it does nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) button->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace torva
