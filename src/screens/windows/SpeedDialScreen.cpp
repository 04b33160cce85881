/*
 * Builds one port's speed dial screen: a heading row, then one row per entry with its number, an
 * address field and a subaddress field. The constructor lays the rows, adds the clear button and
 * ends with FinishBuilding, which fills the fields from the settings. The base class finds the
 * fields by their control array names, so these must agree with the window's binding table.
 */
#include "screens/windows/SpeedDialScreen.h"

#include <QPushButton>

#include "screens/ScreenTables.h"
#include "screens/windows/DigitLineEdit.h"
#include "screens/windows/FrameLayout.h"
#include "screens/windows/WidgetControls.h"
#include "shell/windows/Twips.h"

namespace torva {

namespace {

// Both ports share the help item and the button names; window and caption alone differ. Any window
// other than Tan_A gets the TEL2 caption, so the caller must pass one of the two.
SettingsScreenFrame FrameOf(WindowId window) {
    const bool tel1 = window == WindowId::Tan_A;
    return {.window = window,
            .caption = tel1 ? QStringLiteral("短縮ダイヤル（TEL1ﾎﾟｰﾄ）") : QStringLiteral("短縮ダイヤル（TEL2ﾎﾟｰﾄ）"),
            .helpItemName = "HELP_TAN",
            .helpContext = 4,
            .registerButtonName = "Command3",
            .cancelButtonName = "Command2",
            .enterKey = SettingsScreenFrame::EnterKey::PressesNothing};
}

constexpr int kMaxAddressDigits = static_cast<int>(kAddressDigits);
constexpr int kMaxSubaddressDigits = static_cast<int>(kSubaddressDigits);

// Twips.
constexpr int kHeadingTop = 120;
constexpr int kFirstRowTop = 360;
// Also the height of each label and field, so neighbouring rows touch without a gap.
constexpr int kRowPitch = 240;
constexpr int kNumberLeft = 240;
constexpr int kNumberWidth = 300;
constexpr int kAddressLeft = 600;
constexpr int kAddressWidth = 3015;
constexpr int kSubaddressLeft = 3735;
constexpr int kSubaddressWidth = 1815;
constexpr int kClearAllTop = 3480;

}  // namespace

SpeedDialScreen::SpeedDialScreen(WindowId window, AppContext& context, QWidget* parentWindow)
    : SettingsScreen(context, parentWindow, FrameOf(window)) {
    BuildRows();
    QPushButton* clearAll = AddSideButton("Command1", QStringLiteral("全クリア"), kClearAllTop);
    connect(clearAll, &QPushButton::clicked, this, &SpeedDialScreen::ClearAll);
    FinishBuilding();
}

void SpeedDialScreen::BuildRows() {
    AddLabel(Content(), "Label2", QStringLiteral("アドレス"),
             TwipsRect(kAddressLeft, kHeadingTop, kAddressWidth, kRowPitch));
    AddLabel(Content(), "Label3", QStringLiteral("サブアドレス"),
             TwipsRect(kSubaddressLeft, kHeadingTop, kSubaddressWidth, kRowPitch));
    for (int entry = 0; entry < kSpeedDialEntries; ++entry) {
        // Entry 3 sits at 360 + 3 * 240 = 1080 twips, and its label reads "03".
        const int top = kFirstRowTop + entry * kRowPitch;
        AddLabel(Content(), qPrintable(ControlArrayName("Label1", entry)),
                 QStringLiteral("%1").arg(entry, 2, 10, QChar('0')),
                 TwipsRect(kNumberLeft, top, kNumberWidth, kRowPitch));
        (new DigitLineEdit(qPrintable(ControlArrayName("Text1", entry)), kMaxAddressDigits, Content()))
            ->setGeometry(TwipsRect(kAddressLeft, top, kAddressWidth, kRowPitch));
        (new DigitLineEdit(qPrintable(ControlArrayName("Text2", entry)), kMaxSubaddressDigits, Content()))
            ->setGeometry(TwipsRect(kSubaddressLeft, top, kSubaddressWidth, kRowPitch));
    }
}

// The search goes by type and reaches the digit fields of both columns; one added to this screen
// for another purpose would be emptied as well.
void SpeedDialScreen::ClearAll() {
    // Nothing is sent: the emptied entries reach the adapter on Register.
    for (DigitLineEdit* field : Content()->findChildren<DigitLineEdit*>()) field->SetProgramText(QString());
}

}  // namespace torva
