#pragma once

#include <QLineEdit>

namespace torva {

// A text field of the settings screens: digits only, whatever changes the
// text (typing, pasting, deleting or the program), with a maximum length.
class DigitLineEdit final : public QLineEdit {
    Q_OBJECT
public:
    DigitLineEdit(const char* name, int maxLength, QWidget* parent);

    // A text from the program (a screen's Load). The filter runs on it as on
    // typing; the length limit only holds back the user, as on the desktop
    // the layouts come from, so a longer stored value is shown whole.
    void SetProgramText(const QString& text);

    // Input methods are turned away: see the constructor.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    void FilterChangedText();

    int limit_;
};

}  // namespace torva
