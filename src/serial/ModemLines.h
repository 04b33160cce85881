#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace torva {

// The lines the adapter drives towards the computer, as the port read them
// at one moment.
struct ModemLines {
    bool cts = false;  // Clear To Send: with RTS/CTS flow control nothing is sent while it is off
    bool dsr = false;  // Data Set Ready: the adapter is switched on and attached
    bool dcd = false;  // Data Carrier Detect

    bool operator==(const ModemLines&) const = default;
};

// The words for CTS off, alone ("waiting: CTS is off") and as the start of
// CtsOffReason.
inline constexpr std::string_view kCtsIsOff = "CTS is off";

// What CTS off most likely means for a user whose write did not go out:
// "CTS is off: the adapter is not ready to receive (is it switched on, and
// does the cable carry RTS/CTS?)".
std::string CtsOffReason();

// The lines for a message: with CTS off, CtsOffReason and then the other
// two ("...; DSR is off, DCD is off"); else "CTS is on, DSR is on, DCD is
// off". Empty when they could not be read (a pseudo-terminal has none): a
// message leaves them out rather than guess.
std::string DescribeModemLines(const std::optional<ModemLines>& lines);

// Why a write was held back past its time-out: the lines as read, or,
// where they could not be read, what that most likely means under RTS/CTS
// flow control, said as a likelihood.
std::string HeldBackReason(const std::optional<ModemLines>& lines);

}  // namespace torva
