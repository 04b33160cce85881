#include "settings/SettingRegister.h"

#include <algorithm>

#include "common/DigitText.h"
#include "settings/AddressArgument.h"

namespace torva {

namespace {

// An empty text fails here whatever AllDigits makes of it.
bool Digits(const std::string& text) { return !text.empty() && AllDigits(text); }

}  // namespace

std::string SettingRegister::Argument(const DeviceSettings& settings) const {
    switch (form) {
        case ArgumentForm::None: return {};
        case ArgumentForm::Number: return std::to_string(number(settings));
        case ArgumentForm::DigitText: return text(settings).empty() ? "#" : text(settings);
        case ArgumentForm::AddressPair: return BuildAddressArgument(text(settings), subaddress(settings));
    }
    return {};
}

bool ArgumentFits(ArgumentForm form, const std::string& argument) {
    switch (form) {
        case ArgumentForm::None: return argument.empty();
        case ArgumentForm::Number: return Digits(argument);
        case ArgumentForm::DigitText: return argument == "#" || Digits(argument);
        case ArgumentForm::AddressPair: {
            if (argument == "#") return true;
            const auto slash = argument.find('/');
            if (slash == std::string::npos) return Digits(argument);
            const std::string address = argument.substr(0, slash);
            // Only the address may be empty: "/12" fits, "12/" does not, and "1/2/3" fails because
            // "2/3" is left as subaddress.
            return (address.empty() || Digits(address)) && Digits(argument.substr(slash + 1));
        }
    }
    return false;
}

}  // namespace torva
