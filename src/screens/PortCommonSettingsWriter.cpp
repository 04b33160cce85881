#include "screens/PortCommonSettingsWriter.h"

#include <string>

#include "screens/OptionGroupRule.h"

namespace torva {

namespace {

using CheckBoxOfPort = const CheckBoxView& (PortCommonControls::*)(int) const;

struct IncomingFlagStep {
    const char* command;
    CheckBoxOfPort box;
    int portIndex;
    std::int16_t DeviceSettings::*dataField;     // the data port's own field...
    PerTelPort<std::int16_t> DeviceSettings::*telField;  // ...or the TEL ports' array
};

std::int16_t& FieldOf(const IncomingFlagStep& step, DeviceSettings& settings) {
    return step.portIndex == 0 ? settings.*step.dataField : (settings.*step.telField)[step.portIndex];
}

}  // namespace

bool WritePortCommonSettings(const PortCommonControls& controls, DeviceSettings& settings,
                             CommandExchange& exchange) {
    // The three caller-number choices are taken together before anything is
    // sent, so a failure on the first command already leaves all three in the
    // record.
    for (const int port : {1, 2, 0}) CopySelectedIndex(controls.CallerIdNotify(port), settings.CallerIdNotify[port]);
    for (const int port : {0, 1, 2}) {
        // No "=": the value follows the port digit directly.
        if (!exchange.SendCommand("ATC" + std::to_string(port) + std::to_string(settings.CallerIdNotify[port])))
            return false;
    }

    const IncomingFlagStep steps[] = {
        {"AT$A6=", &PortCommonControls::NoSubaddrIncoming, 1, nullptr, &DeviceSettings::TelNoSubaddrIncoming},
        {"AT$B6=", &PortCommonControls::NoSubaddrIncoming, 2, nullptr, &DeviceSettings::TelNoSubaddrIncoming},
        {"AT$N6=", &PortCommonControls::NoSubaddrIncoming, 0, &DeviceSettings::DataNoSubaddrIncoming, nullptr},
        {"AT$A5=", &PortCommonControls::GlobalIncoming, 1, nullptr, &DeviceSettings::TelGlobalIncoming},
        {"AT$B5=", &PortCommonControls::GlobalIncoming, 2, nullptr, &DeviceSettings::TelGlobalIncoming},
        {"AT$N5=", &PortCommonControls::GlobalIncoming, 0, &DeviceSettings::DataGlobalIncoming, nullptr},
    };
    for (const IncomingFlagStep& step : steps) {
        std::int16_t& field = FieldOf(step, settings);
        CopyInvertedCheck((controls.*step.box)(step.portIndex), field);
        if (!exchange.SendCommand(step.command + std::to_string(field))) return false;
    }
    return true;
}

}  // namespace torva
