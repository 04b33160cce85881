#pragma once

#include <cstdint>
#include <optional>

#include "screens/ControlViews.h"

namespace torva {

// The first selected button in ascending index order, if any.
std::optional<int> FirstSelectedIndex(const OptionGroupView& group);

// field = index of the first selected button; with none selected the field
// keeps its value, which is then sent unchanged.
void CopySelectedIndex(const OptionGroupView& group, std::int16_t& field);

// Incoming flags are inverted on screen: checked means 0, unchecked 1; an
// indeterminate box keeps the stored value.
void CopyInvertedCheck(const CheckBoxView& box, std::int16_t& field);

}  // namespace torva
