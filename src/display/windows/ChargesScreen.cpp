/*
 * Lays out two frames of read-only charge boxes, last charges on the left and accumulated charges
 * with their sum on the right, and fills them from the display data. Load and Clear run the
 * exchange with the adapter through ReadCharges and ClearCharges, which call back into ShowGroup
 * and ShowClearedCharge as results arrive. The boxes are indexed by port, while the rows on screen
 * follow a different order, so code that fills them must go by port and not by row.
 */
#include "display/windows/ChargesScreen.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "display/ChargeTotal.h"
#include "exchange/DeviceBusy.h"
#include "display/ClearQuestions.h"
#include "shell/windows/Fonts.h"
#include "shell/windows/Twips.h"

namespace torva {

namespace {

// All positions and sizes here are in twips and pass through TwipsRect. The left frame ends at 240
// + 3480 = 3720, which leaves a gap of 120 before the right one at 3840.
constexpr int kFrameTop = 360;
constexpr int kFrameWidth = 3480;
constexpr int kLastFrameLeft = 240;
constexpr int kTotalFrameLeft = 3840;
constexpr int kFirstRowTop = 360;  // within a frame, below its caption
constexpr int kRowPitch = 480;
constexpr int kRowHeight = 330;
constexpr int kLabelLeft = 180;
constexpr int kLabelWidth = 1260;
constexpr int kBoxLeft = 1500;
constexpr int kBoxWidth = 1380;
constexpr int kYenLeft = 2940;
constexpr int kYenWidth = 300;
// Character limits of the boxes: QLineEdit cuts a longer text to this length. Only the view is
// cut, since the sum is computed from the display data and not from the boxes.
constexpr int kChargeBoxLength = 11;
constexpr int kSumBoxLength = 12;

// The rows of a frame, top to bottom, and the port each row shows.
struct Row {
    int port;
    const char* caption;
};
// The data port, index 0, stands in the bottom row, so row 2 fills element 0 of a box array.
constexpr Row kRows[] = {{1, "ＴＥＬ１ポート"}, {2, "ＴＥＬ２ポート"}, {0, "データポート"}};

// Row 0 starts at 360 and row 2 at 1320. RowTop(3) is 1800, one pitch past the last port row, and
// serves only to work out where the rows end.
int RowTop(int row) { return kFirstRowTop + row * kRowPitch; }

}  // namespace

ChargesScreen::ChargesScreen(AppContext& context, QWidget* parentWindow)
    : DisplayWindow(context, parentWindow, {WindowId::Kakin, QStringLiteral("通信料金"), "HELP_KAKIN", 7, true}) {
    const QFont font = Content()->font();
    // Seven rows are added in all, so captions become Label1 to Label7, yen signs Label8 to
    // Label14 and boxes Text1 to Text7. The numbers follow the order of the addRow calls, so
    // reordering those renames the widgets.
    int labelNumber = 1;
    int textNumber = 1;
    int yenNumber = 8;

    auto addRow = [&](QWidget* frame, int top, const QString& caption, int maxLength) {
        // Labels are inset by 30 above and below, which centres them on the box: for top 360 the
        // box spans 360 to 690 and the label 390 to 660.
        AddLabel(frame, qPrintable(QStringLiteral("Label%1").arg(labelNumber++)), caption,
                 TwipsRect(kLabelLeft, top + 30, kLabelWidth, kRowHeight - 60), font);
        auto* box = new QLineEdit(QStringLiteral("0"), frame);
        box->setObjectName(QStringLiteral("Text%1").arg(textNumber++));
        box->setReadOnly(true);
        box->setMaxLength(maxLength);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        PaintLikeButtonFace(box);
        box->setGeometry(TwipsRect(kBoxLeft, top, kBoxWidth, kRowHeight));
        AddLabel(frame, qPrintable(QStringLiteral("Label%1").arg(yenNumber++)), QStringLiteral("円"),
                 TwipsRect(kYenLeft, top + 30, kYenWidth, kRowHeight - 60), font);
        return box;
    };

    // Bottom edge of the last port row plus a margin: 1800 - 480 + 330 + 120 = 1770.
    const int rowsHeight = RowTop(3) - kRowPitch + kRowHeight + 120;
    auto* lastFrame = new QGroupBox(QStringLiteral("直前の料金情報"), Content());
    lastFrame->setObjectName("Frame1");
    lastFrame->setGeometry(TwipsRect(kLastFrameLeft, kFrameTop, kFrameWidth, rowsHeight));
    for (int row = 0; row < 3; ++row)
        lastBoxes_[static_cast<std::size_t>(kRows[row].port)] =
            addRow(lastFrame, RowTop(row), QString::fromUtf8(kRows[row].caption), kChargeBoxLength);

    // The rule lies 75 below the last port row, at 1725, and the sum row starts at 1830, which
    // makes the right frame 2280 high.
    const int lineTop = RowTop(3) - kRowPitch + kRowHeight + 75;
    const int sumTop = lineTop + 105;
    auto* totalFrame = new QGroupBox(QStringLiteral("累積料金情報"), Content());
    totalFrame->setObjectName("Frame2");
    totalFrame->setGeometry(TwipsRect(kTotalFrameLeft, kFrameTop, kFrameWidth, sumTop + kRowHeight + 120));
    for (int row = 0; row < 3; ++row)
        totalBoxes_[static_cast<std::size_t>(kRows[row].port)] =
            addRow(totalFrame, RowTop(row), QString::fromUtf8(kRows[row].caption), kChargeBoxLength);
    auto* line = new QFrame(totalFrame);
    line->setObjectName("Line1");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(TwipsRect(kLabelLeft, lineTop, kYenLeft + kYenWidth - kLabelLeft, 30));
    sumBox_ = addRow(totalFrame, sumTop, QStringLiteral("合計"), kSumBoxLength);

    clear_ = AddRightEdgeButton("Command1", QStringLiteral("クリア"), kClearButtonTopTwips);
    back_ = AddBackButton("Command2");
    SetEnterButton(back_);
    connect(clear_, &QPushButton::clicked, this, &ChargesScreen::Clear);
}

// Runs once a whole group has been read, so a query that fails midway leaves that group's boxes as
// they were. The sum depends on the accumulated charges alone and is worked out again only with
// them.
void ChargesScreen::ShowGroup(ChargeGroup group) {
    const DisplayData& display = Context().display;
    if (group == ChargeGroup::Last) {
        for (std::size_t port = 0; port < 3; ++port) lastBoxes_[port]->setText(AdapterText(display.LastCharge[port]));
        return;
    }
    for (std::size_t port = 0; port < 3; ++port) totalBoxes_[port]->setText(AdapterText(display.TotalCharge[port]));
    sumBox_->setText(AdapterText(ChargeTotal(display.TotalCharge)));
}

void ChargesScreen::ShowClearedCharge(int port) {
    totalBoxes_[static_cast<std::size_t>(port)]->setText(QStringLiteral("0"));
    // The data port is cleared last: with it the total is known to be 0.
    if (port == 0) sumBox_->setText(QStringLiteral("0"));
}

void ChargesScreen::Load() {
    const DeviceBusyScope busy(Context().link);
    // When the last charges arrive but an accumulated one fails, the left frame already shows its
    // new values and the right one stays unchanged.
    if (!ReadCharges(Context().session, Context().display, [this](ChargeGroup group) { ShowGroup(group); }))
        ShowAtCommandError(Context().messages);
}

void ChargesScreen::Clear() {
    // Asked before the link is marked busy and the controls are disabled, so declining leaves
    // nothing to undo.
    if (!ConfirmClearCharges(Context().messages)) return;
    const DeviceBusyScope busy(Context().link);
    SetControlsEnabled(false);
    // Each port's box turns to 0 as soon as its reset is reported; the reading that follows then
    // replaces these zeros with what the adapter answers.
    const bool cleared = ClearCharges(
        Context().session, Context().display, [this](int port) { ShowClearedCharge(port); },
        [this](ChargeGroup group) { ShowGroup(group); });
    if (!cleared) ShowAtCommandError(Context().messages);
    // Reached after success and failure alike, and only once the error report has returned.
    SetControlsEnabled(true);
}

void ChargesScreen::SetControlsEnabled(bool enabled) {
    clear_->setEnabled(enabled);
    back_->setEnabled(enabled);
    for (QLineEdit* box : lastBoxes_) box->setEnabled(enabled);
    for (QLineEdit* box : totalBoxes_) box->setEnabled(enabled);
    sumBox_->setEnabled(enabled);
}

}  // namespace torva
