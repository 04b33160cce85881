#include "screens/Binding.h"

#include <algorithm>

namespace torva {

namespace {

constexpr int kLargestNumber = 32767;

std::string WithoutSurroundingBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A field's or an item's digits as a number; an empty text gives 0. The
// fields hold digits only, but a long stored value must not overflow.
int NumberOfDigits(const std::string& text) {
    int number = 0;
    for (const char c : WithoutSurroundingBlanks(text)) {
        if (c < '0' || c > '9') break;
        number = std::min(number * 10 + (c - '0'), kLargestNumber);
    }
    return number;
}

bool Contains(const std::vector<std::string>& items, const std::string& text) {
    return std::find(items.begin(), items.end(), text) != items.end();
}

// What the whole throughput group stands for: 使用しない whatever BacpOn
// is, 使用する without BACP, 使用する（ＢＡＣＰ） with it.
std::optional<int> ThroughputIndex(const DeviceSettings& s) {
    if (s.ThroughputBod == 0) return 0;
    if (s.ThroughputBod == 1 && s.BacpOn == 0) return 1;
    if (s.ThroughputBod == 1 && s.BacpOn == 1) return 2;
    return std::nullopt;
}

}  // namespace

void Binding::CopyFromControls(const ScreenControls& controls, DeviceSettings& s) const {
    switch (kind) {
        case BindingKind::OptionIndex:
            if (const auto index = controls.SelectedIndex(control))
                setting->number(s) = static_cast<std::int16_t>(*index);
            break;
        case BindingKind::InvertedOptionIndex:
            if (const auto index = controls.SelectedIndex(control))
                setting->number(s) = static_cast<std::int16_t>(1 - *index);
            break;
        case BindingKind::InvertedCheckBox:
            switch (controls.Check(control)) {
                case CheckState::Checked: setting->number(s) = 0; break;
                case CheckState::Unchecked: setting->number(s) = 1; break;
                case CheckState::Indeterminate: break;
            }
            break;
        case BindingKind::NumberListItem: {
            // A list that shows no item was not touched by the user: its stored
            // value goes back, not the 0 an empty text would give.
            const std::string item = WithoutSurroundingBlanks(controls.Text(control));
            if (!item.empty()) setting->number(s) = static_cast<std::int16_t>(NumberOfDigits(item));
            break;
        }
        case BindingKind::TextListItem: {
            const auto found = std::find(items.begin(), items.end(), controls.Text(control));
            setting->number(s) = static_cast<std::int16_t>(found == items.end() ? 0 : found - items.begin());
            break;
        }
        case BindingKind::DigitText: setting->text(s) = WithoutSurroundingBlanks(controls.Text(control)); break;
        case BindingKind::AddressPair:
            setting->text(s) = WithoutSurroundingBlanks(controls.Text(control));
            setting->subaddress(s) = WithoutSurroundingBlanks(controls.Text(subaddressControl));
            break;
        case BindingKind::NumberFromDigits:
            setting->number(s) = static_cast<std::int16_t>(NumberOfDigits(controls.Text(control)));
            break;
        case BindingKind::ThroughputBacp: {
            const auto index = controls.SelectedIndex(control);
            if (index == 1 || index == 2) setting->number(s) = static_cast<std::int16_t>(*index - 1);
            break;  // 使用しない leaves BacpOn as it is
        }
        case BindingKind::ThroughputBod:
            if (const auto index = controls.SelectedIndex(control)) setting->number(s) = *index == 0 ? 0 : 1;
            break;
    }
}

void Binding::ShowInControls(const DeviceSettings& s, ScreenControls& controls) const {
    switch (kind) {
        case BindingKind::OptionIndex: controls.Select(control, setting->number(s)); break;
        case BindingKind::InvertedOptionIndex: {
            const int value = setting->number(s);
            controls.Select(control, value == 0 || value == 1 ? std::optional<int>(1 - value) : std::nullopt);
            break;
        }
        case BindingKind::InvertedCheckBox: {
            const int value = setting->number(s);
            controls.SetCheck(control, value == 0   ? CheckState::Checked
                                       : value == 1 ? CheckState::Unchecked
                                                    : CheckState::Indeterminate);
            break;
        }
        case BindingKind::NumberListItem: {
            const std::string item = std::to_string(setting->number(s));
            controls.SetText(control, Contains(items, item) ? item : std::string());
            break;
        }
        case BindingKind::TextListItem: {
            // Values without a text of their own show the first.
            const int value = setting->number(s);
            const bool known = value >= 0 && value < static_cast<int>(items.size());
            controls.SetText(control, items.at(known ? static_cast<std::size_t>(value) : 0));
            break;
        }
        case BindingKind::DigitText: controls.SetText(control, setting->text(s)); break;
        case BindingKind::AddressPair:
            controls.SetText(control, setting->text(s));
            controls.SetText(subaddressControl, setting->subaddress(s));
            break;
        case BindingKind::NumberFromDigits: controls.SetText(control, std::to_string(setting->number(s))); break;
        case BindingKind::ThroughputBacp: break;  // the group is shown once, by its ThroughputBod row
        case BindingKind::ThroughputBod:
            // A pair that no button stands for leaves the group as it was built.
            if (const auto index = ThroughputIndex(s)) controls.Select(control, index);
            break;
    }
}

std::optional<std::string> Binding::InputError(const ScreenControls& controls) const {
    if (kind == BindingKind::NumberFromDigits && largestNumber) {
        const std::string digits = controls.Text(control);
        if (digits.empty() || NumberOfDigits(digits) > *largestNumber) return control;
    }
    if (kind == BindingKind::AddressPair && subaddressNeedsAddress && controls.Text(control).empty() &&
        !controls.Text(subaddressControl).empty())
        return control;
    return std::nullopt;
}

}  // namespace torva
