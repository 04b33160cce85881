/*
 * Swaps a screen with the window it was opened from. OpenOverParent places the screen on the
 * parent, the show or activation event then hides the parent, and closeEvent hands position and
 * visibility back. The helpers fill the content area and the menu bar, and each direct menu item
 * added sizes the window anew.
 */
#include "shell/windows/ChildScreen.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>

#include "shell/windows/Fonts.h"
#include "shell/windows/HelpViewer.h"
#include "shell/windows/Twips.h"
#include "shell/windows/WindowPlacementQt.h"

namespace torva {

namespace {
constexpr double kControlFontPoints = 9;
constexpr int kRightEdgeButtonLeftTwips = 7440;
constexpr int kRightEdgeButtonWidthTwips = 855;
constexpr int kRightEdgeButtonHeightTwips = 375;
}  // namespace

ChildScreen::ChildScreen(AppContext& context, QWidget* parentWindow, WindowId window, bool refuseCloseWhileBusy)
    : QMainWindow(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      context_(context),
      parentWindow_(parentWindow),
      content_(new QWidget(this)),
      refuseCloseWhileBusy_(refuseCloseWhileBusy) {
    setObjectName(WindowName(window));
    // Qt deletes the screen after an accepted close, so it must be created with new. It gets no Qt
    // parent: parentWindow does not own it.
    setAttribute(Qt::WA_DeleteOnClose);
    content_->setFixedSize(TwipsSize(kWidthTwips, kHeightTwips));
    setCentralWidget(content_);
    FixSize();
}

// menuWidget() is null until menuBar() is first called, so a screen without a menu gets no extra
// height.
void ChildScreen::FixSize() {
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    setFixedSize(content_->width(), content_->height() + menuHeight);
}

void ChildScreen::AddDirectMenuItem(const char* objectName, const QString& caption, std::function<void()> action) {
    QAction* item = menuBar()->addAction(caption);
    item->setObjectName(objectName);
    // The screen is the connection's context, so an action that captures it cannot run once the
    // screen is gone.
    connect(item, &QAction::triggered, this, [action = std::move(action)] { action(); });
    FixSize();
}

void ChildScreen::DecorateScreen(const QString& caption, const char* helpItemName, int helpContext) {
    setWindowTitle(caption);
    // Set on the content, so the controls inside inherit it and the menu bar does not.
    content_->setFont(LayoutFont(kPGothic, kControlFontPoints));

    auto* topLine = new QFrame(content_);
    topLine->setFrameShape(QFrame::HLine);
    topLine->setFrameShadow(QFrame::Sunken);
    topLine->setGeometry(0, 0, content_->width(), 2);

    AddDirectMenuItem(helpItemName, QStringLiteral("ヘルプ(&H)"), [this, helpContext] { ShowHelp(this, helpContext); });
}

QPushButton* ChildScreen::AddRightEdgeButton(const char* name, const QString& caption, int topTwips) {
    auto* button = new QPushButton(caption, content_);
    button->setObjectName(name);
    button->setGeometry(
        TwipsRect(kRightEdgeButtonLeftTwips, topTwips, kRightEdgeButtonWidthTwips, kRightEdgeButtonHeightTwips));
    // Enter on a focused button presses that button, as on the desktop the
    // layouts come from.
    button->setAutoDefault(true);
    return button;
}

void ChildScreen::OpenOverParent() {
    // Must precede show(), whose event hides the parent.
    if (parentWindow_) MoveOuterCornerTo(this, OuterCorner(parentWindow_));
    show();
    raise();
    activateWindow();
}

bool ChildScreen::event(QEvent* event) {
    // Shown counts as becoming active too: offscreen and some window
    // managers never report activation.
    if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) && parentWindow_ &&
        parentWindow_->isVisible())
        parentWindow_->hide();
    return QMainWindow::event(event);
}

void ChildScreen::SetEnterButton(QPushButton* button) {
    // The old button gives up its default mark first, so the two never carry it together. In a
    // main window the press itself comes from keyPressEvent.
    if (enterButton_) enterButton_->setDefault(false);
    enterButton_ = button;
    if (button) button->setDefault(true);
}

void ChildScreen::keyPressEvent(QKeyEvent* event) {
    // Enter that no control took presses the screen's default button; a
    // main window is no dialog, so Qt would not do it by itself.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // With the button disabled, deleted (the QPointer is then null) or not set, Enter goes to the
    // base class.
    if (enter && enterButton_ && enterButton_->isEnabled()) {
        enterButton_->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool ChildScreen::RefusesClose() const { return refuseCloseWhileBusy_ && context_.link.DeviceBusy; }

void ChildScreen::closeEvent(QCloseEvent* event) {
    if (RefusesClose()) {
        event->ignore();
        return;
    }
    // If the parent has been destroyed, the QPointer is null and the screen just closes. Otherwise
    // the parent is moved before it is shown, so it appears where the user left this screen.
    if (parentWindow_) {
        MoveOuterCornerTo(parentWindow_, OuterCorner(this));
        parentWindow_->show();
        parentWindow_->raise();
        parentWindow_->activateWindow();
    }
    event->accept();
}

}  // namespace torva
