// The Windows window Form1 as the system shows it: the fixed yellow window at its place, the
// system's controls with the form's styles and faces, the menu bar, Alt keys and pastes in the
// system's edit controls, the system's error box, the window's own ways out, the taskbar button,
// minimizing, and the fields through Active Accessibility. What the window does is the behaviour
// suite's (tests/form/window_behaviour_suite.cpp, run here as windows_behaviour_test).
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <initguid.h>

#include <oleacc.h>

#include "core/number_text.h"
#include "form/error_text.h"
#include "form/field_input.h"
#include "form/form_table.h"
#include "tests/win/drawn_line.h"
#include "tests/win/form_fixture.h"
#include "win/error_box.h"
#include "win/long_message_box.h"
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
// no limit of the control's own (which would cut a text: the field refuses it instead), captions
// that underline nothing, and the faces and character sets of the form.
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

void PutOnClipboard(HWND owner, const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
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
        // The first line counts against the field's limit, not what follows it.
        {L"0.615" + std::wstring(30'000, L'0') + L"e2\r\n" + std::wstring(40'000, L'1'),
         L"0.615" + std::wstring(30'000, L'0') + L"e2"},
    };
    for (const Case& c : cases) {
        PutOnClipboard(form->Handle(), c.clipboard);
        Type(Edit(2), L"");
        SendMessageW(Edit(2), EM_SETSEL, 0, -1);
        Key('V', ssCtrl);
        EXPECT_TRUE(Text(Edit(2)) == c.text) << Readable(c.clipboard.substr(0, 40));
        EXPECT_EQ(InputValue2, std::stod(c.text)) << Readable(c.clipboard.substr(0, 40));
    }
}

// A character outside the Basic Multilingual Plane comes as two WM_CHAR messages, its UTF-16
// halves, the second still queued while the first is handled: the field takes them as one change,
// so the text is reported once and whole, also when the box's own message loop would dispatch the
// second half (the nested Pump here).
TEST_F(WindowTest, ACharacterOfTwoHalvesIsOneChangeAndOneBox) {
    Show();
    const std::wstring emoji = L"\U0001F600";  // U+1F600, D83D DE00
    ASSERT_EQ(emoji.size(), 2u);
    onError = [this] { Pump(); };
    struct Case {
        const char* what;
        std::vector<std::pair<UINT, WPARAM>> messages;  // to the focused field, in this order
    };
    const Case cases[] = {
        {"two WM_CHAR", {{WM_CHAR, emoji[0]}, {WM_CHAR, emoji[1]}}},
        // Unicode input (SendInput with KEYEVENTF_UNICODE) brings a VK_PACKET key per half.
        {"VK_PACKET keys between",
         {{WM_KEYDOWN, VK_PACKET},
          {WM_CHAR, emoji[0]},
          {WM_KEYUP, VK_PACKET},
          {WM_KEYDOWN, VK_PACKET},
          {WM_CHAR, emoji[1]},
          {WM_KEYUP, VK_PACKET}}},
    };
    for (const Case& c : cases) {
        SetText(Edit(1), L"1");
        errors.clear();
        SetFocus(Edit(1));
        SendMessageW(Edit(1), EM_SETSEL, 1, 1);
        for (const auto& [message, wParam] : c.messages)
            PostMessageW(Edit(1), message, wParam, message == WM_KEYUP ? 0xC0000001 : 1);
        Pump();
        EXPECT_EQ(Text(Edit(1)), L"1" + emoji) << c.what;
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_EQ(errors[0].text, L"'1" + emoji + L"' is not a valid floating point value.")
            << c.what;
        EXPECT_EQ(InputValue1, 1.0) << c.what;
    }
    // A first half without its second goes in as it came, before what follows it.
    onError = nullptr;
    Type(Edit(2), std::wstring(1, emoji[0]) + L"5");
    EXPECT_EQ(Text(Edit(2)), std::wstring(1, emoji[0]) + L"5");
    Type(Edit(3), std::wstring(1, emoji[0]));
    SetFocus(Edit(4));
    EXPECT_EQ(Text(Edit(3)), std::wstring(1, emoji[0]));
}

// Whatever brings a text into a field takes it whole or refuses it with the box, the field as it
// was, beyond the behaviour suite's pastes and keys: a megabyte pasted (the system's edit control
// would take it, and hold the window for minutes), a paste beside the text, the two halves of a
// character into the last place, a replacement of the selection or of the whole text sent by
// another program (a drop, a screen reader).
TEST_F(WindowTest, ATextTooLongForAFieldIsRefusedWithTheBoxWhicheverWayItComes) {
    Show();
    constexpr std::size_t full = kLongestFieldText;
    const std::wstring emoji = L"\U0001F600";
    const std::wstring megabyte(1 << 20, L'7');
    const std::wstring fitting = std::wstring(full - 4, L'0') + L"70.5";
    struct Case {
        const char* what;
        std::size_t held;                   // the field's length before, ending in "61.5"
        std::pair<DWORD, DWORD> selection;  // then selected
        std::function<void(HWND)> bring;
        std::optional<std::size_t> wouldHold;  // refused with this length, or taken
    };
    const auto paste = [&](const std::wstring& text) {
        return [this, text](HWND) {
            PutOnClipboard(form->Handle(), text);
            Key('V', ssCtrl);
        };
    };
    const auto type = [this](const std::wstring& text) {
        return [this, text](HWND) { Chars(text); };
    };
    const auto replaceSelection = [](const std::wstring& text) {
        return [text](HWND field) {
            SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
        };
    };
    const auto setText = [](const std::wstring& text) {
        return [text](HWND field) { SetWindowTextW(field, text.c_str()); };
    };
    const DWORD end = static_cast<DWORD>(full);
    const Case cases[] = {
        {"a megabyte pasted", 4, {0, 4}, paste(megabyte), megabyte.size()},
        {"a paste beside the text", 4, {4, 4}, paste(std::wstring(full - 3, L'1')), full + 1},
        {"a key into the last place", full - 1, {end - 1, end - 1}, type(L"5"), std::nullopt},
        {"two halves into the last place", full - 1, {end - 1, end - 1}, type(emoji), full + 1},
        {"a selection replaced from outside",
         4,
         {4, 4},
         replaceSelection(megabyte),
         megabyte.size() + 4},
        {"a text set from outside", 4, {0, 0}, setText(megabyte), megabyte.size()},
        {"a text set from outside that fits", 4, {0, 0}, setText(fitting), std::nullopt},
    };
    for (const Case& c : cases) {
        const std::wstring before = std::wstring(c.held - 4, L'0') + L"61.5";
        SetText(Edit(2), before);
        ASSERT_EQ(Text(Edit(2)), before) << c.what;
        SetFocus(Edit(2));
        SendMessageW(Edit(2), EM_SETSEL, c.selection.first, c.selection.second);
        errors.clear();
        c.bring(Edit(2));
        if (c.wouldHold) {
            EXPECT_TRUE(Text(Edit(2)) == before) << c.what;
            EXPECT_EQ(InputValue2, 61.5) << c.what;
            ASSERT_EQ(errors.size(), 1u) << c.what;
            EXPECT_EQ(Narrow(errors[0].text), ErrorBoxText(TooLongForFieldMessage(*c.wouldHold)))
                << c.what;
        } else {
            EXPECT_NE(Text(Edit(2)), before) << c.what;
            EXPECT_LE(Text(Edit(2)).size(), full) << c.what;
            EXPECT_TRUE(errors.empty()) << c.what;
        }
    }
}

// The fields' subclass keeps its state to itself: the window's user data stays free for whoever
// owns the field, and writing it breaks neither typing nor pasting.
TEST_F(WindowTest, AFieldsUserDataIsItsOwnersAlone) {
    Show();
    EXPECT_EQ(GetWindowLongPtrW(Edit(1), GWLP_USERDATA), 0);
    SetWindowLongPtrW(Edit(1), GWLP_USERDATA, 0x1234);
    PutOnClipboard(form->Handle(), L"42\r\n43");
    SetFocus(Edit(1));
    SendMessageW(Edit(1), EM_SETSEL, 0, -1);
    Key('V', ssCtrl);
    EXPECT_EQ(Text(Edit(1)), L"42");
    Key('7');
    EXPECT_EQ(Text(Edit(1)), L"427");
    EXPECT_EQ(InputValue1, 427.0);
    EXPECT_TRUE(errors.empty());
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
    // The quoted text between FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE.
    EXPECT_EQ(seen.text, L"'\u2068<b>1</b>\u2069' is not a valid floating point value.");
    Pump();
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    EXPECT_EQ(GetFocus(), Edit(2));
    EXPECT_EQ(Selection(Edit(2)), (std::pair<DWORD, DWORD>{1, 4}));
    EXPECT_EQ(CalcMode, 3);  // coming back from the box is no first activation
}

// A box shown by ShowErrorBox, handed to `look` from a timer inside the box's own message loop
// and then closed with OK.
std::function<void(HWND box)> lookAtTheBox;

void CALLBACK HandTheBoxOver(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
    if (!box) return;
    KillTimer(nullptr, timer);
    if (lookAtTheBox) lookAtTheBox(box);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// The child of `box` of the window class `name`, or null.
HWND ChildOfClass(HWND box, const wchar_t* name) {
    return FindWindowExW(box, nullptr, name, nullptr);
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The message reads left to right whatever the quoted text holds: an override, an embedding, a
// right-to-left text or stray isolate controls in it stay inside the quotes. Checked as Wine lays
// the box's text out (it knows isolates) and as a layout that predates isolates would (the
// isolate controls taken out: closing marks must end what the quoted text opened).
TEST_F(WindowTest, TheBoxReadsLeftToRightWhateverTheQuotedTextHolds) {
    form->SetErrorPresenter([this](const std::wstring& title, const std::wstring& text) {
        errors.push_back({title, text});
        SetTimer(nullptr, 0, 20, HandTheBoxOver);
        ShowErrorBox(application->Handle(), title, text);
    });
    Show();
    const std::wstring tail = L"' is not a valid floating point value.";
    const std::wstring typedTexts[] = {
        L"12\u202E34",            // RIGHT-TO-LEFT OVERRIDE
        L"\u202Eab cd",           // an overridden text with a blank
        L"\u202E\u202E12\u202C",  // two overrides, one closed
        L"\u202Bx",               // RIGHT-TO-LEFT EMBEDDING
        L"12\u2069\u202E34",      // a stray POP DIRECTIONAL ISOLATE first
        L"\u2067\u202E12",        // an isolate left open
        L"\u05D0\u05D1",          // Hebrew letters
        L"\u200F12",              // RIGHT-TO-LEFT MARK before digits
    };
    for (const std::wstring& typed : typedTexts) {
        std::wstring boxText;
        HFONT font = nullptr;
        LONG_PTR boxStyle = 0, textStyle = 0;
        lookAtTheBox = [&](HWND box) {
            HWND message = GetDlgItem(box, 0xFFFF);
            boxText = WindowText(message);
            font = reinterpret_cast<HFONT>(SendMessageW(message, WM_GETFONT, 0, 0));
            boxStyle = GetWindowLongPtrW(box, GWL_EXSTYLE);
            textStyle = GetWindowLongPtrW(message, GWL_EXSTYLE);
        };
        SetText(Edit(1), typed);
        lookAtTheBox = nullptr;
        const std::string what = Readable(typed);
        ASSERT_FALSE(boxText.empty()) << what;
        EXPECT_FALSE(boxStyle & (WS_EX_LAYOUTRTL | WS_EX_RTLREADING | WS_EX_RIGHT)) << what;
        EXPECT_FALSE(textStyle & (WS_EX_LAYOUTRTL | WS_EX_RTLREADING | WS_EX_RIGHT)) << what;
        EXPECT_TRUE(ReadsFromHeadToTail(boxText, L"'", tail, font)) << what;
        std::wstring withoutIsolates;
        for (wchar_t ch : boxText) {
            if (ch < 0x2066 || ch > 0x2069) withoutIsolates += ch;
        }
        EXPECT_TRUE(ReadsFromHeadToTail(withoutIsolates, L"'", tail, font))
            << what << " without isolates";
    }
    EXPECT_EQ(errors.size(), std::size(typedTexts));
}

// A box is always in sight while it holds the window: never larger than the work area, its OK
// button on the screen, however long the message, and never minimized. A message too long for
// the system's box gets the program's own, which scrolls.
TEST_F(WindowTest, TheBoxStaysInSightWhateverItsMessage) {
    Show();
    const std::wstring tail = L"x' is not a valid floating point value.";
    std::wstring blanks;
    for (int i = 0; i < 20000; ++i) blanks += L"1234 ";
    struct Case {
        const char* what;
        std::wstring text;
        bool systemBox;
    };
    const Case cases[] = {
        {"short", L"'x" + tail, true},
        {"300 digits", L"'" + std::wstring(300, L'7') + tail, false},
        {"100,000 digits", L"'" + std::wstring(100000, L'7') + tail, false},
        {"100 kB with blanks", L"'" + blanks + tail, false},
    };
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    for (const Case& c : cases) {
        bool seen = false, systemBox = false, multiLine = false, readOnly = false, scrolls = false;
        bool boxInside = false, okInside = false, enabledWhileShown = true;
        bool minimized = false, hidden = false, mainHidden = false, applicationMinimized = false;
        HWND owner = nullptr;
        std::wstring title, shown;
        std::size_t fieldLines = 0;  // as the field lays them out
        lookAtTheBox = [&](HWND box) {
            seen = true;
            owner = GetWindow(box, GW_OWNER);
            title = WindowText(box);
            systemBox = GetDlgItem(box, 0xFFFF) != nullptr;
            if (HWND field = ChildOfClass(box, L"Edit")) {
                const LONG_PTR style = GetWindowLongPtrW(field, GWL_STYLE);
                multiLine = style & ES_MULTILINE;
                readOnly = style & ES_READONLY;
                scrolls = style & WS_VSCROLL;
                shown = WindowText(field);
                fieldLines = static_cast<std::size_t>(SendMessageW(field, EM_GETLINECOUNT, 0, 0));
            }
            RECT boxPlace{}, okPlace{};
            GetWindowRect(box, &boxPlace);
            GetWindowRect(GetDlgItem(box, IDOK), &okPlace);
            boxInside = Inside(boxPlace, work);
            okInside = Inside(okPlace, boxPlace) && okPlace.right > okPlace.left;
            enabledWhileShown =
                IsWindowEnabled(form->Handle()) || IsWindowEnabled(application->Handle());
            // Every way to minimize it, or the program behind it.
            SendMessageW(box, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            ShowWindow(box, SW_MINIMIZE);
            SendMessageW(application->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
            SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
            minimized = IsIconic(box);
            hidden = !IsWindowVisible(box);
            mainHidden = !IsWindowVisible(form->Handle());
            applicationMinimized = IsIconic(application->Handle());
        };
        SetTimer(nullptr, 0, 20, HandTheBoxOver);
        const DWORD start = GetTickCount();
        ShowErrorBox(application->Handle(), ApplicationTitle(), c.text);
        const DWORD took = GetTickCount() - start;
        lookAtTheBox = nullptr;
        ASSERT_TRUE(seen) << c.what;
        EXPECT_EQ(systemBox, c.systemBox) << c.what;
        EXPECT_EQ(owner, application->Handle()) << c.what;
        EXPECT_EQ(title, ApplicationTitle()) << c.what;
        EXPECT_TRUE(boxInside) << c.what;
        EXPECT_TRUE(okInside) << c.what;
        EXPECT_FALSE(enabledWhileShown) << c.what;
        EXPECT_FALSE(minimized) << c.what;
        EXPECT_FALSE(hidden) << c.what;
        EXPECT_FALSE(mainHidden) << c.what;
        EXPECT_FALSE(applicationMinimized) << c.what;
        if (!c.systemBox) {
            EXPECT_TRUE(multiLine && readOnly && scrolls) << c.what;
            // Whole, in lines the field need not break again.
            std::wstring joined;
            std::size_t longest = 0, line = 0;
            for (wchar_t ch : shown) {
                if (ch == L'\r' || ch == L'\n') {
                    line = 0;
                    continue;
                }
                joined += ch;
                longest = std::max(longest, ++line);
            }
            EXPECT_EQ(joined, BoxText(c.text)) << c.what;
            EXPECT_LE(longest, 60u) << c.what;
            // The field wide enough for them: none broken again.
            EXPECT_EQ(fieldLines, 1 + std::count(shown.begin(), shown.end(), L'\n')) << c.what;
        }
        std::printf("%s: shown and closed in %lu ms\n", c.what, took);
        Pump();
        EXPECT_TRUE(IsWindowEnabled(form->Handle())) << c.what;
        EXPECT_EQ(GetActiveWindow(), form->Handle()) << c.what;
    }
}

// The long box's layout on a small screen, for the message fonts of several display scales: the
// box inside the work area, OK and the text field inside its client area, one above the other.
// (The system's sizes here are those of Wine at each scale; a font of 95-pixel lines is a 640 x
// 480 screen at a scale of about 700 %, where the box once reached 2 pixels below the screen.)
TEST(LongBoxLayout, InsideASmallWorkAreaWhateverTheFont) {
    struct Case {
        const char* what;
        RECT work;
        LongBoxMeasures measures;  // line, average, widest, icon, scroll bar, edges, frame
    };
    const Case cases[] = {
        {"640 x 480 at 96 dpi", {0, 0, 640, 480}, {13, 5, 20000, 32, 16, 4, {6, 25}}},
        {"640 x 480 at 144 dpi", {0, 0, 640, 480}, {20, 8, 20000, 48, 24, 4, {6, 36}}},
        {"640 x 480 at 192 dpi", {0, 0, 640, 480}, {27, 11, 20000, 64, 32, 4, {6, 43}}},
        {"640 x 480, lines of 95 pixels", {0, 0, 640, 480}, {95, 40, 20000, 256, 96, 4, {6, 30}}},
        {"640 x 480, a taskbar above", {0, 40, 640, 480}, {27, 11, 20000, 64, 32, 4, {6, 43}}},
        {"one short line at 96 dpi", {0, 0, 640, 480}, {13, 5, 60, 32, 16, 4, {6, 25}}},
    };
    const auto inside = [](const RECT& inner, const RECT& outer) {
        return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
               inner.bottom <= outer.bottom && inner.right > inner.left && inner.bottom > inner.top;
    };
    for (const Case& c : cases) {
        const LongBoxLayout layout = LayOutLongBox(c.measures, c.work);
        EXPECT_TRUE(inside(layout.box, c.work))
            << c.what << ": " << layout.box.left << "," << layout.box.top << " " << layout.box.right
            << "," << layout.box.bottom;
        const RECT client{0, 0, layout.box.right - layout.box.left - c.measures.frame.cx,
                          layout.box.bottom - layout.box.top - c.measures.frame.cy};
        EXPECT_TRUE(inside(layout.ok, client)) << c.what;
        EXPECT_TRUE(inside(layout.text, client)) << c.what;
        EXPECT_LE(layout.text.bottom, layout.ok.top) << c.what;
    }
}

// Keys typed before the box came up, still queued for the field, are not dispatched inside the
// box's message loop: no change of the field, no second box, while one is shown.
TEST_F(WindowTest, KeysQueuedForTheFieldAreDroppedUnderTheBox) {
    int shown = 0;
    form->SetErrorPresenter([&](const std::wstring& title, const std::wstring& text) {
        errors.push_back({title, text});
        ++shown;
        SetTimer(nullptr, 0, 20, HandTheBoxOver);
        ShowErrorBox(application->Handle(), title, text);
    });
    Show();
    SetFocus(Edit(1));
    SendMessageW(Edit(1), EM_SETSEL, 0, -1);
    for (wchar_t c : std::wstring(L"x5")) PostMessageW(Edit(1), WM_CHAR, c, 1);
    Pump();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Text(Edit(1)), L"x");
    EXPECT_EQ(GetFocus(), Edit(1));
    Chars(L"5");  // after the box, typing goes on
    EXPECT_EQ(Text(Edit(1)), L"x5");
    EXPECT_EQ(shown, 2);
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
    for (const UINT command : {UINT{SC_RESTORE}, UINT{SC_MINIMIZE}, UINT{SC_CLOSE}})
        EXPECT_NE(GetMenuState(menu, command, MF_BYCOMMAND), UINT(-1)) << command;
    for (const UINT command : {UINT{SC_MOVE}, UINT{SC_SIZE}, UINT{SC_MAXIMIZE}})
        EXPECT_EQ(GetMenuState(menu, command, MF_BYCOMMAND), UINT(-1)) << command;
}

// Minimized from its own minimize box or from the taskbar button, the program hides behind the
// button; restored, the window comes back unchanged, with the focus on the field that had it. The
// system uses the low four bits of a system command itself (0xF022 is the minimize of a double
// click, say): they change nothing.
TEST_F(WindowTest, MinimizedBehindTheTaskbarButtonAndRestoredUnchanged) {
    for (const auto& [fromTheTaskbar, lowBits] :
         {std::pair{false, 0}, std::pair{true, 0}, std::pair{false, 2}, std::pair{true, 0xF}}) {
        SetUp();
        Show();
        Choose(MenuItem::EMISJA);
        Type(Edit(2), L"55");
        SendMessageW(Edit(2), EM_SETSEL, 1, 2);
        SendMessageW(fromTheTaskbar ? application->Handle() : form->Handle(), WM_SYSCOMMAND,
                     static_cast<WPARAM>(SC_MINIMIZE | lowBits), 0);
        Pump();
        EXPECT_TRUE(IsIconic(application->Handle())) << fromTheTaskbar << " " << lowBits;
        EXPECT_FALSE(IsWindowVisible(form->Handle())) << fromTheTaskbar << " " << lowBits;
        SendMessageW(application->Handle(), WM_SYSCOMMAND,
                     static_cast<WPARAM>(SC_RESTORE | lowBits), 0);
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
