// The window behaviour suite against the Windows window, in-process under Wine: typing, keys,
// pastes and menu choices as the messages they put into the queue, through the program's own loop
// step; error boxes recorded instead of shown.
#include <windows.h>

#include <initguid.h>

#include <oleacc.h>

#include <cstring>
#include <memory>

#include "tests/form/form_driver.h"
#include "tests/win/drawn_line.h"
#include "tests/win/form_fixture.h"
#include "win/error_box.h"
#include "win/utf16.h"

namespace decybel::testing_support {
namespace {

// Whether this system's oleacc keeps the names a program gives its windows (Wine's does not: its
// IAccPropServices::SetHwndPropStr answers E_NOTIMPL), tried on a window of no use otherwise.
bool AnnotationsServed() {
    // Tried once, at the first call, and remembered for the process.
    static const bool served = [] {
        IAccPropServices* service = nullptr;
        // COM must already be initialised on this thread: without it the creation fails, and that
        // "no" would be remembered too.
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IAccPropServices, reinterpret_cast<void**>(&service)))) {
            return false;
        }
        HWND probe =
            CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        // Names the client object, the same one that MsaaName asks, so the answer holds for that
        // query.
        const HRESULT named = service->SetHwndPropStr(probe, static_cast<DWORD>(OBJID_CLIENT),
                                                      CHILDID_SELF, PROPID_ACC_NAME, L"probe");
        DestroyWindow(probe);
        service->Release();
        return SUCCEEDED(named);
    }();
    return served;
}

// What a screen reader asks of a field through Microsoft Active Accessibility.
std::optional<std::string> MsaaName(HWND field) {
    // Gives nullopt when the field has no accessible object or the query fails, but an empty
    // string when the query succeeds without a name.
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(field, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&accessible))) ||
        !accessible) {
        return std::nullopt;
    }
    VARIANT self;
    VariantInit(&self);
    // Asks for the name of the object itself, not of one of its child elements.
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT got = accessible->get_accName(self, &name);
    accessible->Release();
    if (FAILED(got)) return std::nullopt;
    // A BSTR carries its own length, and a null one stands for no text. The string belongs to the
    // caller, so it is freed once it has been copied.
    std::string text = name ? Narrow(std::wstring_view(name, SysStringLen(name))) : std::string();
    SysFreeString(name);
    return text;
}

// Drives a real form on the test's own thread: input is posted and then pumped through the
// session, while queries read the window directly. The hook and the error presenter both lead back
// to this object, so it has to stay at one address while it lives.
class WindowsWindow final : public FormDriver {
public:
    WindowsWindow() {
        session_.Open();
        // Replaces the presenter that Open has just installed: boxes go to Record, and the
        // session's own `errors` and `onError` stay unused.
        session_.form->SetErrorPresenter(
            [this](const std::wstring& title, const std::wstring& text) {
                Record(Narrow(title), Narrow(text));
            });
        // This kind of hook runs after the window procedure has returned, so `afterChange` sees
        // the form with the change already handled. It is limited to this thread.
        afterChangeHook_ =
            SetWindowsHookExW(WH_CALLWNDPROCRET, AfterMessage, nullptr, GetCurrentThreadId());
        watching_ = this;
    }
    // The hook goes first: session_ is destroyed after this body, and the messages of the closing
    // window must not reach a driver half gone.
    ~WindowsWindow() override {
        UnhookWindowsHookEx(afterChangeHook_);
        watching_ = nullptr;
    }

    std::string ProgramName() const override { return "windows_behaviour_test"; }

    void Show() override { session_.Show(); }
    void SwitchAwayAndBack() override {
        // The form loses the activation in two ways, first to another window and then by being
        // minimized. Pumping after each step lets the form handle it before the next begins.
        HWND other = CreateWindowExW(0, L"STATIC", L"inny", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                     100, 100, nullptr, nullptr, nullptr, nullptr);
        SetForegroundWindow(other);
        SetActiveWindow(other);
        session_.Pump();
        SetForegroundWindow(Form());
        SetActiveWindow(Form());
        session_.Pump();
        ShowWindow(Form(), SW_MINIMIZE);
        session_.Pump();
        ShowWindow(Form(), SW_RESTORE);
        SetForegroundWindow(Form());
        session_.Pump();
        // Destroyed only after the form has been brought back, so that the other window's end
        // isn't what moves the activation.
        DestroyWindow(other);
        session_.Pump();
    }

