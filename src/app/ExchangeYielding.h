#pragma once

#include "serial/SerialLink.h"

namespace torva {

// How the windows live while the program talks to the adapter. Before each
// command every pending event runs, clicks included: that is where the
// program yields. While it waits for an answer the windows repaint and show
// the wait cursor but take no user input, so nothing can start a second
// exchange; the cursor comes back once the program is idle again.
void InstallExchangeYielding(SerialLink& serial);

}  // namespace torva
