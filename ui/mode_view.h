// The Qt window's side of a mode command: the controls of Form1 found by their names in the form.
#pragma once

#include <string_view>

#include "form/mode_layouts.h"

class QWidget;

namespace decybel {

class QtModeView : public ModeView {
public:
    // `form` holds the controls and menu items by name; `focusHolder` keeps the focus that a
    // hidden field gives up, and is no control: no field is focused until the user picks one.
    QtModeView(QWidget* form, QWidget* focusHolder) : form_(form), focusHolder_(focusHolder) {}

    void SetCaption(Control label, std::string_view text) override;
    void SetShown(Control control, bool shown) override;
    void SetChecked(MenuItem item, bool checked) override;
    void SetFieldText(Control field, std::string_view text) override;

private:
    QWidget* Find(Control control) const;

    QWidget* form_;
    QWidget* focusHolder_;
};

}  // namespace decybel
