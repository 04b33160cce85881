#include "screens/windows/TelPortSettingsScreen.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "screens/windows/DigitLineEdit.h"
#include "screens/windows/FrameLayout.h"
#include "shell/windows/Twips.h"

namespace torva {

namespace {

SettingsScreenFrame FrameOfPort(int telPort) {
    const bool tel1 = telPort == 1;
    return {.windowName = tel1 ? "Ana_A" : "Ana_B",
            .caption = tel1 ? QStringLiteral("ＴＥＬ１ポート設定") : QStringLiteral("ＴＥＬ２ポート設定"),
            .helpItemName = tel1 ? "HELP_ANA_A" : "HELP_ANA_B",
            .helpContext = 3,
            .registerButtonName = "Command1",
            .cancelButtonName = "Command2",
            .enterKey = SettingsScreenFrame::EnterKey::PressesCancel};
}

constexpr int kMaxAddressDigits = 32;
constexpr int kMaxSubaddressDigits = 19;

// Twips. Frames stack top to bottom in two columns.
constexpr int kColumnTop = 150;
constexpr int kFrameGap = 90;
constexpr int kLeftColumnLeft = 120;
constexpr int kLeftColumnWidth = 2520;
constexpr int kRightColumnLeft = 2820;
constexpr int kRightColumnWidth = 5505;
// The address frame: labels on the left, fields beside them.
constexpr int kAddressRowTop = 330;
constexpr int kAddressRowPitch = 450;
constexpr int kAddressLabelWidth = 1200;
constexpr int kAddressFieldLeft = 1440;
constexpr int kAddressFieldHeight = 330;
constexpr int kAddressFrameHeight = kAddressRowTop + kAddressRowPitch + kAddressFieldHeight + 180;

// A frame of option buttons, one per row in index order.
struct OptionFrame {
    const char* name;
    QString caption;
    RadioButtonGroup& group;
    std::vector<QString> captions;
};

int AddOptionFrames(QWidget* parent, int left, int width, int top, const std::vector<OptionFrame>& frames) {
    for (const OptionFrame& f : frames) {
        const int rows = static_cast<int>(f.captions.size());
        const int height = FrameLayout::HeightForRows(rows);
        QGroupBox* frame = AddFrame(parent, f.name, f.caption, left, top, width, height);
        for (int index = 0; index < rows; ++index)
            f.group.AddButton(frame, index, f.captions[static_cast<std::size_t>(index)], FrameLayout::Row(index, width));
        top += height + kFrameGap;
    }
    return top;
}

}  // namespace

TelPortSettingsScreen::TelPortSettingsScreen(int telPort, AppContext& context, QWidget* parentWindow)
    : SettingsScreen(context, parentWindow, FrameOfPort(telPort)), telPort_(telPort) {
    BuildLeftColumn();
    BuildRightColumn();
    Load();
}

void TelPortSettingsScreen::BuildLeftColumn() {
    AddOptionFrames(Content(), kLeftColumnLeft, kLeftColumnWidth, kColumnTop,
                    {{"Frame4", QStringLiteral("通信クラス"), telClass_,
                      {QStringLiteral("電話"), QStringLiteral("ＦＡＸ"), QStringLiteral("なし")}},
                     {"Frame5", QStringLiteral("着信拒否"), callReject_, {QStringLiteral("しない"), QStringLiteral("する")}},
                     {"Frame6", QStringLiteral("識別着信"), identIncoming_,
                      {QStringLiteral("しない"), QStringLiteral("する")}},
                     {"Frame7", QStringLiteral("コールウェイティング"), callWaiting_,
                      {QStringLiteral("使用しない"), QStringLiteral("擬似ｺｰﾙｳｪｲﾃｨﾝｸﾞ"),
                       QStringLiteral("VELKｺｰﾙｳｪｲﾃｨﾝｸﾞ")}}});
    telClass_.Select(2);
    callReject_.Select(0);
    identIncoming_.Select(0);
    callWaiting_.Select(0);
}

void TelPortSettingsScreen::BuildRightColumn() {
    const int addressTop = AddOptionFrames(
        Content(), kRightColumnLeft, kRightColumnWidth, kColumnTop,
        {{"Frame9", QStringLiteral("呼出信号設定"), ringSignal_, {QStringLiteral("呼出信号１"), QStringLiteral("呼出信号２")}},
         {"Frame3", QStringLiteral("受話音量調整"), volume_, {QStringLiteral("小"), QStringLiteral("標準")}}});
    ringSignal_.Select(1);
    volume_.Select(1);

    QGroupBox* frame = AddFrame(Content(), "Frame1", QStringLiteral("アドレス"), kRightColumnLeft, addressTop,
                                kRightColumnWidth, kAddressFrameHeight);
    const int fieldWidth = kRightColumnWidth - kAddressFieldLeft - FrameLayout::kRowIndentTwips;
    struct AddressRow { const char* label; QString caption; const char* field; int maxLength; DigitLineEdit*& edit; };
    const AddressRow rows[] = {{"Label3", QStringLiteral("自己ｱﾄﾞﾚｽ"), "Text1", kMaxAddressDigits, address_},
                               {"Label2", QStringLiteral("自己ｻﾌﾞｱﾄﾞﾚｽ"), "Text2", kMaxSubaddressDigits, subaddress_}};
    int top = kAddressRowTop;
    for (const AddressRow& row : rows) {
        auto* label = new QLabel(row.caption, frame);
        label->setObjectName(row.label);
        label->setGeometry(TwipsRect(FrameLayout::kRowIndentTwips, top, kAddressLabelWidth, kAddressFieldHeight));
        row.edit = new DigitLineEdit(row.field, row.maxLength, frame);
        row.edit->setGeometry(TwipsRect(kAddressFieldLeft, top, fieldWidth, kAddressFieldHeight));
        label->setBuddy(row.edit);
        top += kAddressRowPitch;
    }
}

void TelPortSettingsScreen::Load() {
    const DeviceSettings& s = Context().settings;
    const int n = telPort_;
    telClass_.Select(s.TelClass[n]);
    identIncoming_.Select(s.TelIdentIncoming[n]);
    volume_.Select(s.TelVolume[n]);
    ringSignal_.Select(s.TelRingSignal[n]);
    callWaiting_.Select(s.TelCallWaiting[n]);
    // Inverted: 1 (no rejection) is the upper button.
    callReject_.Select(1 - s.TelCallReject[n]);
    address_->SetProgramText(QString::fromStdString(s.SelfAddress[n]));
    subaddress_->SetProgramText(QString::fromStdString(s.SelfSubaddress[n]));
    // The network's call waiting exists from firmware 1.2 on; an older
    // adapter's value stays shown, but cannot be chosen.
    if (!HasExtendedSettings(s)) callWaiting_.Button(2)->setEnabled(false);
}

bool TelPortSettingsScreen::WriteSettings() {
    return WriteTelPortSettings(telPort_, *this, Context().settings, Context().exchange);
}

std::string TelPortSettingsScreen::SelfAddress() const { return address_->text().toStdString(); }
std::string TelPortSettingsScreen::SelfSubaddress() const { return subaddress_->text().toStdString(); }

}  // namespace torva
