#pragma once

class QWidget;
class QTextBrowser;

namespace torva {

// Opens the one help viewer on the topic of a context number (1-10, 13)
// and returns at once; a second call turns the same viewer to the topic.
void ShowHelp(QWidget* window, int context);
// Closes the viewer, if it is open (at exit).
void CloseHelp();
// The viewer, if it is open (for tests).
QTextBrowser* OpenHelpViewer();

}  // namespace torva
