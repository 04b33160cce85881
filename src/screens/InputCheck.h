#pragma once

#include <optional>
#include <string>

#include "screens/Binding.h"
#include "screens/ScreenControls.h"

namespace torva {

// A screen's own check before Register sends anything: the first row in
// table order whose input is refused names the control that gets the
// focus after "入力ｴﾗｰ". Nothing when the input passes.
std::optional<std::string> FindInputError(const ScreenTable& table, const ScreenControls& controls);

}  // namespace torva
