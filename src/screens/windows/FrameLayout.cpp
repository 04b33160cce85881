#include "screens/windows/FrameLayout.h"

#include <QGroupBox>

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

}  // namespace torva
