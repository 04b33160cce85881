#include "screens/windows/SettingsScreen.h"

#include <QPushButton>

#include "exchange/DeviceBusy.h"
#include "screens/InputCheck.h"
#include "screens/ScreenLoad.h"
#include "screens/ScreenTables.h"
#include "screens/ScreenWriter.h"
#include "shell/windows/OptionGroupTabStops.h"

namespace torva {

namespace {
constexpr int kRegisterTopTwips = 4080;
constexpr int kCancelTopTwips = 4680;
}  // namespace

SettingsScreen::SettingsScreen(AppContext& context, QWidget* parentWindow, const SettingsScreenFrame& frame)
    : ChildScreen(context, parentWindow, frame.window, true),
      frame_(frame),
      table_(ScreenTableOf(frame.window).value()),
      controls_(this) {
    DecorateScreen(frame.caption, frame.helpItemName, frame.helpContext);
}

QPushButton* SettingsScreen::AddSideButton(const char* name, const QString& caption, int topTwips) {
    QPushButton* button = AddRightEdgeButton(name, caption, topTwips);
    lockedWhileBusy_.append(button);
    return button;
}

void SettingsScreen::FinishBuilding() {
    // Built after the screen's own controls, Register and Cancel come last
    // in the tab order, which follows the layout.
    register_ = AddSideButton(frame_.registerButtonName, QStringLiteral("登録"), kRegisterTopTwips);
    cancel_ = AddSideButton(frame_.cancelButtonName, QStringLiteral("ｷｬﾝｾﾙ"), kCancelTopTwips);
    if (frame_.enterKey == SettingsScreenFrame::EnterKey::PressesCancel) SetEnterButton(cancel_);
    connect(register_, &QPushButton::clicked, this, &SettingsScreen::Register);
    connect(cancel_, &QPushButton::clicked, this, &QWidget::close);

    LoadScreen(table_, Context().settings, controls_);
    KeepOptionGroupTabStops(this);
    // Enter right after opening must not reach Register: the focus starts
    // on the first control of the layout.
    for (QWidget* w = Content()->nextInFocusChain(); w != Content(); w = w->nextInFocusChain()) {
        if (Content()->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()) {
            w->setFocus();
            break;
        }
    }
}

void SettingsScreen::Register() {
    if (const auto failing = FindInputError(table_, controls_)) {
        ShowInputError(Context().messages);
        if (QWidget* field = controls_.Find(*failing)) field->setFocus();
        return;
    }
    DeviceBusyScope busy(Context().link);
    SetLockedButtonsEnabled(false);
    if (!WriteScreenSettings(table_, controls_, Context().settings, Context().exchange))
        ShowAtCommandError(Context().messages);
    SetLockedButtonsEnabled(true);
    // No longer busy before the screen's own close request, which a busy
    // screen would refuse.
    busy.End();
    // The screen closes after a failure as well: the next Open shows what
    // the record holds now.
    close();
}

void SettingsScreen::SetLockedButtonsEnabled(bool enabled) {
    for (QPushButton* button : lockedWhileBusy_) button->setEnabled(enabled);
}

}  // namespace torva
