#pragma once

#include <QLineEdit>

namespace torva {

// A text field of the settings screens: digits only, whatever changes the
// text (typing, pasting, deleting or the program), with a maximum length.
class DigitLineEdit final : public QLineEdit {
    Q_OBJECT
public:
    DigitLineEdit(const char* name, int maxLength, QWidget* parent);

    // A text from the program (a screen's Load, "全クリア"). The filter runs
    // on it as on typing, and the field opens at its start. A stored value
    // longer than the limit is shown whole; the user may shorten it, but no
    // typing or pasting lengthens a text past the limit.
    void SetProgramText(const QString& text);

    // Input methods are turned away: see the constructor.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    void FilterChangedText();
    // The field takes no more than the limit, or than the over-long text it
    // holds now, whichever is longer: a shortened text cannot grow back.
    void HoldLengthToLimit();

    int limit_;
};

}  // namespace torva
