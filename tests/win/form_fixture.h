// A fresh Windows window over a fresh calculator state, with its error boxes recorded instead of
// shown: for each test of this folder (FormTest) and for the behaviour suite's driver. Input
// arrives as the messages that a user's typing, keys and menu choices put into the queue, and
// goes through the program's own loop step.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/calculator.h"
#include "tests/support/calculator_state.h"
#include "win/Unit1.h"
#include "win/message_loop.h"

namespace decybel {

struct PresentedError {
    std::wstring title;
    std::wstring text;
};

inline std::wstring WindowText(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

class WindowSession {
public:
    WindowSession() = default;
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;
    ~WindowSession() { End(); }

    // A new window over the calculator state as it stands.
    void Open() {
        errors.clear();
        onError = nullptr;
        quitCode.reset();
        form.reset();
        application.reset();
        HoldModifiers(0);
        application = std::make_unique<TApplication>();
        form = std::make_unique<TForm1>(*application);
        form->SetErrorPresenter([this](const std::wstring& title, const std::wstring& text) {
            errors.push_back({title, text});
            if (onError) onError();
        });
    }

    void End() {
        HoldModifiers(0);
        form.reset();
        application.reset();
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // Every message waiting now, through the program's loop step; a quit request is kept.
    void Pump() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quitCode = static_cast<int>(message.wParam);
                continue;
            }
            ProcessMessage(*form, message);
        }
    }

    // Shows the window and lets its first activation run.
    void Show() {
        form->Show(SW_SHOWNORMAL);
        SetForegroundWindow(form->Handle());
        Pump();
        ASSERT_EQ(GetActiveWindow(), form->Handle());
    }

    HWND Control(decybel::Control control) const { return form->ControlHandle(control); }
    HWND Edit(int n) const {
        return Control(static_cast<decybel::Control>(static_cast<int>(Control::Edit1) + n - 1));
    }
    HWND Label(int n) const {
        return Control(static_cast<decybel::Control>(static_cast<int>(Control::Label1) + n - 1));
    }
    HWND Button() const { return Control(Control::Button_koniec); }

    static std::wstring Text(HWND control) { return WindowText(control); }
    static std::pair<DWORD, DWORD> Selection(HWND edit) {
        DWORD start = 0, end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    static std::wstring SelectedText(HWND edit) {
        const auto [start, end] = Selection(edit);
        return Text(edit).substr(start, end - start);
    }
    bool Checked(MenuItem item) const {
        return (GetMenuState(form->DropDown(), TForm1::CommandOf(item), MF_BYCOMMAND) &
                MF_CHECKED) != 0;
    }

    // The modifier keys as the thread's keyboard state reports them.
    static void HoldModifiers(TShiftState shift) {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        const auto set = [&](int key, bool down) { keys[key] = down ? 0x80 : 0; };
        set(VK_SHIFT, shift & ssShift);
        set(VK_LSHIFT, shift & ssShift);
        set(VK_CONTROL, shift & ssCtrl);
        set(VK_LCONTROL, shift & ssCtrl);
        set(VK_MENU, shift & ssAlt);
        set(VK_LMENU, shift & ssAlt);
        SetKeyboardState(keys);
    }

    // One key pressed and released with the focused control as its target, as the keyboard
    // driver queues it; `extended` marks the keypad's Enter.
    void Key(WORD key, TShiftState shift = 0, bool extended = false) {
        HoldModifiers(shift);
        HWND target = GetFocus();
        const bool alt = (shift & ssAlt) != 0;
        LPARAM bits = 1 | static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
        if (extended) bits |= 1 << 24;
        if (alt) bits |= 1 << 29;
        PostMessageW(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, bits);
        Pump();
        PostMessageW(GetFocus(), alt ? WM_SYSKEYUP : WM_KEYUP, key,
                     bits | (LPARAM(1) << 30) | (LPARAM(1) << 31));
        Pump();
        HoldModifiers(0);
    }

    // Characters typed into the focused control.
    void Chars(const std::wstring& text) {
        for (wchar_t c : text) PostMessageW(GetFocus(), WM_CHAR, c, 1);
        Pump();
    }

    // Replaces the whole text of a field as the user would by selecting it and typing.
    void Type(HWND edit, const std::wstring& text) {
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 0, -1);
        Chars(text);
    }

    // A text set by the program, as a change of the field's text by any means.
    static void SetText(HWND edit, const std::wstring& text) { SetWindowTextW(edit, text.c_str()); }

    // A menu choice, as the menu sends it.
    void Choose(MenuItem item) {
        PostMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(TForm1::CommandOf(item), 0), 0);
        Pump();
    }

    std::unique_ptr<TApplication> application;
    std::unique_ptr<TForm1> form;
    std::vector<PresentedError> errors;
    std::function<void()> onError;  // runs while an error is "shown"
    std::optional<int> quitCode;    // the exit code of a quit request taken by Pump
};

class FormTest : public ::testing::Test, public WindowSession {
protected:
    void SetUp() override {
        testing_support::ResetCalculatorState();
        Open();
    }
    void TearDown() override { End(); }
};

// A readable form of a UTF-16 text for test messages.
inline std::string Readable(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

}  // namespace decybel
