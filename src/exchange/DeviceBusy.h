#pragma once

#include "exchange/LinkState.h"

namespace torva {

// DeviceBusy for as long as a screen exchanges data with the adapter: set
// when made, cleared on every way out of the scope. End() clears it sooner,
// where a screen's own step needs it clear (a close request is refused
// while busy).
class DeviceBusyScope {
public:
    explicit DeviceBusyScope(LinkState& link) : link_(link) { link_.DeviceBusy = true; }
    ~DeviceBusyScope() { End(); }
    DeviceBusyScope(const DeviceBusyScope&) = delete;
    DeviceBusyScope& operator=(const DeviceBusyScope&) = delete;

    void End() { link_.DeviceBusy = false; }

private:
    LinkState& link_;
};

}  // namespace torva
