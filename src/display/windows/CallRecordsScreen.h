#pragma once

#include "display/windows/DisplayWindow.h"

class QPlainTextEdit;
class QPushButton;

namespace torva {

// Kousin: the adapter's communication records as plain text; "クリア"
// erases them in the adapter.
class CallRecordsScreen final : public DisplayWindow {
    Q_OBJECT
public:
    CallRecordsScreen(AppContext& context, QWidget* parentWindow);

    void Load() override;

private:
    void Clear();
    void ShowRecords();
    void SetControlsEnabled(bool enabled);

    QPlainTextEdit* records_;
    QPushButton* clear_;
    QPushButton* back_;
};

}  // namespace torva
