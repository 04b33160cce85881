#pragma once

#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

#include "screens/ControlViews.h"

class QRadioButton;
class QWidget;

namespace torva {

// A control array of option buttons ("Option9(0)" ...), the index of each
// button being the value it stands for. Indices may be left without a
// button.
class RadioButtonGroup final : public OptionGroupView {
public:
    RadioButtonGroup(const char* arrayName, int size);

    QRadioButton* AddButton(QWidget* frame, int index, const QString& caption, const QRect& geometry);
    QRadioButton* Button(int index) const;

    // Selects the button of the value; a value without a button shows none
    // selected, so that Register sends the stored value back unchanged.
    void Select(int value);

    int Size() const override { return static_cast<int>(buttons_.size()); }
    bool IsSelected(int index) const override;

private:
    QString arrayName_;
    std::vector<QRadioButton*> buttons_;
};

// "Option9(2)": the name of an element of a control array.
QString ControlArrayName(const QString& arrayName, int index);

}  // namespace torva
