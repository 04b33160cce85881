#pragma once

#include <QList>
#include <QString>

#include "shell/windows/ChildScreen.h"

class QKeyEvent;
class QPushButton;

namespace torva {

// What tells one settings screen's frame from another's.
struct SettingsScreenFrame {
    enum class EnterKey { PressesCancel, PressesNothing };

    const char* windowName;          // "CommDat", "Ana_A", ...
    QString caption;
    const char* helpItemName;        // "HELP_COMMDAT", ...
    int helpContext;
    const char* registerButtonName;  // the screens number their buttons differently
    const char* cancelButtonName;
    EnterKey enterKey;
};

// The frame every settings screen shares: fixed size, the line under the
// menu bar, the direct help item, Register and Cancel at the right edge, the
// Enter key, and Register's flow around the screen's own writer. Closing is
// refused while DeviceBusy is set (ChildScreen).
class SettingsScreen : public ChildScreen {
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 8445;
    static constexpr int kHeightTwips = 5280;

    SettingsScreen(AppContext& context, QWidget* parentWindow, const SettingsScreenFrame& frame);

    QPushButton* RegisterButton() const { return register_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    // The screen's own check before anything is sent: the field that gets
    // the focus after "入力ｴﾗｰ", or nullptr when the input passes.
    virtual QWidget* FindInputError() { return nullptr; }
    // Sends the screen's commands; false at the first one not acknowledged.
    virtual bool WriteSettings() = 0;

    // A further button in the right-hand column (the speed dial screens'
    // "全クリア"), locked with Register and Cancel while Register runs.
    QPushButton* AddSideButton(const char* name, const QString& caption, int topTwips);

    void keyPressEvent(QKeyEvent* event) override;

private:
    void Register();
    void SetLockedButtonsEnabled(bool enabled);

    QPushButton* register_;
    QPushButton* cancel_;
    QPushButton* enterButton_;
    QList<QPushButton*> lockedWhileBusy_;
};

}  // namespace torva
