#include "display/windows/DisplayWindow.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "shell/windows/Fonts.h"
#include "shell/windows/HelpViewer.h"
#include "shell/windows/Twips.h"

namespace torva {

namespace {
constexpr int kSideButtonLeftTwips = 7440;
constexpr int kSideButtonWidthTwips = 855;
constexpr int kSideButtonHeightTwips = 375;
constexpr double kControlFontPoints = 9;
}  // namespace

DisplayWindow::DisplayWindow(AppContext& context, QWidget* parentWindow, const DisplayWindowFrame& frame)
    : ChildScreen(context, parentWindow, frame.windowName, kWidthTwips, kHeightTwips, frame.refuseCloseWhileBusy) {
    setWindowTitle(frame.caption);
    Content()->setFont(LayoutFont(kPGothic, kControlFontPoints));

    auto* topLine = new QFrame(Content());
    topLine->setFrameShape(QFrame::HLine);
    topLine->setFrameShadow(QFrame::Sunken);
    topLine->setGeometry(0, 0, Content()->width(), 2);

    const int helpContext = frame.helpContext;
    AddDirectMenuItem(frame.helpItemName, QStringLiteral("ヘルプ(&H)"), [this, helpContext] { ShowHelp(this, helpContext); });
}

QPushButton* DisplayWindow::AddSideButton(const char* name, const QString& caption, int topTwips) {
    auto* button = new QPushButton(caption, Content());
    button->setObjectName(name);
    button->setGeometry(TwipsRect(kSideButtonLeftTwips, topTwips, kSideButtonWidthTwips, kSideButtonHeightTwips));
    // Enter on a focused button presses it, as on the desktop the layouts
    // come from.
    button->setAutoDefault(true);
    return button;
}

QPushButton* DisplayWindow::AddBackButton(const char* name) {
    QPushButton* back = AddSideButton(name, QStringLiteral("戻る"), kBackButtonTopTwips);
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    return back;
}

QLabel* DisplayWindow::AddLabel(QWidget* parent, const char* name, const QString& caption, const QRect& place,
                                const QFont& font) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setGeometry(place);
    return label;
}

QString AdapterText(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace torva
