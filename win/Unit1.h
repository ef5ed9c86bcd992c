// The calculator's one window, Form1, on the Windows API: input fields, result and share fields,
// their captions, the menu of the four calculations and the exit button, built from the form's
// tables (form/form_table.h) with the system's own controls. What the window does is the form
// controller's (form/form_controller.h): each event goes to it by its key, and the window is its
// view (form/form_view.h).
//
// One keystroke in an input field, say "5" in Edit2, end to end:
//   1. The message loop (win/message_loop.cpp) takes WM_KEYDOWN from the queue and gives it to
//      PreTranslateMessage first, the key preview: the controller's KeyDown applies Tab,
//      Shift+Tab and Enter on the button and runs FormKeyDown; a key it takes goes no further.
//   2. TranslateMessage posts the key's WM_CHAR, and DispatchMessage sends both to the field's
//      window procedure, ControlProcOf, which hands them to the field's FieldProcedure: a
//      character the field cannot take whole is refused there with the error box (TextRefused);
//      the rest goes to the system's edit control, which changes its text.
//   3. The edit control tells its parent, this window, with WM_COMMAND EN_CHANGE; Command maps
//      the control to its key and calls the controller's Changed(Control::Edit2), which runs
//      Edit2Change in its dispatch, where a failure is shown in the error box.
//   4. The controller hands the text to InputChanged (core/calculator.h), which converts it with
//      ParseNumber under DecimalSeparator, stores InputValue2 and calls Recalculate(CalcMode).
//   5. The controller writes the texts that come back into Edit5 to Edit9 through SetText
//      (SetWindowText); each field paints its new text when the loop next finds it invalid.
// A failure in 4 throws before anything is returned, so no field is written.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "form/form_controller.h"
#include "form/form_table.h"
#include "form/form_view.h"
#include "win/application.h"
#include "win/field_names.h"
#include "win/field_procedure.h"
#include "win/gdi.h"
#include "win/window_class.h"

namespace decybel {

class TForm1 : private FormView {
public:
    // Creates the window with its controls and menu, owned by the application window and the
    // application's main window, not yet shown; every field shows "0".
    explicit TForm1(TApplication& application);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Where a failure that leaves a handler is shown: by default the system's error box. A test
    // puts a recorder here.
    using ErrorPresenter = std::function<void(const std::wstring& title, const std::wstring& text)>;
    void SetErrorPresenter(ErrorPresenter presenter);

    // Shows the window as whoever started the program asked (ShowWindow's command), with the
    // application's taskbar button.
    void Show(int showCommand);

    // The keyboard rules that come before a message is dispatched: Tab and Shift+Tab, Enter on
    // the button, and the key preview (FormKeyDown). True when the message was taken.
    bool PreTranslateMessage(const MSG& message);

    // The design's handlers of the window's events, each the controller's of the same name;
    // `Sender` is ignored by all of them. The window's own events reach the controller by key.
    void FormActivate(HWND Sender);
    void Edit1Change(HWND Sender);
    void Edit2Change(HWND Sender);
    void Edit3Change(HWND Sender);
    void Edit4Change(HWND Sender);
    void FormKeyDown(HWND Sender, WORD& Key, TShiftState Shift);
    void Button_koniecClick(HWND Sender);
    void SUMAClick(HWND Sender);
    void SREDNIAClick(HWND Sender);
    void EMISJAClick(HWND Sender);
    void PROPAGACJAClick(HWND Sender);
    void Koniec1Click(HWND Sender);

    HWND Handle() const { return window_; }
    HWND ControlHandle(Control control) const {
        return controls_[static_cast<std::size_t>(control)];
    }
    HMENU DropDown() const { return dropDown_; }
    // The command that a menu item sends in WM_COMMAND.
    static constexpr UINT CommandOf(MenuItem item) { return 100 + static_cast<UINT>(item); }

    // The control of this window that holds the focus, or null when none does.
    HWND ActiveControl() const;
    // Moves the focus to the next (or previous) visible, enabled tab stop, wrapping round; an edit
    // field entered so has its whole text selected.
    void SelectNextControl(bool backward) { controller_.SelectNextControl(backward); }
    // Takes the first character of the user's regional decimal separator into number entry.
    void UpdateDecimalSeparator();
    // A length of the design at 96 dots per inch on this display (the scale is fixed at creation).
    int Scaled(int designPixels) const;

private:
    friend LRESULT CALLBACK WindowProcOf<TForm1>(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK ControlProcOf<TForm1>(HWND, UINT, WPARAM, LPARAM);
    void Attach(HWND window) { window_ = window; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // A message of an edit field: what the field takes (FieldProcedure), and its names.
    LRESULT ControlMessage(HWND field, UINT message, WPARAM wParam, LPARAM lParam);
    // The control of this window with the handle `control`, if any.
    std::optional<Control> ControlOf(HWND control) const;

    void Command(UINT id, UINT notification, HWND control);
    void Activated(bool minimized);
    // The size of a label fitted to its caption (or to `text`), measured in `dc`.
    SIZE FittedSize(Control label, HDC dc) const;
    SIZE FittedSize(Control label, std::wstring text, HDC dc) const;
    void FitLabel(Control label);

    void PlaceOnScreen();
    void CreateFonts(HDC screen);
    void CreateMenus();
    void CreateControls();

    // FormView: what the controller reads and changes of the window.
    std::string Text(Control control) const override;
    void SetText(Control control, std::string_view text) override;
    void SetShown(Control control, bool shown) override;
    bool Shown(Control control) const override;
    std::optional<Control> Focused() const override;
    bool Qualifies(Control control) const override;
    void Focus(Control control) override;
    void SelectAll(Control field) override;
    void SetChecked(MenuItem item, bool checked) override;
    void SetAccessibleName(Control field, std::string_view name) override;
    std::string RegionalDecimalSeparator() const override;
    ErrorBoxState ShowErrorBox(std::string_view title, std::string_view text) override;
    void Quit() override;

    TApplication& application_;
    FormController controller_;
    FieldNames fieldNames_;
    std::array<FieldProcedure, kControlCount> fields_;  // in front of each edit control's own
    HWND window_ = nullptr;
    HMENU menuBar_ = nullptr;
    HMENU dropDown_ = nullptr;
    std::array<HWND, kControlCount> controls_{};
    std::array<Font, 6> fonts_;  // by FontKey, at this display's density
    Brush background_;
    int textHeight_ = 13;        // "0" of the window font on this display
    int designTextHeight_ = 13;  // the same at 96 dots per inch
    ErrorPresenter errorPresenter_;
    HWND focusBeforeDeactivation_ = nullptr;
};

}  // namespace decybel
