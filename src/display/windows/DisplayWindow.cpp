#include "display/windows/DisplayWindow.h"

#include <QLabel>
#include <QPushButton>

namespace torva {

DisplayWindow::DisplayWindow(AppContext& context, QWidget* parentWindow, const DisplayWindowFrame& frame)
    : ChildScreen(context, parentWindow, frame.window, frame.refuseCloseWhileBusy) {
    DecorateScreen(frame.caption, frame.helpItemName, frame.helpContext);
}

QPushButton* DisplayWindow::AddBackButton(const char* name) {
    QPushButton* back = AddRightEdgeButton(name, QStringLiteral("戻る"), kBackButtonTopTwips);
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    return back;
}

QString AdapterText(const std::string& text) {
    // Latin-1 maps each byte to the character of the same number, 0xB1 to U+00B1 for instance, so
    // no byte is rejected or merged with its neighbour. Passing the size keeps embedded zero
    // bytes.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

void PaintLikeButtonFace(QWidget* box) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    box->setPalette(palette);
}

}  // namespace torva
