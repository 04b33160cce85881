/*
 * Starts checked; a click on the half-checked box makes it checked and ends tristate, so later
 * clicks only alternate checked and unchecked.
 */
#include "screens/windows/FlagCheckBox.h"

namespace torva {

FlagCheckBox::FlagCheckBox(const QString& name, const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    setObjectName(name);
    setCheckState(Qt::Checked);
}

void FlagCheckBox::nextCheckState() {
    if (checkState() == Qt::PartiallyChecked) {
        setTristate(false);
        setCheckState(Qt::Checked);
        return;
    }
    QCheckBox::nextCheckState();
}

}  // namespace torva
