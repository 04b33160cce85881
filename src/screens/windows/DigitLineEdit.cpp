#include "screens/windows/DigitLineEdit.h"

#include <algorithm>

#include "screens/DigitFilter.h"

namespace torva {

DigitLineEdit::DigitLineEdit(const char* name, int maxLength, QWidget* parent) : QLineEdit(parent), limit_(maxLength) {
    setObjectName(name);
    setMaxLength(maxLength);
    connect(this, &QLineEdit::textChanged, this, &DigitLineEdit::FilterChangedText);
}

void DigitLineEdit::SetProgramText(const QString& text) {
    setMaxLength(std::max<int>(limit_, text.size()));
    setText(text);
    setMaxLength(std::max<int>(limit_, this->text().size()));
}

void DigitLineEdit::FilterChangedText() {
    const FilteredText filtered = FilterDigits(text().toStdU16String(), cursorPosition());
    if (!filtered.changed) return;
    // Setting the filtered text fires textChanged once more; it then finds
    // nothing to remove.
    setText(QString::fromStdU16String(filtered.text));
    setCursorPosition(filtered.caret);
}

}  // namespace torva
