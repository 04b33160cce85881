#include "screens/windows/DigitLineEdit.h"

#include <algorithm>

#include "screens/DigitFilter.h"

namespace torva {

DigitLineEdit::DigitLineEdit(const char* name, int maxLength, QWidget* parent) : QLineEdit(parent), limit_(maxLength) {
    setObjectName(name);
    setMaxLength(maxLength);
    // Japanese input would turn typed digits into full-width ones, which the
    // filter drops: ask for plain digits and take keys without composition.
    setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(this, &QLineEdit::textChanged, this, &DigitLineEdit::FilterChangedText);
}

QVariant DigitLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    // A line edit answers this itself, whatever the widget attribute says.
    if (query == Qt::ImEnabled) return false;
    return QLineEdit::inputMethodQuery(query);
}

void DigitLineEdit::SetProgramText(const QString& text) {
    setMaxLength(std::max<int>(limit_, text.size()));
    setText(text);
    HoldLengthToLimit();
    // A text box the program fills shows its first characters.
    setCursorPosition(0);
}

void DigitLineEdit::FilterChangedText() {
    const FilteredText filtered = FilterDigits(text().toStdU16String(), cursorPosition());
    if (filtered.changed) {
        // Setting the filtered text fires textChanged once more; it then
        // finds nothing to remove.
        setText(QString::fromStdU16String(filtered.text));
        setCursorPosition(filtered.caret);
    }
    HoldLengthToLimit();
}

void DigitLineEdit::HoldLengthToLimit() {
    const int allowed = std::max<int>(limit_, text().size());
    if (allowed == maxLength()) return;
    // Only an over-long stored value gets here. A new maximum puts the caret
    // at the end, so it is put back where the user left it.
    const int caret = cursorPosition();
    setMaxLength(allowed);
    setCursorPosition(caret);
}

}  // namespace torva
