#pragma once

#include <optional>
#include <string>

namespace torva {

// A check box's state. Indeterminate shows a stored value that neither
// state stands for.
enum class CheckState { Unchecked, Checked, Indeterminate };

// A screen's controls as the binding tables reach them: by object name.
// An option group is named by its array ("Option9"), every other control
// by its own name with its index ("Text3(1)", "Check1(0)", "Combo2").
// Each read looks at the control as it is at that moment.
class ScreenControls {
public:
    virtual ~ScreenControls() = default;

    // The first selected button of the group in ascending index order.
    virtual std::optional<int> SelectedIndex(const std::string& group) const = 0;
    // Selects the button with that index; with no index, or an index
    // without a button, no button of the group is selected.
    virtual void Select(const std::string& group, std::optional<int> index) = 0;

    virtual CheckState Check(const std::string& box) const = 0;
    virtual void SetCheck(const std::string& box, CheckState state) = 0;

    // A text field's text, or the text of a list's shown item ("" for none).
    virtual std::string Text(const std::string& control) const = 0;
    // A text field takes the text through its digit filter; a list shows
    // the item with exactly this text, or no item.
    virtual void SetText(const std::string& control, const std::string& text) = 0;

    // Empties a text field or list, or unselects a group; frames and labels
    // have nothing to clear.
    virtual void Clear(const std::string& control) = 0;
    // Any named control: frames, labels, groups, single buttons.
    virtual void Disable(const std::string& control) = 0;
};

}  // namespace torva
