// The Qt window's side of a mode command: the controls of Form1 found by their names in the form.
#pragma once

#include <array>
#include <string_view>

#include "form/mode_layouts.h"
#include "ui/accessible_names.h"

class QWidget;

namespace decybel {

class QtModeView : public ModeView {
public:
    // `form` holds the controls and menu items by name; `focusHolder` keeps the focus that a
    // hidden field gives up, and is no control: no field is focused until the user picks one.
    // `fields` are renamed for screen readers after their captions whenever those change.
    QtModeView(QWidget* form, QWidget* focusHolder, const std::array<CaptionedField, 9>& fields)
        : form_(form), focusHolder_(focusHolder), fields_(fields) {}

    void SetCaption(Control label, std::string_view text) override;
    void SetShown(Control control, bool shown) override;
    void SetChecked(MenuItem item, bool checked) override;
    void SetFieldText(Control field, std::string_view text) override;
    void CaptionsChanged() override;

private:
    QWidget* Find(Control control) const;

    QWidget* form_;
    QWidget* focusHolder_;
    std::array<CaptionedField, 9> fields_;
};

}  // namespace decybel
