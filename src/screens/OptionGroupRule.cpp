/*
 * Turns button and check box states into field values, leaving the field alone when the control
 * shows no clear choice.
 */
#include "screens/OptionGroupRule.h"

namespace torva {

std::optional<int> FirstSelectedIndex(const OptionGroupView& group) {
    for (int index = 0; index < group.Size(); ++index)
        if (group.IsSelected(index)) return index;
    return std::nullopt;
}

void CopySelectedIndex(const OptionGroupView& group, std::int16_t& field) {
    // Tests whether an index was found, not its value, so button 0 still counts as a choice.
    if (const auto index = FirstSelectedIndex(group)) field = static_cast<std::int16_t>(*index);
}

void CopyInvertedCheck(const CheckBoxView& box, std::int16_t& field) {
    switch (box.State()) {
    case CheckState::Checked: field = 0; break;
    case CheckState::Unchecked: field = 1; break;
    case CheckState::Indeterminate: break;
    }
}

}  // namespace torva
