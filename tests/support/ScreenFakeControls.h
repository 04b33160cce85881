#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "screens/ScreenControls.h"

namespace torva::testing {

// A screen's controls without a window system: every name, a group's or a
// single control's, is one entry of a map. A control nobody set shows
// nothing: no button, a half-checked box, an empty text.
class FakeControls final : public ScreenControls {
public:
    struct Control {
        std::optional<int> selected;
        CheckState check = CheckState::Indeterminate;
        std::string text;
        bool enabled = true;
    };

    std::optional<int> SelectedIndex(const std::string& group) const override { return Read(group).selected; }
    void Select(const std::string& group, std::optional<int> index) override { controls[group].selected = index; }
    CheckState Check(const std::string& box) const override { return Read(box).check; }
    void SetCheck(const std::string& box, CheckState state) override { controls[box].check = state; }
    std::string Text(const std::string& control) const override { return Read(control).text; }
    void SetText(const std::string& control, const std::string& text) override { controls[control].text = text; }
    void Clear(const std::string& control) override {
        controls[control].selected.reset();
        controls[control].text.clear();
    }
    void Disable(const std::string& control) override { controls[control].enabled = false; }

    std::map<std::string, Control> controls;
    // Each read is logged with what `stamp` says at that moment (the
    // commands sent so far, say).
    std::function<std::size_t()> stamp = [] { return std::size_t{0}; };
    mutable std::vector<std::pair<std::string, std::size_t>> reads;

private:
    Control Read(const std::string& name) const {
        reads.emplace_back(name, stamp());
        const auto found = controls.find(name);
        return found == controls.end() ? Control{} : found->second;
    }
};

}  // namespace torva::testing
