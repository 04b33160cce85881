#pragma once

#include <string>

namespace torva {

// What a writer may read from a screen's controls. Each read looks at the
// control as it is at that moment, so a writer reads a control only when it
// copies its value.

// An array of option buttons; a button's index is the value it stands for
// unless the screen maps it otherwise. Indices without a button are never
// selected.
class OptionGroupView {
public:
    virtual ~OptionGroupView() = default;
    virtual int Size() const = 0;  // indices 0 .. Size() - 1
    virtual bool IsSelected(int index) const = 0;
};

// A check box. Indeterminate shows a stored value that neither state
// stands for.
enum class CheckState { Unchecked, Checked, Indeterminate };

class CheckBoxView {
public:
    virtual ~CheckBoxView() = default;
    virtual CheckState State() const = 0;
};

}  // namespace torva
