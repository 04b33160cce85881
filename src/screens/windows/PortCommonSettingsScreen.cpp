#include "screens/windows/PortCommonSettingsScreen.h"

#include <QGroupBox>

#include "screens/windows/FrameLayout.h"
#include "screens/windows/InvertedFlagCheckBox.h"

namespace torva {

namespace {

const SettingsScreenFrame kFrame{.windowName = "CommDat",
                                 .caption = QStringLiteral("ポート共通設定"),
                                 .helpItemName = "HELP_COMMDAT",
                                 .helpContext = 2,
                                 .registerButtonName = "Command2",
                                 .cancelButtonName = "Command1",
                                 .enterKey = SettingsScreenFrame::EnterKey::PressesCancel};

// Twips. Left column: the caller-number frame with one frame per port;
// right column: the two incoming frames, clear of the buttons below.
constexpr int kLeftColumnLeft = 120;
constexpr int kLeftColumnWidth = 3855;
constexpr int kColumnTop = 150;
constexpr int kPortFrameLeft = 150;
constexpr int kPortFrameTop = 300;
constexpr int kPortFrameGap = 105;
constexpr int kPortFrameWidth = kLeftColumnWidth - 2 * kPortFrameLeft;
constexpr int kRightColumnLeft = 4200;
constexpr int kRightColumnWidth = 4125;
constexpr int kRightFrameGap = 150;

// Check box arrays run TEL1, TEL2, data port; port indices 1, 2, 0.
constexpr std::array<int, 3> kPortOfCheckIndex = {1, 2, 0};

}  // namespace

PortCommonSettingsScreen::PortCommonSettingsScreen(AppContext& context, QWidget* parentWindow)
    : SettingsScreen(context, parentWindow, kFrame),
      callerId_{RadioButtonGroup("Option5", 3), RadioButtonGroup("Option3", 3), RadioButtonGroup("Option4", 3)} {
    BuildCallerIdFrames();
    BuildIncomingFrames();
    Load();
}

void PortCommonSettingsScreen::BuildCallerIdFrames() {
    const int portFrameHeight = FrameLayout::HeightForRows(3);
    const int outerHeight = kPortFrameTop + 3 * portFrameHeight + 2 * kPortFrameGap + FrameLayout::kBottomMarginTwips;
    QGroupBox* outer = AddFrame(Content(), "Frame2", QStringLiteral("発信者番号通知"), kLeftColumnLeft, kColumnTop,
                                kLeftColumnWidth, outerHeight);

    struct PortFrame { const char* name; QString caption; int portIndex; };
    const PortFrame frames[] = {{"Frame4", QStringLiteral("ＴＥＬ１ポート"), 1},
                                {"Frame5", QStringLiteral("ＴＥＬ２ポート"), 2},
                                {"Frame6", QStringLiteral("データポート"), 0}};
    // Top to bottom: notify (1), do not notify (0), follow the subscription (2).
    struct Choice { int index; QString caption; };
    const Choice choices[] = {{1, QStringLiteral("発信者番号通知する")},
                              {0, QStringLiteral("発信者番号通知しない")},
                              {2, QStringLiteral("ＰＡＬＥＮ申込内容に従う")}};

    int top = kPortFrameTop;
    for (const PortFrame& f : frames) {
        QGroupBox* frame = AddFrame(outer, f.name, f.caption, kPortFrameLeft, top, kPortFrameWidth, portFrameHeight);
        int row = 0;
        for (const Choice& c : choices)
            callerId_[f.portIndex].AddButton(frame, c.index, c.caption, FrameLayout::Row(row++, kPortFrameWidth));
        callerId_[f.portIndex].Select(2);
        top += portFrameHeight + kPortFrameGap;
    }
}

void PortCommonSettingsScreen::BuildIncomingFrames() {
    const int height = FrameLayout::HeightForRows(3);
    struct IncomingFrame {
        const char* name;
        QString caption;
        const char* array;
        std::array<InvertedFlagCheckBox*, 3>& boxes;  // by port index
    };
    const IncomingFrame frames[] = {
        {"Frame1", QStringLiteral("サブアドレスなし着信選択"), "Check1", noSubaddr_},
        {"Frame7", QStringLiteral("グローバル着信選択"), "Check2", global_}};
    const QString captions[] = {QStringLiteral("ＴＥＬ１ポート着信する"), QStringLiteral("ＴＥＬ２ポート着信する"),
                                QStringLiteral("データポート着信する")};

    int top = kColumnTop;
    for (const IncomingFrame& f : frames) {
        QGroupBox* frame = AddFrame(Content(), f.name, f.caption, kRightColumnLeft, top, kRightColumnWidth, height);
        for (int index = 0; index < 3; ++index) {
            auto* box = new InvertedFlagCheckBox(ControlArrayName(QString::fromLatin1(f.array), index), captions[index], frame);
            box->setGeometry(FrameLayout::Row(index, kRightColumnWidth));
            f.boxes[kPortOfCheckIndex[index]] = box;
        }
        top += height + kRightFrameGap;
    }
}

void PortCommonSettingsScreen::Load() {
    const DeviceSettings& s = Context().settings;
    for (const int port : {1, 2, 0}) callerId_[port].Select(s.CallerIdNotify[port]);
    noSubaddr_[1]->ShowFlag(s.TelNoSubaddrIncoming[1]);
    noSubaddr_[2]->ShowFlag(s.TelNoSubaddrIncoming[2]);
    noSubaddr_[0]->ShowFlag(s.DataNoSubaddrIncoming);
    global_[1]->ShowFlag(s.TelGlobalIncoming[1]);
    global_[2]->ShowFlag(s.TelGlobalIncoming[2]);
    global_[0]->ShowFlag(s.DataGlobalIncoming);
}

bool PortCommonSettingsScreen::WriteSettings() {
    return WritePortCommonSettings(*this, Context().settings, Context().exchange);
}

const OptionGroupView& PortCommonSettingsScreen::CallerIdNotify(int portIndex) const {
    return callerId_.at(portIndex);
}

const CheckBoxView& PortCommonSettingsScreen::NoSubaddrIncoming(int portIndex) const {
    return *noSubaddr_.at(portIndex);
}

const CheckBoxView& PortCommonSettingsScreen::GlobalIncoming(int portIndex) const {
    return *global_.at(portIndex);
}

}  // namespace torva
