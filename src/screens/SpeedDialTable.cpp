/*
 * Builds the address rows of a TEL port's speed dial entries, pairing Text1 and Text2 by index.
 */
#include "screens/BindingRows.h"
#include "screens/ScreenTables.h"

namespace torva {

ScreenTable SpeedDialTable(int telPort) {
    ScreenTable table;
    // Entries are sent in this order, from 0 upward.
    for (int entry = 0; entry < kSpeedDialEntries; ++entry)
        table.rows.push_back(SubaddressNeedsAddress(AddressRow(Indexed("Text1", entry), Indexed("Text2", entry),
                                                               RegisterOf(Field::SpeedDial, telPort, entry))));
    return table;
}

}  // namespace torva
