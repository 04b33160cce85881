/*
 * Creates the frames, option buttons and lists that the settings screens are composed of, with
 * positions worked out in twips and converted by TwipsRect. AddOptionFrame combines the other
 * helpers and returns its height, so a caller can stack the next frame below. Each widget gets its
 * parent at creation, which then owns it under Qt's rules.
 */
#include "screens/windows/FrameLayout.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "screens/windows/WidgetControls.h"

#include "shell/windows/Twips.h"

namespace torva {

// Row 2 of a frame 2940 wide starts at 300 + 2 * 300 = 900 and is 2940 - 2 * 180 = 2580 wide.
QRect FrameLayout::Row(int row, int frameWidthTwips) {
    return TwipsRect(kRowIndentTwips, kFirstRowTopTwips + row * kRowPitchTwips, frameWidthTwips - 2 * kRowIndentTwips,
                     kRowHeightTwips);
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
    // The array is one button group, kept by the frame, its ids the indices.
    auto* group = frame->findChild<QButtonGroup*>(QString::fromLatin1(array), Qt::FindDirectChildrenOnly);
    // The first button of an array creates the group; later ones in the same frame find it by
    // name.
    if (!group) {
        group = new QButtonGroup(frame);
        group->setObjectName(array);
    }
    group->addButton(button, index);
    return button;
}

int AddOptionFrame(QWidget* parent, const char* name, const QString& caption, const char* group,
                   const std::vector<OptionChoice>& choices, int initial, int left, int top, int width) {
    const int rows = static_cast<int>(choices.size());
    const int height = FrameLayout::HeightForRows(rows);
    QGroupBox* frame = AddFrame(parent, name, caption, left, top, width, height);
    // The row sets only the position; choice.index sets the name and group id, so indices may be
    // out of order or have gaps. An initial value matching no choice leaves the frame without a
    // selection.
    for (int row = 0; row < rows; ++row) {
        const OptionChoice& choice = choices[static_cast<std::size_t>(row)];
        AddOptionButton(frame, group, choice.index, choice.caption, FrameLayout::Row(row, width))
            ->setChecked(choice.index == initial);
    }
    return height;
}

QComboBox* AddList(QWidget* parent, const char* name, const std::vector<std::string>& items, const QRect& geometry) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false);
    for (const std::string& item : items) list->addItem(QString::fromStdString(item));
    // Adding the first item to an empty combo box selects it, so the selection is cleared after
    // filling.
    list->setCurrentIndex(-1);
    list->setGeometry(geometry);
    return list;
}

}  // namespace torva
