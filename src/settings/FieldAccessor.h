#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "settings/DeviceSettings.h"

namespace torva {

// Where a register's value lives in the record: a changeable reference in a
// record being filled, a read-only one in a record only read. Both forms
// come from one locator written for either (`[](auto& s) -> auto& { ... }`),
// so they cannot lead to different places.
template <typename T>
class FieldAccessor {
public:
    FieldAccessor() = default;

    template <typename Locate>
    requires(!std::same_as<std::remove_cvref_t<Locate>, FieldAccessor> &&
             std::is_invocable_r_v<T&, Locate&, DeviceSettings&> &&
             std::is_invocable_r_v<const T&, Locate&, const DeviceSettings&>) FieldAccessor(Locate locate)
        : changeable_(locate), readOnly_(std::move(locate)) {}

    T& operator()(DeviceSettings& settings) const { return changeable_(settings); }
    const T& operator()(const DeviceSettings& settings) const { return readOnly_(settings); }

private:
    std::function<T&(DeviceSettings&)> changeable_;
    std::function<const T&(const DeviceSettings&)> readOnly_;
};

}  // namespace torva
