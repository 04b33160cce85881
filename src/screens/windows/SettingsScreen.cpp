#include "screens/windows/SettingsScreen.h"

#include <QFrame>
#include <QPushButton>

#include "screens/InputCheck.h"
#include "screens/ScreenLoad.h"
#include "screens/ScreenWriter.h"
#include "shell/windows/Fonts.h"
#include "shell/windows/HelpViewer.h"
#include "shell/windows/OptionGroupTabStops.h"
#include "shell/windows/Twips.h"

namespace torva {

namespace {
constexpr int kButtonLeftTwips = 7440;
constexpr int kButtonWidthTwips = 855;
constexpr int kButtonHeightTwips = 375;
constexpr int kRegisterTopTwips = 4080;
constexpr int kCancelTopTwips = 4680;
constexpr double kControlFontPoints = 9;
}  // namespace

SettingsScreen::SettingsScreen(AppContext& context, QWidget* parentWindow, const SettingsScreenFrame& frame,
                               ScreenTable table)
    : ChildScreen(context, parentWindow, frame.windowName, kWidthTwips, kHeightTwips, true),
      frame_(frame),
      table_(std::move(table)),
      controls_(this) {
    setWindowTitle(frame.caption);
    Content()->setFont(LayoutFont(kPGothic, kControlFontPoints));

    auto* topLine = new QFrame(Content());
    topLine->setFrameShape(QFrame::HLine);
    topLine->setFrameShadow(QFrame::Sunken);
    topLine->setGeometry(0, 0, Content()->width(), 2);

    const int helpContext = frame.helpContext;
    AddDirectMenuItem(frame.helpItemName, QStringLiteral("ヘルプ(&H)"), [this, helpContext] { ShowHelp(this, helpContext); });
}

QPushButton* SettingsScreen::AddSideButton(const char* name, const QString& caption, int topTwips) {
    auto* button = new QPushButton(caption, Content());
    button->setObjectName(name);
    button->setGeometry(TwipsRect(kButtonLeftTwips, topTwips, kButtonWidthTwips, kButtonHeightTwips));
    // Enter on a focused button presses that button, as on the desktop the
    // layouts come from.
    button->setAutoDefault(true);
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
    LinkState& link = Context().link;
    link.DeviceBusy = true;
    SetLockedButtonsEnabled(false);
    if (!WriteScreenSettings(table_, controls_, Context().settings, Context().exchange))
        ShowAtCommandError(Context().messages);
    SetLockedButtonsEnabled(true);
    link.DeviceBusy = false;
    // The screen closes after a failure as well: the next Open shows what
    // the record holds now.
    close();
}

void SettingsScreen::SetLockedButtonsEnabled(bool enabled) {
    for (QPushButton* button : lockedWhileBusy_) button->setEnabled(enabled);
}

}  // namespace torva
