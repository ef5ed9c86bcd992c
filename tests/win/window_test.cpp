// The Windows window Form1 as the system shows it: the fixed yellow window at its place, the
// system's controls with the form's styles and faces, the menu bar, Alt keys and pastes in the
// system's edit controls, the system's error box, the window's own ways out, the taskbar button,
// minimizing, and the fields through Active Accessibility. What the window does is the behaviour
// suite's (tests/form/window_behaviour_suite.cpp, run here as windows_behaviour_test).
#include <climits>
#include <cstring>
#include <string>

#include <initguid.h>

#include <oleacc.h>

#include "core/number_text.h"
#include "form/form_table.h"
#include "tests/win/form_fixture.h"
#include "win/error_box.h"
#include "win/program_title.h"
#include "win/utf16.h"

namespace decybel {
namespace {

using WindowTest = FormTest;

// The system's side of the window: its place on the tests' screen, the styles of a fixed single
// border, and the yellow it paints and gives its captions.
TEST_F(WindowTest, TheWindowIsFixedYellowAndMovedInOnASmallScreen) {
    Show();
    RECT outer{};
    GetWindowRect(form->Handle(), &outer);
    // The tests' screen (Wine's null display) is 1024 x 768, where the window at its designed
    // place 769, 289 would reach past the right edge: it is moved left only as far as needed.
    // (The real-window test sees the designed place on a larger screen.)
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(outer.right, 1024);
    EXPECT_EQ(outer.top, 289);
    RECT client{};
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(client.right - client.left, 410);
    EXPECT_EQ(client.bottom - client.top, 279);
    EXPECT_EQ(form->Scaled(410), 410);  // the design density: nothing scaled

    const LONG_PTR style = GetWindowLongPtrW(form->Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);  // a fixed single border
    EXPECT_FALSE(style & (WS_VSCROLL | WS_HSCROLL));
    EXPECT_NE(GetMenu(form->Handle()), nullptr);

    // The window paints its client area yellow; labels draw on that yellow, the header in blue,
    // and the fields keep the system's window colour (they ask for no colour of their own).
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 410, 279);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    SendMessageW(form->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0);
    EXPECT_EQ(GetPixel(memory, 4, 275), RGB(255, 255, 0));
    EXPECT_EQ(GetPixel(memory, 405, 4), RGB(255, 255, 0));
    for (int n : {1, 22}) {
        const auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(form->Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(memory),
                         reinterpret_cast<LPARAM>(Label(n))));
        LOGBRUSH colour{};
        ASSERT_NE(GetObjectW(brush, sizeof colour, &colour), 0) << n;
        EXPECT_EQ(colour.lbColor, RGB(255, 255, 0)) << n;
        EXPECT_EQ(GetTextColor(memory), n == 22 ? RGB(0, 0, 255) : GetSysColor(COLOR_WINDOWTEXT))
            << n;
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// The system's own controls with the styles of the form (their places, fonts and texts are the
// behaviour suite's): tab stops on the input fields alone, fields editable with a sunken edge and
// no length limit, captions that underline nothing, and the faces and character sets of the form.
TEST_F(WindowTest, ControlsAreTheSystemsOwnWithTheFormsStylesAndFaces) {
    Show();
    for (int n = 1; n <= 9; ++n) {
        const LONG_PTR style = GetWindowLongPtrW(Edit(n), GWL_STYLE);
        EXPECT_EQ((style & WS_TABSTOP) != 0, n <= 4) << n;
        EXPECT_FALSE(style & ES_READONLY) << n;
        EXPECT_FALSE(style & ES_NOHIDESEL) << n;  // no selection shown without focus
        EXPECT_GE(SendMessageW(Edit(n), EM_GETLIMITTEXT, 0, 0), INT_MAX - 1) << n;
        EXPECT_TRUE(GetWindowLongPtrW(Edit(n), GWL_EXSTYLE) & WS_EX_CLIENTEDGE) << n;
    }
    EXPECT_FALSE(GetWindowLongPtrW(Button(), GWL_STYLE) & WS_TABSTOP);
    for (int n = 1; n <= 22; ++n)
        EXPECT_TRUE(GetWindowLongPtrW(Label(n), GWL_STYLE) & SS_NOPREFIX) << n;
    const auto fontOf = [](HWND control) {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
                   &font);
        return font;
    };
    struct Face {
        HWND control;
        const char* face;
        BYTE charset;
    };
    const Face faces[] = {
        {Edit(1), "Arial", EASTEUROPE_CHARSET},        {Edit(5), "Arial", EASTEUROPE_CHARSET},
        {Edit(9), "Arial", EASTEUROPE_CHARSET},        {Label(1), "Arial", EASTEUROPE_CHARSET},
        {Label(12), "Arial", EASTEUROPE_CHARSET},      {Label(4), "Arial", DEFAULT_CHARSET},
        {Label(7), "Arial", DEFAULT_CHARSET},          {Label(21), "Arial", DEFAULT_CHARSET},
        {Label(22), "MS Sans Serif", DEFAULT_CHARSET}, {Button(), "MS Sans Serif", DEFAULT_CHARSET},
    };
    for (const Face& f : faces) {
        const LOGFONTW font = fontOf(f.control);
        EXPECT_EQ(Narrow(font.lfFaceName), f.face) << Readable(Text(f.control));
        EXPECT_EQ(font.lfCharSet, f.charset) << Readable(Text(f.control));
    }
}

// The menu bar holds the one drop-down, with a separator line and no shortcut keys (the captions
// with their access keys are the behaviour suite's).
TEST_F(WindowTest, TheMenuBarHoldsOneDropDownWithoutShortcuts) {
    HMENU bar = GetMenu(form->Handle());
    ASSERT_EQ(GetMenuItemCount(bar), 1);
    EXPECT_EQ(GetSubMenu(bar, 0), form->DropDown());
    ASSERT_EQ(GetMenuItemCount(form->DropDown()), 6);
    for (UINT place = 0; place < 6; ++place) {
        wchar_t text[128] = {};
        GetMenuStringW(form->DropDown(), place, text, 128, MF_BYPOSITION);
        const UINT state = GetMenuState(form->DropDown(), place, MF_BYPOSITION);
        EXPECT_EQ((state & MF_SEPARATOR) != 0, place == 4) << place;
        EXPECT_EQ(std::wstring(text).find(L'\t'), std::wstring::npos) << place;  // no shortcut
    }
    // No accelerator table: a key press reaches the form's rules and then the field.
}

// Keys held with Alt belong to the menu and the system, never to the field. (Alt+Space opens the
// window menu, a loop of its own, and is left out.)
TEST_F(WindowTest, AltKeysNeverTypeIntoAField) {
    Show();
    SetText(Edit(1), L"12");
    for (WORD key :
         {WORD('5'), WORD('X'), WORD(VK_OEM_PERIOD), WORD(VK_OEM_COMMA), WORD(VK_OEM_MINUS)}) {
        for (TShiftState modifiers : {ssAlt, ssAlt | ssShift}) {
            SetFocus(Edit(1));
            SendMessageW(Edit(1), EM_SETSEL, 2, 2);
            Key(key, modifiers);
            EXPECT_EQ(Text(Edit(1)), L"12") << key << " " << modifiers;
        }
    }
    EXPECT_EQ(InputValue1, 12.0);
    EXPECT_TRUE(errors.empty());
}

// A paste takes the text up to its first line break, as one line: what the user meant as one
// number, never a number glued to the next line.
TEST_F(WindowTest, APasteKeepsTheTextBeforeTheFirstLineBreak) {
    Show();
    struct Case {
        std::wstring clipboard;
        std::wstring text;
    };
    const Case cases[] = {
        {L"65", L"65"},     {L"65\r\n70", L"65"},       {L"65\n70", L"65"},
        {L"65\r70", L"65"}, {L"65.5\r\n\r\n", L"65.5"}, {L" 42 \n", L" 42 "},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(OpenClipboard(form->Handle()));
        EmptyClipboard();
        const std::size_t bytes = (c.clipboard.size() + 1) * sizeof(wchar_t);
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
        std::memcpy(GlobalLock(memory), c.clipboard.c_str(), bytes);
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();

        Type(Edit(2), L"");
        SendMessageW(Edit(2), EM_SETSEL, 0, -1);
        Key('V', ssCtrl);
        EXPECT_EQ(Text(Edit(2)), c.text) << Readable(c.clipboard);
        EXPECT_EQ(InputValue2, std::stod(c.text)) << Readable(c.clipboard);
    }
}

// The system's own box, looked at and closed by a timer that runs inside its message loop.
struct SeenBox {
    bool box = false;
    HWND owner = nullptr;
    bool ownerEnabled = true;
    HWND main = nullptr;  // the window, which must wait behind the box too
    bool mainEnabled = true;
    bool icon = false, ok = false, cancel = false;  // the error icon; the buttons
    std::wstring title, text;
};
SeenBox* seenBox = nullptr;

BOOL CALLBACK FindBox(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (std::wstring(name) == L"#32770" && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// The icon that a box shows in its icon control.
BOOL CALLBACK IconOf(HWND control, LPARAM found) {
    if ((GetWindowLongPtrW(control, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) return TRUE;
    *reinterpret_cast<HICON*>(found) =
        reinterpret_cast<HICON>(SendMessageW(control, STM_GETICON, 0, 0));
    return FALSE;
}

void CALLBACK LookAtTheBox(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
    if (!box || !seenBox) return;
    KillTimer(nullptr, timer);
    SeenBox& seen = *seenBox;
    seen.box = true;
    seen.owner = GetWindow(box, GW_OWNER);
    seen.ownerEnabled = IsWindowEnabled(seen.owner) != FALSE;
    seen.mainEnabled = IsWindowEnabled(seen.main) != FALSE;
    seen.title = WindowText(box);
    seen.text = WindowText(GetDlgItem(box, 0xFFFF));
    HICON icon = nullptr;
    EnumChildWindows(box, IconOf, reinterpret_cast<LPARAM>(&icon));
    seen.icon = icon != nullptr && icon == LoadIconW(nullptr, IDI_ERROR);
    seen.ok = GetDlgItem(box, IDOK) != nullptr;
    seen.cancel =
        GetDlgItem(box, IDCANCEL) != nullptr && IsWindowVisible(GetDlgItem(box, IDCANCEL));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

TEST_F(WindowTest, TheErrorBoxIsTheSystemsAndGivesTheFocusBack) {
    SeenBox seen;
    seenBox = &seen;
    form->SetErrorPresenter([this](const std::wstring& title, const std::wstring& text) {
        errors.push_back({title, text});
        SetTimer(nullptr, 0, 20, LookAtTheBox);
        ShowErrorBox(application->Handle(), title, text);
    });
    seen.main = form->Handle();
    Show();
    Choose(MenuItem::EMISJA);
    SetText(Edit(2), L"0.125");
    SetFocus(Edit(2));
    SendMessageW(Edit(2), EM_SETSEL, 4, 1);  // ".12", the caret at its left end
    ASSERT_TRUE(errors.empty());

    SetText(Edit(1), L"<b>1</b>");

    seenBox = nullptr;
    ASSERT_EQ(errors.size(), 1u);
    ASSERT_TRUE(seen.box);
    EXPECT_EQ(seen.owner, application->Handle());
    EXPECT_FALSE(seen.ownerEnabled);
    EXPECT_FALSE(seen.mainEnabled);  // the window waits behind the box
    EXPECT_TRUE(seen.icon);
    EXPECT_TRUE(seen.ok);
    EXPECT_FALSE(seen.cancel);
    EXPECT_EQ(seen.title, ApplicationTitle());
    EXPECT_EQ(seen.text, L"'<b>1</b>' is not a valid floating point value.");
    Pump();
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    EXPECT_EQ(GetFocus(), Edit(2));
    EXPECT_EQ(Selection(Edit(2)), (std::pair<DWORD, DWORD>{1, 4}));
    EXPECT_EQ(CalcMode, 3);  // coming back from the box is no first activation
}

// Each way out of the window's own posts the quit request with 0, at once and without a question,
// and the loop then ends with 0 (the button and the menu are the behaviour suite's).
TEST_F(WindowTest, EveryWayOutEndsTheLoopWithZero) {
    struct Way {
        const char* what;
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"close box", [this] { SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Close on the taskbar button",
         [this] { SendMessageW(application->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Alt+F4", [this] { Key(VK_F4, ssAlt); }},
        {"session ends",
         [this] {
             EXPECT_TRUE(SendMessageW(form->Handle(), WM_QUERYENDSESSION, 0, 0));
             SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
         }},
    };
    for (const Way& way : ways) {
        SetUp();
        Show();
        way.leave();
        Pump();
        ASSERT_TRUE(quitCode.has_value()) << way.what;
        EXPECT_EQ(*quitCode, 0) << way.what;
        EXPECT_TRUE(IsWindowVisible(form->Handle())) << way.what;  // no question asked either
        EXPECT_TRUE(errors.empty()) << way.what;
    }
    PostQuitMessage(3);
    EXPECT_EQ(RunMessageLoop(*form), 0);
}

// The taskbar button and the task switcher show the application title: they stand for the
// application window, which owns the main window and is nothing on the screen itself.
TEST_F(WindowTest, TheTaskbarButtonIsTheApplicationsAndBearsItsTitle) {
    const HWND app = application->Handle();
    EXPECT_FALSE(IsWindowVisible(app));  // nothing before the main window is shown
    Show();
    EXPECT_EQ(GetWindow(form->Handle(), GW_OWNER), app);
    EXPECT_FALSE(GetWindowLongPtrW(form->Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
    // What a taskbar takes a button for: a visible, unowned window that is no tool window.
    EXPECT_TRUE(IsWindowVisible(app));
    EXPECT_EQ(GetWindow(app, GW_OWNER), nullptr);
    EXPECT_FALSE(GetWindowLongPtrW(app, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_EQ(Text(app), ApplicationTitle());
    RECT place{};
    GetWindowRect(app, &place);
    EXPECT_EQ(place.right - place.left, 0);
    EXPECT_EQ(place.bottom - place.top, 0);
    EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrW(app, GCLP_HICON)),
              LoadIconW(GetModuleHandleW(nullptr), L"MAINICON"));
    // The taskbar button's menu: restore, minimize and close only.
    const HMENU menu = GetSystemMenu(app, FALSE);
    for (UINT command : {SC_RESTORE, SC_MINIMIZE, SC_CLOSE})
        EXPECT_NE(GetMenuState(menu, command, MF_BYCOMMAND), UINT(-1)) << command;
    for (UINT command : {SC_MOVE, SC_SIZE, SC_MAXIMIZE})
        EXPECT_EQ(GetMenuState(menu, command, MF_BYCOMMAND), UINT(-1)) << command;
}

// Minimized from its own minimize box or from the taskbar button, the program hides behind the
// button; restored, the window comes back unchanged, with the focus on the field that had it.
TEST_F(WindowTest, MinimizedBehindTheTaskbarButtonAndRestoredUnchanged) {
    for (bool fromTheTaskbar : {false, true}) {
        SetUp();
        Show();
        Choose(MenuItem::EMISJA);
        Type(Edit(2), L"55");
        SendMessageW(Edit(2), EM_SETSEL, 1, 2);
        SendMessageW(fromTheTaskbar ? application->Handle() : form->Handle(), WM_SYSCOMMAND,
                     SC_MINIMIZE, 0);
        Pump();
        EXPECT_TRUE(IsIconic(application->Handle())) << fromTheTaskbar;
        EXPECT_FALSE(IsWindowVisible(form->Handle())) << fromTheTaskbar;
        SendMessageW(application->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
        Pump();
        EXPECT_FALSE(IsIconic(application->Handle()));
        EXPECT_TRUE(IsWindowVisible(form->Handle()));
        EXPECT_FALSE(IsIconic(form->Handle()));
        EXPECT_EQ(GetActiveWindow(), form->Handle());
        EXPECT_EQ(GetFocus(), Edit(2));
        EXPECT_EQ(Selection(Edit(2)), (std::pair<DWORD, DWORD>{1, 2}));
        EXPECT_EQ(Text(Edit(2)), L"55");
        EXPECT_EQ(CalcMode, 3);  // no first activation again
    }
}

// Started minimized, the program is its taskbar button alone; the first restore is the first
// activation.
TEST_F(WindowTest, StartedMinimizedTheFirstRestoreIsTheFirstActivation) {
    form->Show(SW_SHOWMINNOACTIVE);
    Pump();
    EXPECT_TRUE(IsIconic(application->Handle()));
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    EXPECT_EQ(CalcMode, 0);
    SendMessageW(application->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    Pump();
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    EXPECT_EQ(CalcMode, 1);
    EXPECT_EQ(GetFocus(), Edit(1));
    EXPECT_EQ(SelectedText(Edit(1)), L"0");
}

// A screen reader reaches each field through Microsoft Active Accessibility: the system's own
// accessible object of the edit control, whose name the program annotates with the captions of
// the field's row and column. Where oleacc keeps no annotation (Wine answers SetHwndPropStr with
// E_NOTIMPL), what it does serve is checked, and the names are left to the behaviour suite.
TEST_F(WindowTest, FieldsReachScreenReadersThroughActiveAccessibility) {
    Show();
    Type(Edit(2), L"61");
    IAccessible* accessible = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(Edit(2), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(&accessible)),
              S_OK);
    ASSERT_NE(accessible, nullptr);
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role;
    VariantInit(&role);
    EXPECT_EQ(accessible->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.vt, VT_I4);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_TEXT);
    BSTR value = nullptr;
    EXPECT_EQ(accessible->get_accValue(self, &value), S_OK);
    EXPECT_EQ(value ? std::wstring(value, SysStringLen(value)) : L"", L"61");
    SysFreeString(value);
    BSTR name = nullptr;
    const HRESULT named = accessible->get_accName(self, &name);
    const std::wstring served = name ? std::wstring(name, SysStringLen(name)) : L"";
    SysFreeString(name);
    accessible->Release();

    IAccPropServices* service = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                               IID_IAccPropServices, reinterpret_cast<void**>(&service)),
              S_OK);
    const HRESULT annotated =
        service->SetHwndPropStr(Edit(2), static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                PROPID_ACC_NAME, Widen("udział źródła 2, dane, dB").c_str());
    service->Release();
    if (annotated == E_NOTIMPL) {
        GTEST_SKIP() << "this oleacc keeps no names of a program's (SetHwndPropStr: E_NOTIMPL); "
                        "get_accName gives "
                     << std::hex << named << " \"" << Readable(served) << "\"";
    }
    EXPECT_EQ(annotated, S_OK);
    EXPECT_EQ(named, S_OK);
    EXPECT_EQ(served, Widen("udział źródła 2, dane, dB"));
}

}  // namespace
}  // namespace decybel
