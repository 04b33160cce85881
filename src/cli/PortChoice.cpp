#include "cli/PortChoice.h"

#include "cli/CliFailure.h"
#include "exchange/LinkState.h"
#include "serial/ComName.h"
#include "serial/PortNames.h"
#include "shell/PortFile.h"

namespace torva::cli {

PortChoice ResolvePort(const std::string& option, const std::filesystem::path& portFileFolder,
                       const SerialPortLister& list) {
    if (option.empty()) {
        LinkState link;
        ReadPortFile(link, portFileFolder);
        return {ComName(link.PortNumber), DevicePathForLastDigit(link.PortNumber, list)};
    }
    // What the user types is a port name in any letter case; COM and digits
    // that no port has are a mistake, not a file of that name.
    const ComNameReading reading = ReadComName(option, LetterCase::Ignored);
    switch (reading.form) {
        case ComNameForm::Port: return {ComName(reading.number), DevicePathForComNumber(reading.number, list)};
        case ComNameForm::NoPortNumber:
            throw CliFailure(
                kBadUsage, "--port " + option + ": the ports are " + ComName(1) + " to " + ComName(kHighestComNumber));
        case ComNameForm::NotCom: break;
    }
    return {option, option};
}

}  // namespace torva::cli
