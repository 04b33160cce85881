#pragma once

#include <QCheckBox>

#include <cstdint>

#include "screens/ControlViews.h"

namespace torva {

// An incoming flag, which the adapter keeps inverted: 0 (calls accepted) is
// checked, 1 unchecked. Any other value shows the box half-checked, and
// Register sends it back unchanged unless the user clicks the box.
class InvertedFlagCheckBox final : public QCheckBox, public CheckBoxView {
    Q_OBJECT
public:
    InvertedFlagCheckBox(const QString& name, const QString& caption, QWidget* parent);

    void ShowFlag(std::int16_t value);
    CheckState State() const override;

protected:
    void nextCheckState() override;
};

}  // namespace torva
