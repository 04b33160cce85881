#pragma once

#include <QCheckBox>

namespace torva {

// A check box standing for a stored flag. Half-checked only shows a stored
// value that neither state stands for; a click turns it into a real
// choice, and from then on the box has two states.
class FlagCheckBox final : public QCheckBox {
    Q_OBJECT
public:
    FlagCheckBox(const QString& name, const QString& caption, QWidget* parent);

protected:
    void nextCheckState() override;
};

}  // namespace torva
