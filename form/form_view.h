// What the form's behaviour needs of a window: the one interface through which the form
// controller (form/form_controller.h) reaches the Qt window, the Windows window, the web page
// and the tests' fake window alike. Texts are UTF-8; controls and menu items are named by the
// form's tables (form/form_table.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "form/form_table.h"

namespace decybel {

// What became of the error box when FormView::ShowErrorBox returned.
enum class ErrorBoxState : std::uint8_t {
    Closed,     // the user has closed it
    StillOpen,  // it is shown until the user closes it; the window then says so
};

class FormView {
public:
    // The text of a field or the caption of a label or the button, as the window shows it now.
    virtual std::string Text(Control control) const = 0;
    // A label: replaces its caption; the label fits itself to it, its left and top edges
    // staying. A field: sets its text as the program does, shown from its first character:
    // nothing happens when the field shows exactly `text`; otherwise the field's change event
    // (for Edit1 to Edit4 the controller's EditNChange) runs before this returns.
    virtual void SetText(Control control, std::string_view text) = 0;

    // Shows or hides a control. A hidden field that held the focus gives it up to no control.
    virtual void SetShown(Control control, bool shown) = 0;
    virtual bool Shown(Control control) const = 0;

    // The control of the tab order (Edit1 .. Edit9, Button_koniec) that holds the input focus,
    // or none.
    virtual std::optional<Control> Focused() const = 0;
    // Whether a control of the tab order may take the focus by the keyboard: visible, enabled
    // and a tab stop.
    virtual bool Qualifies(Control control) const = 0;
    // Gives a control of the tab order the input focus, as the keyboard navigation does.
    virtual void Focus(Control control) = 0;
    // Selects the whole text of a field.
    virtual void SelectAll(Control field) = 0;

    // Sets or clears the check mark of a menu item.
    virtual void SetChecked(MenuItem item, bool checked) = 0;

    // What a screen reader says for a field (Edit1 .. Edit9).
    virtual void SetAccessibleName(Control field, std::string_view name) = 0;

    // The user's regional decimal separator as the system gives it, whole and unchecked (it may
    // be empty, longer than one character or outside ASCII).
    virtual std::string RegionalDecimalSeparator() const = 0;

    // Shows the error box: `text` under the caption `title`, with the error icon and one OK
    // button, modal, over the window.
    //
    // A window that can wait for the user inside this call (Qt and Windows: the box runs a
    // message loop of its own) returns once the user has closed the box, with the focus back
    // where it was, and answers Closed.
    //
    // A window that cannot wait (the web page: a script returns before the user can act) shows
    // the box, returns at once and answers StillOpen. When the user has closed the box, and the
    // focus is back where it was, the window calls FormController::ErrorBoxClosed(). Until then
    // the controller's ErrorShown() stays true, no handler runs and no event is taken, so the
    // window need not hold any back itself; the rest of an event that waits for the box runs
    // when ErrorBoxClosed() is called (see there). The controller never asks for a second box
    // while one is shown: two failures of one event are two boxes, one after the other.
    virtual ErrorBoxState ShowErrorBox(std::string_view title, std::string_view text) = 0;

    // Asks the program to end with exit code 0 once the current event has been handled.
    virtual void Quit() = 0;

protected:
    ~FormView() = default;
};

}  // namespace decybel
