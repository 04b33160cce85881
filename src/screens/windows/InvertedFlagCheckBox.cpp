/*
 * Shows a stored flag with its sense reversed and reports the box's state through CheckBoxView.
 * ShowFlag maps 0 to checked, 1 to unchecked and anything else, such as 2, to half-checked, which
 * State reports as Indeterminate.
 */
#include "screens/windows/InvertedFlagCheckBox.h"

namespace torva {

InvertedFlagCheckBox::InvertedFlagCheckBox(const QString& name, const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent) {
    setObjectName(name);
    setCheckState(Qt::Checked);
}

void InvertedFlagCheckBox::ShowFlag(std::int16_t value) {
    const bool known = value == 0 || value == 1;
    // Tristate is on only for an unknown value; with a known one, clicks must not pass through
    // half-checked.
    setTristate(!known);
    setCheckState(!known ? Qt::PartiallyChecked : value == 0 ? Qt::Checked : Qt::Unchecked);
}

CheckState InvertedFlagCheckBox::State() const {
    switch (checkState()) {
    case Qt::Checked: return CheckState::Checked;
    case Qt::Unchecked: return CheckState::Unchecked;
    case Qt::PartiallyChecked: break;
    }
    return CheckState::Indeterminate;
}

void InvertedFlagCheckBox::nextCheckState() {
    // The half-checked state only shows a loaded value; the user chooses
    // between the two real ones.
    if (checkState() == Qt::PartiallyChecked) {
        setTristate(false);
        setCheckState(Qt::Checked);
        return;
    }
    QCheckBox::nextCheckState();
}

}  // namespace torva
