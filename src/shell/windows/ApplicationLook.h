#pragma once

class QApplication;
class QStyle;

namespace torva {

// What every window of the program shares, set once at start before any
// window exists, so windows added later get it without doing anything: the
// font substitutes and the application font, the program's icon, and a
// style whose standard buttons carry no icons.
void InstallApplicationLook(QApplication& application);

// The program's style on top of a given one (ownership passes to it).
QStyle* NoButtonIconsStyle(QStyle* base);

}  // namespace torva
