// The window's behaviour, written once for every window: the design's handlers of Form1, the
// dispatch that shows a failing handler's message in the error box, the keyboard rules (Enter,
// Shift+Enter, Tab, Enter on the button), the first activation, the four mode commands and the
// results they show, the decimal separator of number entry and the screen-reader names of the
// fields. It reaches its window through FormView only; the window forwards its events here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/calculator.h"
#include "form/form_table.h"
#include "form/form_view.h"
#include "form/mode_layouts.h"

namespace decybel {

// The modifier keys held with a key press, of which key events report three.
using TShiftState = unsigned;
inline constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4;

// The virtual-key codes that the keyboard rules tell apart.
inline constexpr std::uint16_t vkTab = 9;
inline constexpr std::uint16_t vkReturn = 13;  // Enter, on the main keyboard or the keypad

class FormController {
public:
    // `title` (UTF-8) is the application title, the caption of every error box. Nothing is asked
    // of the view until Created().
    FormController(FormView& view, std::string title);
    FormController(const FormController&) = delete;
    FormController& operator=(const FormController&) = delete;

    // The window's controls stand with the form's texts: number entry takes the regional
    // separator, the fields get their names, and from now on the input fields' changes run
    // their handlers (loading the form's texts raises none).
    void Created();
    // The window became the program's active window. The first time, the first control of the
    // forward focus search gets the focus (when none has it) and FormActivate runs; later
    // activations (back from an error box or another program) change nothing here.
    void Activated();
    // The system announced a change of the regional settings: the separator is read again.
    void RegionalSettingsChanged();
    // A key press that reaches the window before the focused control sees it: Tab and
    // Shift+Tab (neither with Ctrl or Alt) move the focus, Enter on the focused button presses it
    // (with no modifier; with one it does nothing), and every other key goes through FormKeyDown.
    // True when the key was taken and goes no further, as every key is while a box is shown.
    bool KeyDown(std::uint16_t key, TShiftState shift);
    // The focus search of Tab (forward) and Shift+Tab (backward), and of WM_NEXTDLGCTL.
    void SelectNextControl(bool backward);

    // The window's events, keyed as every window reports them; each runs the design's handler
    // that the form binds to it, and nothing where the form binds none. Every window forwards
    // its events through these three, so that which event runs which handler is written here
    // alone.
    // A field's text changed, by the user or the program: Edit1 .. Edit4 run EditNChange.
    void Changed(Control control);
    // A control was clicked or pressed: Button_koniec runs Button_koniecClick.
    void Clicked(Control control);
    // A menu item was chosen: the four modes and Koniec1 run their handlers; the drop-down's
    // title Funkcja1 and the separator line N1 run none.
    void Chosen(MenuItem item);

    // The design's handlers. Each runs as the dispatch of one event: a failure ends it and is
    // shown in the error box (before it returns, where the window's box waits for the user).
    // While an error box is shown none runs.
    void FormActivate();
    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void Edit4Change();
    void FormKeyDown(std::uint16_t Key, TShiftState Shift);
    void Button_koniecClick();
    void SUMAClick();
    void SREDNIAClick();
    void EMISJAClick();
    void PROPAGACJAClick();
    void Koniec1Click();

    // A text is about to go into a field in place of its selection: a paste, a drop, a typed
    // key, an input method's commit or an assistive tool's change. `length` is the field's
    // length, `selected` that of its selection, `inserted` that of the text, all in UTF-16 units.
    // True when the field takes the text, whole. False while an error box is shown (the field
    // would show a number that no handler took in), and for a text that would make the field
    // longer than kLongestFieldText (form/field_input.h): that one is refused in the error box,
    // since a text cut to what fits would be another number. A refused text leaves the field as
    // it was.
    bool FieldTakes(std::size_t length, std::size_t selected, std::size_t inserted);
    // A field could not take a text whole and was left as it was; `wouldHold` is the length it
    // would have had. Shown in the error box as a failure is (FieldTakes tells it itself).
    void TextRefused(std::size_t wouldHold);

    // The user closed the error box of a window whose ShowErrorBox answered StillOpen
    // (form/form_view.h). ErrorShown() is false again, and the rest of the event that waited for
    // the box goes on: a PROPAGACJA whose coefficient default failed (the box shown, as the
    // design shows it, over the layout of the steps up to the "20") lays out the rest of the mode
    // and recalculates, and when that fails again the second box is shown now, over the whole
    // layout. A call while no such box is shown does nothing.
    void ErrorBoxClosed();

    const std::string& Title() const { return title_; }
    // True once the first activation has run: a later activation is a return to the window.
    bool FirstActivationDone() const { return activated_; }
    // True while the error box is shown: no handler runs and no field takes a text meanwhile.
    bool ErrorShown() const { return errorShown_; }

private:
    template <class Handler>
    void Dispatch(Handler&& handler);
    void InputChange(Control field);
    void ShowResults(const std::optional<ShownTexts>& texts);
    void ApplyMode(std::int32_t mode);
    void FinishMode(const ModeLayout& layout);
    void NameFields();

    FormView& view_;
    std::string title_;
    bool created_ = false;
    bool activated_ = false;
    bool errorShown_ = false;
    // The rest of an event that waits for the user to close a box that is still open: the mode
    // whose layout is to be finished, the one command that goes on after a box. Kept as data and
    // run by a direct call rather than as a stored function: WebKit's WebAssembly (2.50) lets an
    // exception thrown through a stored function's call escape every handler.
    const ModeLayout* afterBox_ = nullptr;
    std::array<std::string, 9> names_;  // the fields' names as last given, Edit1 .. Edit9
};

}  // namespace decybel
