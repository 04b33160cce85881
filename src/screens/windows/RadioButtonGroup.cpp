/*
 * Keeps a control array of radio buttons in a vector whose positions are the values the buttons
 * stand for. AddButton fills a slot, Select shows a value and IsSelected reads one back. Slots
 * without a button stay null, so the methods that walk or read them test for that.
 */
#include "screens/windows/RadioButtonGroup.h"

#include <QRadioButton>

namespace torva {

QString ControlArrayName(const QString& arrayName, int index) {
    return QStringLiteral("%1(%2)").arg(arrayName).arg(index);
}

RadioButtonGroup::RadioButtonGroup(const char* arrayName, int size)
    : arrayName_(QString::fromLatin1(arrayName)), buttons_(static_cast<std::size_t>(size), nullptr) {}

QRadioButton* RadioButtonGroup::AddButton(QWidget* frame, int index, const QString& caption, const QRect& geometry) {
    auto* button = new QRadioButton(caption, frame);
    button->setObjectName(ControlArrayName(arrayName_, index));
    button->setGeometry(geometry);
    // at() throws std::out_of_range for an index outside the size given to the constructor; a
    // second button for the same index replaces the first in the slot.
    buttons_.at(static_cast<std::size_t>(index)) = button;
    return button;
}

QRadioButton* RadioButtonGroup::Button(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

void RadioButtonGroup::Select(int value) {
    // An exclusive group refuses to uncheck its checked button, so each one
    // is let go for a moment.
    for (QRadioButton* button : buttons_) {
        if (!button) continue;
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    // With buttons at 0 and 2 only, the values 1 and 3 both leave the group cleared.
    if (value >= 0 && value < Size() && buttons_[static_cast<std::size_t>(value)])
        buttons_[static_cast<std::size_t>(value)]->setChecked(true);
}

bool RadioButtonGroup::IsSelected(int index) const {
    const QRadioButton* button = buttons_.at(static_cast<std::size_t>(index));
    return button && button->isChecked();
}

}  // namespace torva
