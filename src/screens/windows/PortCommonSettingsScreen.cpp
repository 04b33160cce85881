#include "screens/windows/PortCommonSettingsScreen.h"

#include <QGroupBox>
#include <QRadioButton>

#include "screens/ScreenTables.h"
#include "screens/windows/FlagCheckBox.h"
#include "screens/windows/FrameLayout.h"
#include "screens/windows/WidgetControls.h"

namespace torva {

namespace {

const SettingsScreenFrame kFrame{.window = WindowId::CommDat,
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
// The left column ends at 120 + 3855 = 3975, which leaves 225 twips between the columns; widening
// the left one uses up that gap.
constexpr int kRightColumnLeft = 4200;
constexpr int kRightColumnWidth = 4125;
constexpr int kRightFrameGap = 150;

}  // namespace

PortCommonSettingsScreen::PortCommonSettingsScreen(AppContext& context, QWidget* parentWindow)
    : SettingsScreen(context, parentWindow, kFrame) {
    BuildCallerIdFrames();
    BuildIncomingFrames();
    FinishBuilding();
}

void PortCommonSettingsScreen::BuildCallerIdFrames() {
    const int portFrameHeight = FrameLayout::HeightForRows(3);
    // Must agree with the stacking loop below: 300 + 3 * 1290 + 2 * 105 + 120 = 4500 twips. A
    // further port frame needs both factors raised, or it would run past the outer frame.
    const int outerHeight = kPortFrameTop + 3 * portFrameHeight + 2 * kPortFrameGap + FrameLayout::kBottomMarginTwips;
    QGroupBox* outer = AddFrame(Content(), "Frame2", QStringLiteral("発信者番号通知"), kLeftColumnLeft, kColumnTop,
                                kLeftColumnWidth, outerHeight);

    struct PortFrame {
        const char* name;
        QString caption;
        const char* group;
    };
    const PortFrame frames[] = {{"Frame4", QStringLiteral("ＴＥＬ１ポート"), "Option3"},
                                {"Frame5", QStringLiteral("ＴＥＬ２ポート"), "Option4"},
                                {"Frame6", QStringLiteral("データポート"), "Option5"}};
    // Top to bottom: notify (1), do not notify (0), follow the subscription (2).
    const std::vector<OptionChoice> choices = {{1, QStringLiteral("発信者番号通知する")},
                                               {0, QStringLiteral("発信者番号通知しない")},
                                               {2, QStringLiteral("ＰＡＬＥＮ申込内容に従う")}};

    // Measured inside the outer frame, not the screen, because that frame is the parent: the port
    // frames start at 300, 1695 and 3090.
    int top = kPortFrameTop;
    // Index 2 is selected initially, which is the bottom button, since the choices are not listed
    // in index order.
    for (const PortFrame& f : frames)
        top += AddOptionFrame(outer, f.name, f.caption, f.group, choices, 2, kPortFrameLeft, top, kPortFrameWidth) +
               kPortFrameGap;
}

void PortCommonSettingsScreen::BuildIncomingFrames() {
    const int height = FrameLayout::HeightForRows(3);
    struct IncomingFrame {
        const char* name;
        QString caption;
        const char* array;
    };
    const IncomingFrame frames[] = {{"Frame1", QStringLiteral("サブアドレスなし着信選択"), "Check1"},
                                    {"Frame7", QStringLiteral("グローバル着信選択"), "Check2"}};
    // The position in this array is also the control index, so reordering the captions would
    // attach them to different stored flags.
    const QString captions[] = {QStringLiteral("ＴＥＬ１ポート着信する"), QStringLiteral("ＴＥＬ２ポート着信する"),
                                QStringLiteral("データポート着信する")};

    int top = kColumnTop;
    for (const IncomingFrame& f : frames) {
        QGroupBox* frame = AddFrame(Content(), f.name, f.caption, kRightColumnLeft, top, kRightColumnWidth, height);
        for (int index = 0; index < 3; ++index) {
            // The boxes are named like "Check1(0)" to "Check1(2)", the form in which control array
            // elements are looked up.
            auto* box = new FlagCheckBox(ControlArrayName(QString::fromLatin1(f.array), index), captions[index], frame);
            box->setGeometry(FrameLayout::Row(index, kRightColumnWidth));
        }
        top += height + kRightFrameGap;
    }
}

}  // namespace torva
