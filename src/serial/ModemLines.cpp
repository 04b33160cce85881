/*
 * Turns a reading of the modem lines into words for messages, with the CTS state first.
 */
#include "serial/ModemLines.h"

namespace torva {

namespace {

std::string LineIs(const char* name, bool on) { return std::string(name) + (on ? " is on" : " is off"); }

}  // namespace

std::string CtsOffReason() {
    return std::string(kCtsIsOff) +
           ": the adapter is not ready to receive (is it switched on, and does the cable carry RTS/CTS?)";
}

std::string DescribeModemLines(const std::optional<ModemLines>& lines) {
    if (!lines) return {};
    const std::string others = LineIs("DSR", lines->dsr) + ", " + LineIs("DCD", lines->dcd);
    // CTS off brings its explanation along, so the other two lines follow after a semicolon
    // instead of a comma.
    if (!lines->cts) return CtsOffReason() + "; " + others;
    return LineIs("CTS", true) + ", " + others;
}

std::string HeldBackReason(const std::optional<ModemLines>& lines) {
    // A reading is reported as it stands, even with CTS on.
    if (lines) return DescribeModemLines(lines);
    return "with RTS/CTS flow control that most likely means " + CtsOffReason();
}

}  // namespace torva
