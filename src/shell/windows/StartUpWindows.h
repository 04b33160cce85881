#pragma once

#include <QDialog>
#include <QWidget>

#include <array>

#include "exchange/LinkState.h"

class QLabel;
class QRadioButton;
class QPushButton;

namespace torva {

// KIDOU: the splash shown while the start-up looks for the adapter. It has
// no control box, so the user cannot close it.
class SplashWindow final : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);
};

// ComSel: the port selection after a failed attempt, shown modal. OK leaves
// the chosen port in PortNumber, Cancel leaves 0, the close box leaves the
// failed port so that it is tried again.
class PortSelectionWindow final : public QDialog {
    Q_OBJECT
public:
    explicit PortSelectionWindow(LinkState& link, QWidget* parent = nullptr);

    QRadioButton* Option(int index) const { return options_[index]; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    LinkState& link_;
    std::array<QRadioButton*, 9> options_{};
};

}  // namespace torva
