#pragma once

#include "display/windows/DisplayWindow.h"

class QLineEdit;

namespace torva {

// Dsp_Inf: the version and product texts as read at start-up or at the last
// factory reset; it sends nothing.
class ProductInfoScreen final : public DisplayWindow {
    Q_OBJECT
public:
    ProductInfoScreen(AppContext& context, QWidget* parentWindow);

    void Load() override;

private:
    QLineEdit* version_;
    QLineEdit* product_;
};

}  // namespace torva
