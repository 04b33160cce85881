/*
 * Runs the rows' own input checks against the controls, reading them without changing any field.
 */
#include "screens/InputCheck.h"

namespace torva {

std::optional<std::string> FindInputError(const ScreenTable& table, const ScreenControls& controls) {
    for (const Binding& row : table.rows)
        if (auto failing = row.InputError(controls)) return failing;
    return std::nullopt;
}

}  // namespace torva