    void SetText(Control field, std::string_view text) override {
        WindowSession::SetText(Handle(field), Widen(text));
    }
    void Click(Control control) override {
        SetFocus(Handle(control));
        if (Design(control).kind == ControlKind::Edit) {
            // Puts the caret after the first character and drops any selection that taking the
            // focus made: in "62" it stands between 6 and 2. In an empty field it stays at 0.
            SendMessageW(Handle(control), EM_SETSEL, 1, 1);
        }
    }
    void FocusNoControl() override { SetFocus(Form()); }
    void Press(Key key, TShiftState shift) override {
        switch (key) {
            case Key::Enter: session_.Key(VK_RETURN, shift); break;
            // The keypad's Enter has the same virtual key as the main one; only the extended bit,
            // set by `true`, tells them apart.
            case Key::KeypadEnter: session_.Key(VK_RETURN, shift, true); break;
            case Key::Tab: session_.Key(VK_TAB, shift); break;
            case Key::Backspace: session_.Key(VK_BACK, shift); break;
        }
    }
    void Type(std::string_view characters) override { session_.Chars(Widen(characters)); }
    // The key of the character on the keyboard layout, pressed as the keyboard driver queues it:
    // the program's loop translates it to the character, with Alt to a system character.
    void TypeWith(std::string_view character, TShiftState shift) override {
        for (const wchar_t c : Widen(character)) {
            // The low byte is the virtual key, the high byte the modifiers it needs, with Shift as
            // bit 0. On a US keyboard '%' gives 0x0135: the key of 5 with Shift, which is added to
            // the state asked for. -1 means that no key types the character.
            const SHORT key = VkKeyScanW(c);
            ASSERT_NE(key, -1) << "no key types " << static_cast<int>(c);
            session_.Key(LOBYTE(key), shift | ((HIBYTE(key) & 1) ? ssShift : 0));
        }
    }
    void Paste(std::string_view text) override {
        const std::wstring wide = Widen(text);
        ASSERT_TRUE(OpenClipboard(Form()));
        EmptyClipboard();
        // The clipboard's text needs its terminating zero: "62,5" takes (4 + 1) * 2 = 10 bytes.
        const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
        // The clipboard takes only movable memory, which has to be locked to be written.
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
        std::memcpy(GlobalLock(memory), wide.c_str(), bytes);
        GlobalUnlock(memory);
        // From here on the system owns the memory, so it isn't freed here.
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
        // Pressed as keys instead of sending WM_PASTE to a field, so the paste takes the way of
        // the user's shortcut and lands in whichever control has the focus.
        session_.Key('V', ssCtrl);
    }
    void Choose(MenuItem item) override { session_.Choose(item); }
    void ClickButton() override {
        // The click is handled before this call returns; the pump then takes what it posted, a
        // quit request among others.
        SendMessageW(Handle(Control::Button_koniec), BM_CLICK, 0, 0);
        session_.Pump();
    }
    std::optional<int> ExitCodeAfter(const std::function<void()>& action) override {
        // Cleared before the action, since an action that pumps may store the code itself. The
        // pump after it catches a request still waiting.
        session_.quitCode.reset();
        action();
        session_.Pump();
        return session_.quitCode;
    }

