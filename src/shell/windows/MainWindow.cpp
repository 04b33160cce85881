/*
 * Builds the main window's menus, titles and button grid, then steers the program from start-up to
 * exit. The constructor makes every widget, so Load() can already disable buttons through its
 * hooks before Start() shows the window. A click on a screen's button goes through OpenScreen() to
 * the factory set with SetScreenFactory(), while the exit button and a cancelled start-up both go
 * through close() and so reach closeEvent(). The session, settings, messages and link behind these
 * steps are shared through context_, which is held by reference and must outlive the window.
 */
#include "shell/windows/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <iostream>
#include <optional>
#include <utility>
#include <vector>

#include "shell/ExitAndReset.h"
#include "shell/WindowTable.h"
#include "shell/windows/ChildScreen.h"
#include "shell/windows/Fonts.h"
#include "shell/windows/HelpViewer.h"
#include "shell/windows/ResetWindow.h"
#include "shell/windows/StartUpWindows.h"
#include "shell/windows/Twips.h"
#include "shell/windows/WindowPlacementQt.h"

namespace torva {

namespace {

// All in twips, 15 to the pixel: a button is 217 by 33 pixels and rows are 48 pixels apart, which
// leaves a gap of 15.
constexpr int kButtonWidth = 3255;
constexpr int kButtonHeight = 495;
constexpr int kLeftColumn = 600;
constexpr int kRightColumn = 4590;
constexpr int kFirstRow = 1440;
constexpr int kRowPitch = 720;

// The one button that opens no window, below the others on the right.
const MainMenuButton kExitButton{10, 1, 4, "終了", false};

// Every button, with the window it opens (none for the exit), created in
// the tab order, which follows the layout: down the left column, then down
// the right.
std::vector<std::pair<MainMenuButton, std::optional<WindowId>>> ButtonsInLayoutOrder() {
    std::vector<std::pair<MainMenuButton, std::optional<WindowId>>> buttons;
    // menuButton is dereferenced unchecked, so MainMenuWindows() must yield only windows that have
    // a button.
    for (const WindowRow& window : MainMenuWindows()) buttons.emplace_back(*window.menuButton, window.id);
    buttons.emplace_back(kExitButton, std::nullopt);
    // Pairs compare by column first, so column 0, row 4 comes before column 1, row 0. Qt's default
    // tab order is the order of creation, so this sort decides it.
    std::ranges::stable_sort(buttons, {},
                             [](const auto& entry) { return std::pair(entry.first.column, entry.first.row); });
    return buttons;
}

}  // namespace

MainWindow::MainWindow(AppContext& context, std::filesystem::path portFileFolder)
    : QMainWindow(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                               Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      context_(context),
      portFileFolder_(std::move(portFileFolder)) {
    setObjectName(WindowName(WindowId::Main));
    setWindowTitle(QStringLiteral("ＴＯＲＶＡ設定ユーティリティ"));
    // The menus come first because BuildContent() adds the menu bar's height to the fixed window
    // size, and that height depends on its entries.
    BuildMenus();
    BuildContent();
}

// The splash has no parent, so Qt would not delete it with this window. If CloseSplash() has
// already run, the pointer is null and the delete does nothing.
MainWindow::~MainWindow() { delete splash_; }

void MainWindow::BuildContent() {
    auto* content = new QWidget(this);
    content->setObjectName("MainContent");
    content->setFixedSize(TwipsSize(ChildScreen::kWidthTwips, ChildScreen::kHeightTwips));
    setCentralWidget(content);

    auto* line = new QFrame(content);
    line->setObjectName("Line1");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(0, 0, content->width(), 2);

    const QFont titleFont = LayoutFont(kPGothic, 20.25, true);
    const struct {
        const char* name;
        const char* text;
        int top;
    } titles[] = {
        {"Label1", "ＴＯＲＶＡ", 240},
        {"Label2", "設定ユーティリティ", 720},
    };
    for (const auto& title : titles) {
        auto* label = new QLabel(QString::fromUtf8(title.text), content);
        label->setObjectName(title.name);
        label->setFont(titleFont);
        label->setAlignment(Qt::AlignCenter);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
        // The width leaves 1200 twips (80 pixels) free on both sides, so the centred text sits in
        // the middle of the window.
        label->setGeometry(TwipsRect(1200, title.top, ChildScreen::kWidthTwips - 2400, 480));
    }

    const QFont buttonFont = LayoutFont(kPGothic, 14.25);
    for (const auto& [entry, window] : ButtonsInLayoutOrder()) {
        auto* button = new QPushButton(QString::fromUtf8(entry.caption), content);
        // Button() finds the buttons by this name, so the two patterns must stay the same.
        button->setObjectName(QStringLiteral("Command%1").arg(entry.number));
        button->setFont(buttonFont);
        // Enter presses the button that has the focus; the window has no
        // default button.
        button->setAutoDefault(true);
        // The exit button, column 1 and row 4, has its top at 1440 + 4 * 720 = 4320 twips and so
        // lands at pixel (306, 288).
        button->setGeometry(TwipsRect(entry.column == 0 ? kLeftColumn : kRightColumn, kFirstRow + entry.row * kRowPitch,
                                      kButtonWidth, kButtonHeight));
        if (entry.number == 6) {
            QPalette palette = button->palette();
            palette.setColor(QPalette::Button, QColor(0xC0, 0xFF, 0xFF));  // &H00FFFFC0&, light cyan
            button->setPalette(palette);
            // Windows' own style draws every button in the theme's colours
            // and Fusion lightens a face colour; the classic style paints the
            // face in exactly this colour, on every system.
            if (QStyle* paintsFace = QStyleFactory::create(QStringLiteral("Windows"))) {
                // setStyle() does not take ownership, so the button is made the parent and the
                // style is deleted with it.
                paintsFace->setParent(button);
                button->setStyle(paintsFace);
            }
        }
        if (window) {
            // The list of buttons is a temporary that ends with the loop, while the click comes
            // later, so the lambda captures copies.
            const WindowId opened = *window;
            const bool refused = entry.refusedWhileUpdateIncomplete;
            connect(button, &QPushButton::clicked, this, [this, opened, refused] { OpenScreen(opened, refused); });
        } else {
            // Leaving through close() gives closeEvent() the same chance to refuse as the window's
            // close box.
            connect(button, &QPushButton::clicked, this, &QWidget::close);
        }
    }

    // The menu bar stands above the content area.
    setFixedSize(content->width(), content->height() + menuBar()->sizeHint().height());
}

void MainWindow::BuildMenus() {
    QMenu* helpMenu = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    helpMenu->setObjectName("HELP_MENU");
    helpMenu->menuAction()->setObjectName("HELP_MENU");
    QAction* help = helpMenu->addAction(QStringLiteral("ヘルプ(&H)"));
    help->setObjectName("HELP");
    connect(help, &QAction::triggered, this, [this] { ShowHelp(this, 1); });
    helpMenu->addSeparator()->setObjectName("HF");
    QAction* version = helpMenu->addAction(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"));
    version->setObjectName("VERSION");
    connect(version, &QAction::triggered, this, [this] { ShowVersionInfo(context_.messages); });

    QMenu* initMenu = menuBar()->addMenu(QStringLiteral("初期化(&I)"));
    initMenu->setObjectName("INIT");
    initMenu->menuAction()->setObjectName("INIT");
    QAction* reset = initMenu->addAction(QStringLiteral("初期値に戻す(&F)"));
    reset->setObjectName("INIT_F");
    connect(reset, &QAction::triggered, this, &MainWindow::FactoryReset);
}

// Searches nested children too, as the buttons belong to the content widget. Gives nullptr when no
// button has the number.
QPushButton* MainWindow::Button(int number) const {
    return findChild<QPushButton*>(QStringLiteral("Command%1").arg(number));
}

// The hooks capture this window and must all be set before they are moved into StartUp, which
// lives only for the length of this call.
bool MainWindow::Load() {
    PlaceWindow(this);
    StartUpHooks hooks;
    hooks.ShowSplash = [this] { ShowSplash(); };
    hooks.CloseSplash = [this] { CloseSplash(); };
    hooks.ProcessEvents = [] { QCoreApplication::processEvents(); };
    hooks.ChoosePort = [this](int failedPort) { return ChoosePort(failedPort); };
    hooks.EnterUpdateIncompleteMode = [this] { EnterUpdateIncompleteMode(); };
    StartUp startUp(context_.session, context_.settings, context_.messages, std::move(hooks), portFileFolder_);
    if (startUp.Run() == StartUpOutcome::Cancelled) {
        // close() sends its event to a hidden window too, so closeEvent() runs here although
        // nothing has been shown.
        close();
        return false;
    }
    return true;
}

bool MainWindow::Start() {
    if (!Load()) return false;
    show();
    raise();
    activateWindow();
    return true;
}

void MainWindow::ShowSplash() {
    // A splash still present is used again; after CloseSplash() a new one is made.
    if (!splash_) splash_ = new SplashWindow();
    splash_->show();
    splash_->raise();
    splash_->activateWindow();
}

void MainWindow::CloseSplash() {
    if (splash_) {
        splash_->hide();
        // Deleting the splash also clears the QPointer, which is why it is not reset by hand.
        delete splash_;
    }
}

int MainWindow::ChoosePort(int failedPort) {
    // Created anew for every failed attempt.
    PortSelectionWindow selection(failedPort);
    // Blocks until the dialog ends. Cancel gives 0; the close box gives failedPort back, so 3
    // stays 3.
    return selection.Choose();
}

void MainWindow::EnterUpdateIncompleteMode() {
    for (const WindowRow& window : MainMenuWindows()) {
        // Button() must find every number listed here, which holds because BuildContent() made its
        // buttons from the same list. The exit button is added separately and stays enabled.
        if (window.menuButton->refusedWhileUpdateIncomplete) Button(window.menuButton->number)->setEnabled(false);
    }
}

void MainWindow::OpenScreen(WindowId window, bool refusedWhileUpdateIncomplete) {
    // The mode is read at each click, so the refusal also works when a button was not disabled at
    // start-up.
    if (refusedWhileUpdateIncomplete && context_.link.DeviceMode == LinkState::UpdateIncomplete) {
        ShowUpdateIncomplete(context_.messages);
        return;
    }
    // A missing factory and a screen the factory does not know both give nullptr; either way only
    // a line on the error stream follows and this window stays usable.
    ChildScreen* screen = screenFactory_ ? screenFactory_(window, context_, this) : nullptr;
    if (!screen) {
        std::cerr << "torva-utility: the screen " << WindowName(window) << " is not part of this build yet\n";
        return;
    }
    screen->OpenOverParent();
}

void MainWindow::FactoryReset() {
    // Without the confirmation no busy window is created. With it, the window can live on the
    // stack, since Run() returns only after the reset has ended.
    if (!ConfirmFactoryReset(context_.link, context_.messages)) return;
    ResetWindow busy(context_, this);
    busy.Run();
}

bool MainWindow::event(QEvent* event) {
    // Raising over an open modal box would hide it (seen without a window
    // manager), and the box is what the user must answer.
    if (event->type() == QEvent::WindowActivate && !QApplication::activeModalWidget()) raise();
    // The base class gets every event, raised or not, so normal activation handling still takes
    // place.
    return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Asked before anything is closed, so a refusal leaves both this window and the help viewer
    // open.
    if (!HandleCloseRequest(context_.session, context_.messages)) {
        event->ignore();
        return;
    }
    // The viewer lives in this process; it must not outlive the program.
    CloseHelp();
    event->accept();
}

}  // namespace torva
