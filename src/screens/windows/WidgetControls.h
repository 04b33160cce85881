#pragma once

#include <QString>

#include "screens/ScreenControls.h"

class QButtonGroup;
class QWidget;

namespace torva {

// A screen's controls found by object name among the children of its
// window; an option group is the QButtonGroup named after its array.
class WidgetControls final : public ScreenControls {
public:
    explicit WidgetControls(QWidget* root) : root_(root) {}

    std::optional<int> SelectedIndex(const std::string& group) const override;
    void Select(const std::string& group, std::optional<int> index) override;
    CheckState Check(const std::string& box) const override;
    void SetCheck(const std::string& box, CheckState state) override;
    std::string Text(const std::string& control) const override;
    void SetText(const std::string& control, const std::string& text) override;
    void Clear(const std::string& control) override;
    void Disable(const std::string& control) override;

    // The widget of that name, or nullptr.
    QWidget* Find(const std::string& name) const;

private:
    template <typename T>
    T* Named(const std::string& name) const;
    QButtonGroup* Group(const std::string& group) const;

    QWidget* root_;
};

// "Option9(2)": the name of an element of a control array.
QString ControlArrayName(const QString& arrayName, int index);

}  // namespace torva
