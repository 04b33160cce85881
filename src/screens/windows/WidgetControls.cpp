/*
 * Lets code that knows a screen's controls only by name read and change them, by searching the
 * widgets below the root window on each call. Named and Group end the program through qFatal when
 * nothing fits, while Find returns nullptr. Clear and Disable rely on that difference: they try a
 * widget first and otherwise take the name for an option group.
 */
#include "screens/windows/WidgetControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>

#include "screens/windows/DigitLineEdit.h"

namespace torva {

QString ControlArrayName(const QString& arrayName, int index) {
    return QStringLiteral("%1(%2)").arg(arrayName).arg(index);
}

QWidget* WidgetControls::Find(const std::string& name) const {
    return root_->findChild<QWidget*>(QString::fromStdString(name));
}

template <typename T>
T* WidgetControls::Named(const std::string& name) const {
    // The type is part of the search: a control with the right name but another class counts as
    // absent.
    T* control = root_->findChild<T*>(QString::fromStdString(name));
    // A table naming a control its screen lacks is a fault of the program.
    if (!control)
        qFatal("%s has no control %s of the kind its table needs", qPrintable(root_->objectName()), name.c_str());
    return control;
}

QButtonGroup* WidgetControls::Group(const std::string& group) const {
    // A QButtonGroup is a QObject but no QWidget, so Find cannot see it and it needs a search of
    // its own.
    auto* buttons = root_->findChild<QButtonGroup*>(QString::fromStdString(group));
    if (!buttons) qFatal("%s has no option group %s", qPrintable(root_->objectName()), group.c_str());
    return buttons;
}

std::optional<int> WidgetControls::SelectedIndex(const std::string& group) const {
    // The group is exclusive: the first selected button is the only one.
    const int selected = Group(group)->checkedId();
    // checkedId gives -1 when no button is checked; option indexes start at 0.
    if (selected < 0) return std::nullopt;
    return selected;
}

void WidgetControls::Select(const std::string& group, std::optional<int> index) {
    // An exclusive group refuses to uncheck its checked button, so it is
    // let go for a moment.
    QButtonGroup* buttons = Group(group);
    buttons->setExclusive(false);
    // An empty index equals no id, so it unchecks every button, and so does an index that no
    // button has. With index 1, only the button with id 1 ends up checked.
    for (QAbstractButton* button : buttons->buttons()) button->setChecked(index == buttons->id(button));
    buttons->setExclusive(true);
}

CheckState WidgetControls::Check(const std::string& box) const {
    switch (Named<QCheckBox>(box)->checkState()) {
        case Qt::Checked: return CheckState::Checked;
        case Qt::Unchecked: return CheckState::Unchecked;
        case Qt::PartiallyChecked: break;
    }
    return CheckState::Indeterminate;
}

void WidgetControls::SetCheck(const std::string& box, CheckState state) {
    auto* checkBox = Named<QCheckBox>(box);
    // The third state is offered only while it is being shown; after a plain checked or unchecked
    // value, the user's clicks switch between those two.
    checkBox->setTristate(state == CheckState::Indeterminate);
    checkBox->setCheckState(state == CheckState::Checked     ? Qt::Checked
                            : state == CheckState::Unchecked ? Qt::Unchecked
                                                             : Qt::PartiallyChecked);
}

std::string WidgetControls::Text(const std::string& control) const {
    QWidget* widget = Named<QWidget>(control);
    if (auto* list = qobject_cast<QComboBox*>(widget)) return list->currentText().toStdString();
    // Reading accepts any QLineEdit, whereas SetText writes only to a DigitLineEdit.
    if (auto* field = qobject_cast<QLineEdit*>(widget)) return field->text().toStdString();
    qFatal("%s is neither a text field nor a list", control.c_str());
    return {};
}

void WidgetControls::SetText(const std::string& control, const std::string& text) {
    QWidget* widget = Named<QWidget>(control);
    const QString shown = QString::fromStdString(text);
    if (auto* list = qobject_cast<QComboBox*>(widget)) {
        // findText returns -1 for a text the list lacks, so an unknown text leaves the list with
        // no selection, just as an empty one does.
        list->setCurrentIndex(shown.isEmpty() ? -1 : list->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive));
    } else if (auto* field = qobject_cast<DigitLineEdit*>(widget)) {
        field->SetProgramText(shown);
    } else {
        qFatal("%s is neither a digit field nor a list", control.c_str());
    }
}

void WidgetControls::Clear(const std::string& control) {
    QWidget* widget = Find(control);
    if (!widget) {
        // A name that is no group either ends the program in Group.
        Select(control, std::nullopt);
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
        // Index -1 means no selection; the entries stay in the list. A widget that is neither a
        // list nor a digit field is left as it is.
        list->setCurrentIndex(-1);
    } else if (auto* field = qobject_cast<DigitLineEdit*>(widget)) {
        field->SetProgramText(QString());
    }
}

void WidgetControls::Disable(const std::string& control) {
    if (QWidget* widget = Find(control)) {
        widget->setEnabled(false);
        return;
    }
    // The group has no enabled state of its own, so each button is disabled singly.
    for (QAbstractButton* button : Group(control)->buttons()) button->setEnabled(false);
}

}  // namespace torva
