#include "display/windows/CallRecordsScreen.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "display/CallRecordCommands.h"
#include "display/ClearQuestions.h"
#include "exchange/DeviceBusy.h"
#include "shell/windows/Fonts.h"
#include "shell/windows/Twips.h"

namespace torva {

CallRecordsScreen::CallRecordsScreen(AppContext& context, QWidget* parentWindow)
    : DisplayWindow(context, parentWindow, {WindowId::Kousin, QStringLiteral("通信記録"), "HELP_KOUSIN", 8, true}) {
    records_ = new QPlainTextEdit(Content());
    records_->setObjectName("Text1");
    records_->setReadOnly(true);
    // Fixed-pitch, so the records' columns line up.
    records_->setFont(LayoutFont(kGothic, 9));
    // A vertical scroll bar only: lines longer than the box wrap.
    records_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    records_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    records_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    PaintLikeButtonFace(records_);
    records_->setGeometry(TwipsRect(240, 240, 7104, 4692));

    clear_ = AddRightEdgeButton("Command1", QStringLiteral("クリア"), kClearButtonTopTwips);
    back_ = AddBackButton("Command2");  // not a default button: Enter alone presses nothing
    connect(clear_, &QPushButton::clicked, this, &CallRecordsScreen::Clear);
}

void CallRecordsScreen::ShowRecords() { records_->setPlainText(AdapterText(Context().display.CallLogText)); }

void CallRecordsScreen::Load() {
    const DeviceBusyScope busy(Context().link);
    if (ReadCallRecords(Context().session, Context().display, RecordLayout::BrokenAt70)) ShowRecords();
    else ShowAtCommandError(Context().messages);
}

void CallRecordsScreen::Clear() {
    if (!ConfirmClearCallRecords(Context().messages)) return;
    const DeviceBusyScope busy(Context().link);
    SetControlsEnabled(false);
    // After a failed erase the box keeps what it showed; after a failed
    // read that follows a good erase it stays empty.
    if (ClearCallRecords(Context().session, Context().display, [this] { records_->clear(); })) ShowRecords();
    else ShowAtCommandError(Context().messages);
    SetControlsEnabled(true);
}

void CallRecordsScreen::SetControlsEnabled(bool enabled) {
    clear_->setEnabled(enabled);
    back_->setEnabled(enabled);
    records_->setEnabled(enabled);
}

}  // namespace torva