    std::string Caption() const override { return Narrow(WindowText(Form())); }
    std::optional<Bounds> ClientArea() const override {
        RECT client{};
        GetClientRect(Form(), &client);
        return Bounds{0, 0, client.right - client.left, client.bottom - client.top};
    }
    std::string Text(Control control) const override { return Narrow(WindowText(Handle(control))); }
    bool Shown(Control control) const override {
        // Reads the control's own style bit; IsWindowVisible would also say no whenever the form
        // itself is hidden.
        return (GetWindowLongPtrW(Handle(control), GWL_STYLE) & WS_VISIBLE) != 0;
    }
    bool Checked(MenuItem item) const override { return session_.Checked(item); }
    std::optional<Control> Focused() const override {
        const HWND focused = GetFocus();
        for (std::size_t i = 0; i < kTabOrderCount; ++i) {
            // GetFocus gives null when no window of this thread has the focus, and null must not
            // match a control. Focus on the form or on a control past the tab order ends in
            // nullopt.
            if (focused && focused == Handle(static_cast<Control>(i)))
                return static_cast<Control>(i);
        }
        return std::nullopt;
    }
    std::string SelectedText(Control field) const override {
        return Narrow(WindowSession::SelectedText(Handle(field)));
    }
    std::optional<std::string> AccessibleName(Control field) const override {
        // Where names aren't kept, nullopt says that the question can't be answered here, not that
        // the name is missing.
        if (!AnnotationsServed()) return std::nullopt;
        return MsaaName(Handle(field));
    }
    std::string MenuCaption(MenuItem item) const override {
        wchar_t text[128] = {};
        if (item == MenuItem::Funkcja1) {
            // Read by position from the menu bar, unlike the commands in the drop-down, which are
            // found by their identifiers.
            GetMenuStringW(GetMenu(Form()), 0, text, 128, MF_BYPOSITION);
        } else if (item == MenuItem::N1) {
            // A separator has no caption to read, so its kind is checked at position 4, the fifth
            // entry. The other text can't equal an empty caption and makes a comparison fail
            // visibly.
            const UINT state = GetMenuState(session_.form->DropDown(), 4, MF_BYPOSITION);
            return state & MF_SEPARATOR ? "" : "not a separator";
        } else {
            GetMenuStringW(session_.form->DropDown(), TForm1::CommandOf(item), text, 128,
                           MF_BYCOMMAND);
        }
        return Narrow(text);
    }
    std::optional<Bounds> BoundsOf(Control control) const override {
        RECT r{};
        GetWindowRect(Handle(control), &r);
        // Converts both corners at once, as two points, from the screen to the form's client area.
        MapWindowPoints(nullptr, Form(), reinterpret_cast<POINT*>(&r), 2);
        return Bounds{r.left, r.top, r.right - r.left, r.bottom - r.top};
    }
    std::optional<FontSeen> FontOf(Control control) const override {
        LOGFONTW font{};
        // A control that was given no font answers WM_GETFONT with null, for which GetObjectW
        // returns 0.
        if (!GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Handle(control), WM_GETFONT, 0, 0)),
                        sizeof font, &font)) {
            return std::nullopt;
        }
        // A negative height is that of the characters, a positive one that of the whole cell; just
        // the size is kept, so -16 gives 16.
        return FontSeen{font.lfHeight < 0 ? -font.lfHeight : font.lfHeight,
                        font.lfWeight >= FW_BOLD};
    }
    bool ShowsItsFirstCharacter(Control field) const override {
        // The first character stands at the left margin, not scrolled out to the left.
        const auto x =
            static_cast<short>(LOWORD(SendMessageW(Handle(field), EM_POSFROMCHAR, 0, 0)));
        // The cast to short keeps the sign of a position left of the field: 0xFFFB reads as -5 and
        // fails. 0 to 7 pass as a margin.
        return x >= 0 && x < 8;
    }
    // The system's box with the message, read from inside its own loop and closed with OK: its
    // text as the system draws it in the box's font, against the opening quote and the words
    // after the last quote each drawn as given, left to right.
    std::optional<bool> BoxReadsLeftToRight(std::string_view message) override {
        struct Seen {
            std::wstring text;
            HFONT font = nullptr;
        } seen;
        // A timer procedure gets no pointer of the caller's, and a lambda used as one can't
        // capture, so the way to `seen` is static.
        static Seen* reading = nullptr;
        reading = &seen;
        // ShowErrorBox below doesn't return until the box closes, so the reading has to be done by
        // a timer that the box's own message loop dispatches.
        SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR timer, DWORD) {
            HWND box = nullptr;
            EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
            // The box may not be visible yet; the timer keeps running and tries again at the next
            // tick.
            if (!box || !reading) return;
            KillTimer(nullptr, timer);
            HWND text = GetDlgItem(box, 0xFFFF);
            reading->text = WindowText(text);
            reading->font = reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0));
            // Posted, not sent, so that this callback ends before the box closes.
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        });
        ShowErrorBox(session_.application->Handle(), L"decybel", Widen(message));
        // `seen` is about to leave scope; a late tick then finds null and does nothing.
        reading = nullptr;
        // For "'1e5' is wrong" the head is the opening quote and the tail "' is wrong". What
        // stands between the quotes isn't compared, as it may be laid out in another direction.
        const std::size_t close = seen.text.rfind(L'\'');
        if (seen.text.empty() || close == std::wstring::npos) return false;
        return ReadsFromHeadToTail(seen.text, L"'", seen.text.substr(close), seen.font);
    }

private:
    HWND Form() const { return session_.form->Handle(); }
    HWND Handle(Control control) const { return session_.form->ControlHandle(control); }

    static LRESULT CALLBACK AfterMessage(int code, WPARAM wParam, LPARAM lParam) {
        const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        // An edit reports its change to the form as WM_COMMAND, with EN_CHANGE in the high word
        // and its own handle in lParam. The hook sees all messages sent on the thread, hence the
        // narrow test.
        if (code == HC_ACTION && watching_ && watching_->afterChange &&
            sent->hwnd == watching_->Form() && sent->message == WM_COMMAND &&
            HIWORD(sent->wParam) == EN_CHANGE) {
            // Only these four fields run `afterChange`; a change in another edit passes without
            // it.
            for (Control field : {Control::Edit1, Control::Edit2, Control::Edit3, Control::Edit4}) {
                if (reinterpret_cast<HWND>(sent->lParam) == watching_->Handle(field)) {
                    watching_->afterChange(field);
                }
            }
        }
        // Reached on every path, so that other hooks in the chain get the message too.
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    WindowSession session_;
    HHOOK afterChangeHook_ = nullptr;
    // A hook procedure has no argument for an object, so the driver is found here; just one can be
    // watched at a time.
    static inline WindowsWindow* watching_ = nullptr;
};

}  // namespace

std::unique_ptr<FormDriver> MakeFormDriver() { return std::make_unique<WindowsWindow>(); }

}  // namespace decybel::testing_support
