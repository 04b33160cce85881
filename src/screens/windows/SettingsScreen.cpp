#include "screens/windows/SettingsScreen.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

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
      table_(std::move(table)),
      controls_(this) {
    setWindowTitle(frame.caption);
    Content()->setFont(LayoutFont(kPGothic, kControlFontPoints));

    auto* topLine = new QFrame(Content());
    topLine->setFrameShape(QFrame::HLine);
    topLine->setFrameShadow(QFrame::Sunken);
    topLine->setGeometry(0, 0, Content()->width(), 2);

    register_ = AddSideButton(frame.registerButtonName, QStringLiteral("登録"), kRegisterTopTwips);
    cancel_ = AddSideButton(frame.cancelButtonName, QStringLiteral("ｷｬﾝｾﾙ"), kCancelTopTwips);
    enterButton_ = frame.enterKey == SettingsScreenFrame::EnterKey::PressesCancel ? cancel_ : nullptr;
    if (enterButton_) enterButton_->setDefault(true);

    connect(register_, &QPushButton::clicked, this, &SettingsScreen::Register);
    connect(cancel_, &QPushButton::clicked, this, &QWidget::close);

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
    std::sort(lockedWhileBusy_.begin(), lockedWhileBusy_.end(),
              [](const QPushButton* a, const QPushButton* b) { return a->y() < b->y(); });
    return button;
}

void SettingsScreen::FinishBuilding() {
    LoadScreen(table_, Context().settings, controls_);
    PutSideButtonsLast();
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

void SettingsScreen::PutSideButtonsLast() {
    // The side buttons are built with the frame, before the screen's own
    // controls; the tab order follows the layout, so they go to its end.
    QWidget* last = nullptr;
    for (QWidget* w = Content()->nextInFocusChain(); w != Content(); w = w->nextInFocusChain()) {
        if (Content()->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus &&
            !lockedWhileBusy_.contains(qobject_cast<QPushButton*>(w)))
            last = w;
    }
    for (QPushButton* button : lockedWhileBusy_) {
        if (last) QWidget::setTabOrder(last, button);
        last = button;
    }
}
void SettingsScreen::keyPressEvent(QKeyEvent* event) {
    // Enter that no control took presses the screen's default button; the
    // main window is no dialog, so Qt would not do it by itself.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && enterButton_ && enterButton_->isEnabled()) {
        enterButton_->click();
        return;
    }
    ChildScreen::keyPressEvent(event);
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
