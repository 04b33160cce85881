#include "screens/windows/WidgetControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QRegularExpression>

#include "screens/windows/DigitLineEdit.h"

namespace torva {

QString ControlArrayName(const QString& arrayName, int index) {
    return QStringLiteral("%1(%2)").arg(arrayName).arg(index);
}

QWidget* WidgetControls::Find(const std::string& name) const {
    return root_->findChild<QWidget*>(QString::fromStdString(name));
}

template <typename T> T* WidgetControls::Named(const std::string& name) const {
    T* control = root_->findChild<T*>(QString::fromStdString(name));
    // A table naming a control its screen lacks is a fault of the program.
    if (!control) qFatal("%s has no control %s of the kind its table needs", qPrintable(root_->objectName()),
                         name.c_str());
    return control;
}

std::map<int, QRadioButton*> WidgetControls::Group(const std::string& group) const {
    const QRegularExpression element(
        QStringLiteral("^%1\\((\\d+)\\)$").arg(QRegularExpression::escape(QString::fromStdString(group))));
    std::map<int, QRadioButton*> buttons;
    for (QRadioButton* button : root_->findChildren<QRadioButton*>()) {
        const QRegularExpressionMatch match = element.match(button->objectName());
        if (match.hasMatch()) buttons[match.captured(1).toInt()] = button;
    }
    if (buttons.empty()) qFatal("%s has no option group %s", qPrintable(root_->objectName()), group.c_str());
    return buttons;
}

std::optional<int> WidgetControls::SelectedIndex(const std::string& group) const {
    for (const auto& [index, button] : Group(group))
        if (button->isChecked()) return index;
    return std::nullopt;
}

void WidgetControls::Select(const std::string& group, std::optional<int> index) {
    // An exclusive group refuses to uncheck its checked button, so each one
    // is let go for a moment.
    for (const auto& [i, button] : Group(group)) {
        button->setAutoExclusive(false);
        button->setChecked(index == i);
        button->setAutoExclusive(true);
    }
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
    checkBox->setTristate(state == CheckState::Indeterminate);
    checkBox->setCheckState(state == CheckState::Checked     ? Qt::Checked
                            : state == CheckState::Unchecked ? Qt::Unchecked
                                                             : Qt::PartiallyChecked);
}

std::string WidgetControls::Text(const std::string& control) const {
    QWidget* widget = Named<QWidget>(control);
    if (auto* list = qobject_cast<QComboBox*>(widget)) return list->currentText().toStdString();
    if (auto* field = qobject_cast<QLineEdit*>(widget)) return field->text().toStdString();
    qFatal("%s is neither a text field nor a list", control.c_str());
    return {};
}

void WidgetControls::SetText(const std::string& control, const std::string& text) {
    QWidget* widget = Named<QWidget>(control);
    const QString shown = QString::fromStdString(text);
    if (auto* list = qobject_cast<QComboBox*>(widget)) {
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
        Select(control, std::nullopt);
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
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
    for (const auto& [index, button] : Group(control)) button->setEnabled(false);
}

}  // namespace torva
