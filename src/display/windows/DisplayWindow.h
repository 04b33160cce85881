#pragma once

#include <QString>

#include "shell/windows/ChildScreen.h"
#include "shell/windows/PlacedLabel.h"

class QLabel;
class QPushButton;

namespace torva {

// What tells one window of the data display from another.
struct DisplayWindowFrame {
    WindowId window;
    QString caption;
    const char* helpItemName;  // "HELP_KAKIN", ...
    int helpContext;
    bool refuseCloseWhileBusy;
};

// The frame the data display's windows share: the main window's size, the
// line under the menu bar, the direct help item, and the buttons of the
// right-hand column. A display screen's Load runs before it is first shown.
class DisplayWindow : public ChildScreen {
    Q_OBJECT
public:
    static constexpr int kClearButtonTopTwips = 4080;
    static constexpr int kBackButtonTopTwips = 4680;

    DisplayWindow(AppContext& context, QWidget* parentWindow, const DisplayWindowFrame& frame);

    // Fills the window from the adapter or the settings; the opener calls it
    // once, before OpenOverParent.
    virtual void Load() {}

protected:
    // "戻る": a close request.
    QPushButton* AddBackButton(const char* name);
};

// Adapter texts are shown byte for byte, one character each.
QString AdapterText(const std::string& text);

// A read-only box's background in the colour of button faces.
void PaintLikeButtonFace(QWidget* box);

}  // namespace torva
