/*
 * Wires port, clock, link, state and exchange together; construction follows the header's member
 * order, so a member has to be declared before those that use it.
 */
#include "session/Session.h"

#include "serial/PlatformSerialPort.h"

namespace torva {

Session::Session() : Session(MakePlatformSerialPort(), std::make_unique<SystemClock>()) {}

Session::Session(std::unique_ptr<SerialPort> port, std::unique_ptr<Clock> clock)
    : ownedPort_(std::move(port)),
      ownedClock_(std::move(clock)),
      port_(*ownedPort_),
      clock_(*ownedClock_),
      serial_(port_, clock_),
      exchange_(serial_, state_) {}

// Leaves ownedPort_ and ownedClock_ empty; the caller's objects must outlive the session.
Session::Session(SerialPort& port, Clock& clock)
    : port_(port), clock_(clock), serial_(port_, clock_), exchange_(serial_, state_) {}

}  // namespace torva
