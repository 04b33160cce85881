#pragma once

class QWidget;

namespace torva {

// Tab into a group of option buttons lands on its selected button, as on
// the desktop the layouts come from: in each group (the buttons of one
// frame) only the selected button, or with none selected the first
// enabled one, is a tab stop; the others take the focus by click or arrow
// key. Kept up to date as the selection changes; call again after
// enabling or disabling buttons.
void KeepOptionGroupTabStops(QWidget* window);

}  // namespace torva
