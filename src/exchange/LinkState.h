#pragma once

namespace torva {

// What the program knows about its link to the adapter; one for the program.
struct LinkState {
    enum Mode { NoAdapter = 0, Normal = 1, UpdateIncomplete = 2 };

    int PortNumber = 0;         // COM1..COM9; 0 after Cancel in the port selection
    bool EchoOn = false;        // the adapter repeats each command line
    bool VerboseCodes = false;  // result codes as words (true) or digits (false)
    int DeviceMode = NoAdapter;
    bool DeviceBusy = false;  // a screen is exchanging data with the adapter
    int UpdateResult = 0;     // outcome of the firmware download
    int WaitStart = 0;        // start of the whole-second wait timer
};

}  // namespace torva
