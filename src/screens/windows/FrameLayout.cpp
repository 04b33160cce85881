#include "screens/windows/FrameLayout.h"

#include <QGroupBox>
#include <QRadioButton>

#include "screens/windows/WidgetControls.h"

#include "shell/windows/Twips.h"

namespace torva {

QRect FrameLayout::Row(int row, int frameWidthTwips) {
    return TwipsRect(kRowIndentTwips, kFirstRowTopTwips + row * kRowPitchTwips,
                     frameWidthTwips - 2 * kRowIndentTwips, kRowHeightTwips);
}

QGroupBox* AddFrame(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    frame->setGeometry(TwipsRect(left, top, width, height));
    return frame;
}

QRadioButton* AddOptionButton(QWidget* frame, const char* array, int index, const QString& caption,
                              const QRect& geometry) {
    auto* button = new QRadioButton(caption, frame);
    button->setObjectName(ControlArrayName(QString::fromLatin1(array), index));
    button->setGeometry(geometry);
    return button;
}

}  // namespace torva
