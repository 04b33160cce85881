#pragma once

#include <QList>
#include <QString>

#include "screens/Binding.h"
#include "screens/windows/WidgetControls.h"
#include "shell/windows/ChildScreen.h"

class QPushButton;

namespace torva {

// What tells one settings screen's frame from another's.
struct SettingsScreenFrame {
    enum class EnterKey { PressesCancel, PressesNothing };

    WindowId window;  // a settings screen: it has a binding table
    QString caption;
    const char* helpItemName;  // "HELP_COMMDAT", ...
    int helpContext;
    const char* registerButtonName;  // the screens number their buttons differently
    const char* cancelButtonName;
    EnterKey enterKey;
};

// The frame every settings screen shares: fixed size, the line under the
// menu bar, the direct help item, Register and Cancel at the right edge, the
// keyboard, and Register's flow. What a screen shows and sends comes from
// its window's binding table: the generic Load, check and writer walk it
// over the screen's controls, found by name. Closing is refused while DeviceBusy is
// set (ChildScreen).
class SettingsScreen : public ChildScreen {
    Q_OBJECT
public:
    SettingsScreen(AppContext& context, QWidget* parentWindow, const SettingsScreenFrame& frame);

    QPushButton* RegisterButton() const { return register_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    // Called by each screen once its controls stand, built in layout order
    // (which is the tab order): adds Register and Cancel, fills the
    // controls from the settings and puts the focus on the first control.
    void FinishBuilding();

    const ScreenTable& Table() const { return table_; }

    // A further button in the right-hand column (the speed dial screens'
    // "全クリア"), locked with Register and Cancel while Register runs.
    // Added after the screen's controls, before FinishBuilding.
    QPushButton* AddSideButton(const char* name, const QString& caption, int topTwips);

private:
    void Register();
    void SetLockedButtonsEnabled(bool enabled);

    SettingsScreenFrame frame_;
    QPushButton* register_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QList<QPushButton*> lockedWhileBusy_;
    ScreenTable table_;
    WidgetControls controls_;
};

}  // namespace torva
