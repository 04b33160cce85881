#pragma once

#include <QDialog>
#include <QWidget>

#include <array>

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

// ComSel: the port selection after a failed attempt, shown modal with the
// failed port preselected. OK chooses the selected port, Cancel chooses 0,
// and the close box the failed port, so that it is tried again.
class PortSelectionWindow final : public QDialog {
    Q_OBJECT
public:
    explicit PortSelectionWindow(int failedPort, QWidget* parent = nullptr);

    // Shows the window modal; the port the user chose, or 0 for Cancel.
    int Choose();
    int ChosenPort() const { return chosenPort_; }

    QRadioButton* Option(int index) const { return options_[index]; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int chosenPort_;
    std::array<QRadioButton*, 9> options_{};
};

}  // namespace torva
