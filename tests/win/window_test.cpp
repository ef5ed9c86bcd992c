// The Windows window Form1: its form, start-up, the Enter and Tab rules, the fields as the
// system's edit controls take typing, pastes and long results, the error box, the one-time
// activation and the ways out.
#include <climits>
#include <cstring>
#include <string>

#include "core/number_text.h"
#include "form/form_table.h"
#include "tests/win/form_fixture.h"
#include "win/error_box.h"
#include "win/program_title.h"
#include "win/utf16.h"

namespace decybel {
namespace {

using WindowTest = FormTest;

RECT ClientRectOf(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST_F(WindowTest, StartsWithTheFormsTextsAndComputesNothing) {
    // Loading the form's "0"s must not run the change handling, which would store them.
    InputValue1 = InputValue2 = InputValue3 = InputValue4 = 7.0;
    form = std::make_unique<TForm1>(*application);
    form->SetErrorPresenter([this](const std::wstring& t, const std::wstring& x) {
        errors.push_back({t, x});
    });
    EXPECT_EQ(CalcMode, 0);
    EXPECT_EQ(form->ActiveControl(), nullptr);
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(Text(Edit(n)), L"0") << n;
    EXPECT_TRUE(Checked(MenuItem::SUMA));
    for (MenuItem item :
         {MenuItem::SREDNIA, MenuItem::EMISJA, MenuItem::PROPAGACJA, MenuItem::Koniec1}) {
        EXPECT_FALSE(Checked(item)) << Design(item).name;
    }
    for (std::size_t i = 0; i < kControlCount; ++i) {
        EXPECT_TRUE(GetWindowLongPtrW(Control(static_cast<decybel::Control>(i)), GWL_STYLE) &
                    WS_VISIBLE)
            << kControls[i].name;
    }

    Show();
    EXPECT_EQ(CalcMode, 1);
    EXPECT_EQ(InputValue1, 7.0);
    EXPECT_EQ(GetFocus(), Edit(1));
    EXPECT_EQ(SelectedText(Edit(1)), L"0");
    for (int n = 5; n <= 9; ++n) EXPECT_EQ(Text(Edit(n)), L"0") << n;

    Key('5');
    EXPECT_EQ(Text(Edit(1)), L"5");
    EXPECT_EQ(InputValue1, 5.0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(WindowTest, WindowIsFixedYellowAndPlacedAsDesigned) {
    Show();
    EXPECT_EQ(Text(form->Handle()), L"Tonvarek - Brezlak  - v.1");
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

TEST_F(WindowTest, ControlsArePlacedSizedAndFontedAsDesigned) {
    Show();
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const ControlDesign& c = kControls[i];
        HWND control = Control(static_cast<decybel::Control>(i));
        const RECT r = ClientRectOf(control);
        EXPECT_EQ(r.left, c.left) << c.name;
        EXPECT_EQ(r.top, c.top) << c.name;
        if (c.kind == ControlKind::Label) {
            // Fitted to the caption: near the design's fitted size, which the fonts of another
            // system (Wine's Arial) miss by a few pixels.
            EXPECT_NEAR(r.right - r.left, c.width, 2 + c.width / 10) << c.name;
            EXPECT_NEAR(r.bottom - r.top, c.height, 2) << c.name;
        } else {
            EXPECT_EQ(r.right - r.left, c.width) << c.name;
            EXPECT_EQ(r.bottom - r.top, c.height) << c.name;
        }
        EXPECT_EQ(Readable(Text(control)), Readable(Widen(c.text))) << c.name;
        EXPECT_EQ(Text(control), Widen(c.text)) << c.name;

        LOGFONTW font{};
        ASSERT_NE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)),
                             sizeof font, &font),
                  0)
            << c.name;
        const FontDesign& f = Design(c.font);
        EXPECT_EQ(font.lfHeight, -f.characterHeight) << c.name;
        EXPECT_EQ(font.lfWeight, f.bold ? FW_BOLD : FW_NORMAL) << c.name;
        EXPECT_EQ(font.lfCharSet, f.charset) << c.name;
        EXPECT_EQ(Narrow(font.lfFaceName), f.face) << c.name;

        const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
        EXPECT_EQ((style & WS_TABSTOP) != 0, c.tabStop) << c.name;
        if (c.kind == ControlKind::Edit) {
            EXPECT_FALSE(style & ES_READONLY) << c.name;
            EXPECT_FALSE(style & ES_NOHIDESEL) << c.name;  // no selection shown without focus
            EXPECT_GE(SendMessageW(control, EM_GETLIMITTEXT, 0, 0), INT_MAX - 1) << c.name;
            EXPECT_TRUE(GetWindowLongPtrW(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) << c.name;
        }
        if (c.kind == ControlKind::Label) {
            EXPECT_TRUE(style & SS_NOPREFIX) << c.name;
        }
    }
}

TEST_F(WindowTest, MenuItemsCarryTheirAccessKeysAndNoShortcuts) {
    const auto caption = [](HMENU menu, UINT place) {
        wchar_t text[128] = {};
        GetMenuStringW(menu, place, text, 128, MF_BYPOSITION);
        return std::wstring(text);
    };
    HMENU bar = GetMenu(form->Handle());
    ASSERT_EQ(GetMenuItemCount(bar), 1);
    EXPECT_EQ(caption(bar, 0), L"&Funkcja");
    EXPECT_EQ(GetSubMenu(bar, 0), form->DropDown());
    const std::wstring expected[] = {
        Widen("&SUMA poziomów dźwięku "),
        Widen("Ś&REDNIA logarytmiczna"),
        Widen("&EMISJA = IMISJA skorygowana względem TŁA"),
        Widen("&PROPAGACJA hałasu (model uproszczony)"),
        L"",
        L"&Koniec",
    };
    ASSERT_EQ(GetMenuItemCount(form->DropDown()), 6);
    for (UINT place = 0; place < 6; ++place) {
        EXPECT_EQ(caption(form->DropDown(), place), expected[place]) << place;
        const UINT state = GetMenuState(form->DropDown(), place, MF_BYPOSITION);
        EXPECT_EQ((state & MF_SEPARATOR) != 0, place == 4) << place;
        EXPECT_EQ(expected[place].find(L'\t'), std::wstring::npos);  // no shortcut text
    }
    // No accelerator table: a key press reaches the form's rules and then the field.
}

// Enter, Shift+Enter, Tab and Shift+Tab over the fields, with rows 3 and 4 shown or hidden.
TEST_F(WindowTest, EnterAndTabMoveByTheFocusSearch) {
    Show();
    for (int n = 1; n <= 9; ++n) SetText(Edit(n), std::to_wstring(n * 11));
    const TShiftState none = 0, shift = ssShift, ctrl = ssCtrl, alt = ssAlt;
    struct Case {
        bool rowsHidden;
        int from;  // field number
        WORD key;
        TShiftState modifiers;
        bool keypad;
        int to;
    };
    const Case cases[] = {
        {false, 1, VK_RETURN, none, false, 2},
        {false, 2, VK_RETURN, none, false, 3},
        {false, 3, VK_RETURN, none, false, 4},
        {false, 4, VK_RETURN, none, false, 1},
        {false, 1, VK_RETURN, shift, false, 4},
        {false, 3, VK_RETURN, shift, false, 2},
        {false, 2, VK_RETURN, none, true, 3},
        {false, 2, VK_RETURN, shift, true, 1},
        {false, 2, VK_RETURN, ctrl, false, 3},
        {false, 2, VK_RETURN, alt, false, 3},
        {false, 2, VK_RETURN, ctrl | shift, false, 3},
        {false, 2, VK_RETURN, alt | shift, false, 3},
        {false, 2, VK_RETURN, ctrl | shift, true, 3},
        {false, 5, VK_RETURN, none, false, 1},  // from the result field
        {false, 5, VK_RETURN, shift, false, 4},
        {false, 8, VK_RETURN, none, true, 1},  // from a share field
        {false, 8, VK_RETURN, shift, false, 4},
        {false, 4, VK_TAB, none, false, 1},
        {false, 1, VK_TAB, shift, false, 4},
        {false, 6, VK_TAB, none, false, 1},
        {true, 2, VK_RETURN, none, false, 1},
        {true, 1, VK_RETURN, shift, false, 2},
        {true, 1, VK_RETURN, alt | shift, false, 2},
        {true, 5, VK_RETURN, shift, false, 2},
        {true, 2, VK_TAB, none, false, 1},
        {true, 1, VK_TAB, shift, false, 2},
    };
    bool rowsHidden = false;
    for (const Case& c : cases) {
        if (c.rowsHidden != rowsHidden) {
            Choose(c.rowsHidden ? MenuItem::EMISJA : MenuItem::SUMA);
            rowsHidden = c.rowsHidden;
        }
        HWND from = Edit(c.from);
        SetFocus(from);  // as a click would: no selection
        SendMessageW(from, EM_SETSEL, 1, 1);
        const std::wstring before = Text(from);
        const std::wstring result = Text(Edit(5));
        Key(c.key, c.modifiers, c.keypad);
        HWND to = Edit(c.to);
        const std::string what = "from Edit" + std::to_string(c.from) + " key " +
                                 std::to_string(c.key) + " modifiers " +
                                 std::to_string(c.modifiers) + (c.keypad ? " keypad" : "") +
                                 (c.rowsHidden ? " rows hidden" : "");
        EXPECT_EQ(GetFocus(), to) << what;
        EXPECT_EQ(SelectedText(to), Text(to)) << what;
        EXPECT_EQ(Text(from), before) << what;
        EXPECT_EQ(Text(Edit(5)), result) << what;  // nothing recomputed
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(WindowTest, CtrlTabAndAltTabAreNoNavigation) {
    Show();
    for (TShiftState modifiers : {ssCtrl, ssAlt}) {
        SetFocus(Edit(2));
        Key(VK_TAB, modifiers);
        EXPECT_EQ(GetFocus(), Edit(2)) << modifiers;
        EXPECT_EQ(Text(Edit(2)), L"0") << modifiers;
    }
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
        {L"65", L"65"},
        {L"65\r\n70", L"65"},
        {L"65\n70", L"65"},
        {L"65\r70", L"65"},
        {L"65.5\r\n\r\n", L"65.5"},
        {L" 42 \n", L" 42 "},
        {L"65\u2028"
         L"70",
         L"65"},
        {L"65\u2029"
         L"70",
         L"65"},
        {L"65\u0085"
         L"70",
         L"65"},
        {L"65\v70", L"65"},
        {L"65\f70", L"65"},
        // Without a length limit a long text is taken whole, never cut to another number.
        {std::wstring(40'000, L'0') + L"61.5", std::wstring(40'000, L'0') + L"61.5"},
        {L"0.615" + std::wstring(40'000, L'0') + L"e2\r\n1",
         L"0.615" + std::wstring(40'000, L'0') + L"e2"},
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
        EXPECT_TRUE(Text(Edit(2)) == c.text) << Readable(c.clipboard.substr(0, 40));
        EXPECT_EQ(InputValue2, std::stod(c.text)) << Readable(c.clipboard.substr(0, 40));
    }
}

// A result wider than its field shows its first characters, as the number starts there.
TEST_F(WindowTest, LongResultsShowFromTheirFirstCharacter) {
    Show();
    Choose(MenuItem::PROPAGACJA);
    SetText(Edit(2), L"1");
    SetText(Edit(4), L"1");
    const auto firstCharacterAt = [this] {
        return static_cast<short>(LOWORD(SendMessageW(Edit(5), EM_POSFROMCHAR, 0, 0)));
    };
    const short margin = firstCharacterAt();  // "  0.0" fits
    EXPECT_GE(margin, 0);
    for (const wchar_t* level : {L"1e30", L"-12345678901234", L"7e35"}) {
        SetText(Edit(1), level);
        const std::wstring result = Text(Edit(5));
        ASSERT_GT(result.size(), 14u) << Readable(result);
        EXPECT_EQ(firstCharacterAt(), margin) << Readable(result);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(WindowTest, OutputFieldsTakeTypingWithoutRecomputing) {
    Show();
    SetFocus(Edit(6));
    SendMessageW(Edit(6), EM_SETSEL, 1, 1);
    Chars(L"9");
    EXPECT_EQ(Text(Edit(6)), L"09");
    EXPECT_EQ(Text(Edit(5)), L"0");
    EXPECT_EQ(Text(Edit(7)), L"0");
    Choose(MenuItem::SUMA);  // the next sum overwrites what was typed
    EXPECT_EQ(Text(Edit(6)), L" 25");
}

TEST_F(WindowTest, ATextThatIsNoNumberIsReportedAndKept) {
    Show();
    const double before = InputValue1;
    Key('X');  // replaces the selected "0"
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].title, ApplicationTitle());
    EXPECT_EQ(errors[0].title, L"window_test");
    EXPECT_EQ(errors[0].text, L"'x' is not a valid floating point value.");
    EXPECT_EQ(Text(Edit(1)), L"x");
    EXPECT_EQ(InputValue1, before);
    EXPECT_EQ(Text(Edit(5)), L"0");
    EXPECT_EQ(GetFocus(), Edit(1));

    // Erasing it all is no number either; a digit then is accepted and recomputes.
    Key(VK_BACK);
    Key('6');
    Key('0');
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1].text, L"'' is not a valid floating point value.");
    EXPECT_EQ(InputValue1, 60.0);
    EXPECT_EQ(Text(Edit(5)), L" 60.0");

    SetText(Edit(2), L"1e400");
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[2].text, L"Floating point overflow.");
    EXPECT_EQ(InputValue2, 0.0);

    // Polish letters reach the box as typed.
    Type(Edit(3), Widen("źródło"));
    ASSERT_EQ(errors.size(), 9u);
    EXPECT_EQ(errors.back().text, Widen("'źródło' is not a valid floating point value."));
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

TEST_F(WindowTest, OnlyTheFirstActivationSetsTheMode) {
    Show();
    EXPECT_EQ(CalcMode, 1);
    Choose(MenuItem::EMISJA);
    SetFocus(Edit(2));
    HWND other = CreateWindowExW(0, L"STATIC", L"inny", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100,
                                 100, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    SetActiveWindow(other);
    Pump();
    EXPECT_NE(GetActiveWindow(), form->Handle());
    SetForegroundWindow(form->Handle());
    SetActiveWindow(form->Handle());
    Pump();
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    EXPECT_EQ(GetFocus(), Edit(2));  // back where it was
    ShowWindow(form->Handle(), SW_MINIMIZE);
    Pump();
    ShowWindow(form->Handle(), SW_RESTORE);
    SetForegroundWindow(form->Handle());
    Pump();
    DestroyWindow(other);
    Pump();
    EXPECT_EQ(CalcMode, 3);
}

// Each way out posts the quit request with 0, at once and without a question, and the loop then
// ends with 0.
TEST_F(WindowTest, EveryWayOutEndsTheLoopWithZero) {
    struct Way {
        const char* what;
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"button clicked", [this] { SendMessageW(Button(), BM_CLICK, 0, 0); }},
        {"Koniec chosen", [this] { Choose(MenuItem::Koniec1); }},
        {"close box", [this] { SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Close on the taskbar button",
         [this] { SendMessageW(application->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Alt+F4", [this] { Key(VK_F4, ssAlt); }},
        {"Enter on the focused button",
         [this] {
             SetFocus(Button());
             Key(VK_RETURN, 0, true);
         }},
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

TEST_F(WindowTest, ShiftEnterOnTheFocusedButtonDoesNothing) {
    Show();
    SetFocus(Button());
    Key(VK_RETURN, ssShift);
    EXPECT_FALSE(quitCode.has_value());
    EXPECT_EQ(GetFocus(), Button());
}

}  // namespace
}  // namespace decybel
