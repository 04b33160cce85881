#pragma once

#include <memory>

#include "exchange/CommandExchange.h"
#include "exchange/LinkState.h"
#include "serial/Clock.h"
#include "serial/SerialLink.h"
#include "serial/SerialPort.h"

namespace torva {

// One link to an adapter, put together in one place: a serial port and a
// clock, the link with its timing rules on top of them, the program-wide
// link state and the command exchange. The utility, torvactl, the benchmark
// and the test fixtures all assemble their sessions here, and each caller
// takes only the pieces it needs.
class Session {
public:
    // This machine's serial port and the local clock.
    Session();
    // Any port and clock, owned by the session (a decorated port, say).
    Session(std::unique_ptr<SerialPort> port, std::unique_ptr<Clock> clock);
    // A port and clock that the caller keeps and may look at while the
    // session runs (the tests' in-process port and virtual clock).
    Session(SerialPort& port, Clock& clock);

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    SerialPort& Port() { return port_; }
    Clock& GetClock() { return clock_; }
    SerialLink& Serial() { return serial_; }
    LinkState& State() { return state_; }
    CommandExchange& Exchange() { return exchange_; }

private:
    std::unique_ptr<SerialPort> ownedPort_;
    std::unique_ptr<Clock> ownedClock_;
    SerialPort& port_;
    Clock& clock_;
    SerialLink serial_;
    LinkState state_;
    CommandExchange exchange_;
};

}  // namespace torva
