// The calculator's one window, Form1, on the Windows API: input fields, result and share fields,
// their captions, the menu of the four calculations and the exit button, built from the form's
// tables (form/form_table.h) with the system's own controls.
#pragma once

#include <windows.h>

#include <array>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/calculator.h"
#include "form/form_table.h"
#include "form/mode_layouts.h"
#include "win/application.h"

namespace decybel {

// The modifier keys held with a key press, of which key events report three.
using TShiftState = unsigned;
inline constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4;

class TForm1 : private ModeView {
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

    // Writes what a calculation has the window show into the result field and, after a sum,
    // the share fields; nothing when the calculation showed nothing.
    void ShowResults(const std::optional<ShownTexts>& texts);

    // The handlers of the window's events; `Sender` is ignored by all of them.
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
    void SelectNextControl(bool backward);
    // Takes the first character of the user's regional decimal separator into number entry.
    void UpdateDecimalSeparator();
    // A length of the design at 96 dots per inch on this display (the scale is fixed at creation).
    int Scaled(int designPixels) const;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Runs one handler as the dispatch of one message: a failure ends that handler only and is
    // shown at once, before the code that raised the message goes on.
    template <class Handler>
    void Dispatch(Handler&& handler);
    void PresentError(const std::exception& failure);
    void Command(UINT id, UINT notification, HWND control);
    void Activated(bool minimized);
    void InputChange(InputField field, Control edit);
    void ApplyMode(std::int32_t mode);
    // The size of a label fitted to its caption (or to `text`), measured in `dc`.
    SIZE FittedSize(Control label, HDC dc) const;
    SIZE FittedSize(Control label, std::wstring text, HDC dc) const;
    void FitLabel(Control label);

    void PlaceOnScreen();
    void CreateFonts(HDC screen);
    void CreateMenus();
    void CreateControls();

    // ModeView: what a mode command changes of the window.
    void SetCaption(Control label, std::string_view text) override;
    void SetShown(Control control, bool shown) override;
    void SetChecked(MenuItem item, bool checked) override;
    void SetFieldText(Control field, std::string_view text) override;

    TApplication& application_;
    HWND window_ = nullptr;
    HMENU menuBar_ = nullptr;
    HMENU dropDown_ = nullptr;
    std::array<HWND, kControlCount> controls_{};
    std::array<HFONT, 6> fonts_{};  // by FontKey, at this display's density
    HBRUSH background_ = nullptr;
    int textHeight_ = 13;        // "0" of the window font on this display
    int designTextHeight_ = 13;  // the same at 96 dots per inch
    ErrorPresenter errorPresenter_;
    bool changesBound_ = false;  // no change handling while the form's texts are loaded
    bool activated_ = false;
    HWND focusBeforeDeactivation_ = nullptr;
};

}  // namespace decybel
