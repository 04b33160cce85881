/*
 * Shows a small fixed-size notice while the factory reset runs and hands the outcome to the
 * caller. Run() blocks in RunModal(), during which Work() performs the reset and stores the
 * outcome in result_ for Run() to return.
 */
#include "shell/windows/ResetWindow.h"

#include <QLabel>

#include "shell/WindowTable.h"
#include "shell/windows/Fonts.h"
#include "shell/windows/Twips.h"
#include "shell/windows/WindowPlacementQt.h"

namespace torva {

ResetWindow::ResetWindow(AppContext& context, QWidget* parent) : BusyWindow(parent), context_(context) {
    setObjectName(WindowName(WindowId::INITIAL));
    setWindowTitle(QStringLiteral("初期化"));
    setFixedSize(TwipsSize(3795, 585));
    auto* label = new QLabel(QStringLiteral("データを初期化中です．．．"), this);
    label->setObjectName("Label1");
    label->setFont(LayoutFont(kPGothic, 14.25));
    label->setGeometry(TwipsRect(120, 90, 3600, 405));
    PlaceWindow(this);
}

FactoryResetResult ResetWindow::Run() {
    RunModal();
    // Remains RefusedOrUnknown unless Work() has stored another result.
    return result_;
}

void ResetWindow::Work() { result_ = RunFactoryReset(context_.session, context_.settings, context_.messages); }

}  // namespace torva
