#include "win/Unit1.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "form/access_keys.h"
#include "form/display_density.h"
#include "form/window_place.h"
#include "win/error_box.h"
#include "win/program_title.h"
#include "win/utf16.h"
#include "win/window_class.h"

namespace decybel {

namespace {

constexpr wchar_t kWindowClass[] = L"TForm1";
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX |
                               WS_CLIPCHILDREN;  // fixed single border, no maximize box

constexpr UINT ControlId(std::size_t index) { return 1000 + static_cast<UINT>(index); }

COLORREF ToColorRef(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

std::wstring TextOf(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    const int length = GetWindowTextW(control, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    return text;
}

// The height of "0" in `font`, as the window font's text height is measured.
int TextHeight(HDC dc, HFONT font) {
    const Selected selected(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, L"0", 1, &size);
    return size.cy;
}

Font MakeFont(const FontDesign& font, int characterHeight) {
    return Font(CreateFontW(-characterHeight, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE,
                            FALSE, FALSE, font.charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                            Widen(font.face).c_str()));
}

TShiftState CurrentShiftState() {
    // The thread's whole keyboard state in one look: under Wine each look is a call to its server.
    BYTE keys[256] = {};
    if (!GetKeyboardState(keys)) return 0;
    TShiftState shift = 0;
    if (keys[VK_SHIFT] & 0x80) shift |= ssShift;
    if (keys[VK_MENU] & 0x80) shift |= ssAlt;
    if (keys[VK_CONTROL] & 0x80) shift |= ssCtrl;
    return shift;
}

}  // namespace

TForm1::TForm1(TApplication& application)
    : application_(application), controller_(*this, Narrow(ApplicationTitle())) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterProgramClass(kWindowClass, &WindowProcOf<TForm1>);
    background_ = Brush(CreateSolidBrush(ToColorRef(kWindow.colour)));

    CreateFonts(WindowContext(nullptr).Get());
    CreateMenus();

    RECT outer{0, 0, Scaled(kWindow.clientWidth), Scaled(kWindow.clientHeight)};
    AdjustWindowRectEx(&outer, kWindowStyle, TRUE, 0);
    window_ = CreatedWindow(
        CreateWindowExW(0, kWindowClass, Widen(kWindow.caption).c_str(), kWindowStyle,
                        Scaled(kWindow.left), Scaled(kWindow.top), outer.right - outer.left,
                        outer.bottom - outer.top, application_.Handle(), menuBar_, instance, this),
        "the main window");
    application_.SetMainWindow(window_);
    // A menu bar that takes more than one line pushes the client area down: grow the window so
    // that the client area keeps its designed size below it.
    RECT client{};
    GetClientRect(window_, &client);
    const int missing = Scaled(kWindow.clientHeight) - (client.bottom - client.top);
    if (missing != 0) {
        SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left,
                     outer.bottom - outer.top + missing,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    PlaceOnScreen();
    CreateControls();

    errorPresenter_ = [this](const std::wstring& title, const std::wstring& text) {
        decybel::ShowErrorBox(application_.Handle(), title, text);
    };
    // Change handling starts only now that the form's texts are in place: loading them raises
    // none.
    controller_.Created();
}

TForm1::~TForm1() {
    if (application_.MainWindow() == window_) application_.SetMainWindow(nullptr);
    // The window takes its controls and its menu with it; the fields' names and procedures go
    // first.
    for (std::size_t i = 0; i < kControlCount; ++i) {
        if (kControls[i].kind == ControlKind::Edit && controls_[i]) fieldNames_.Clear(controls_[i]);
        fields_[i].Detach();
    }
    if (window_ && IsWindow(window_)) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    } else if (menuBar_) {
        DestroyMenu(menuBar_);
    }
}

void TForm1::CreateFonts(HDC screen) {
    // The window font takes the display's density; the controls' own fonts, positions and sizes
    // follow the height of its "0" against that height at the design density. At 96 dots per
    // inch nothing is scaled, whichever font stands in for the designed one.
    const FontDesign& windowFont = Design(kWindow.font);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    designTextHeight_ = TextHeight(screen, MakeFont(windowFont, windowFont.characterHeight).Get());
    if (designTextHeight_ <= 0) designTextHeight_ = kWindow.designTextHeight;  // nothing measured
    const std::size_t windowKey = static_cast<std::size_t>(kWindow.font);
    fonts_[windowKey] = MakeFont(windowFont, MulDiv(windowFont.characterHeight, dpi, 96));
    textHeight_ = TextHeight(screen, fonts_[windowKey].Get());
    if (textHeight_ <= 0) textHeight_ = designTextHeight_;
    for (std::size_t key = 0; key < kFonts.size(); ++key) {
        if (key != windowKey)
            fonts_[key] = MakeFont(kFonts[key], Scaled(kFonts[key].characterHeight));
    }
}

void TForm1::CreateMenus() {
    // The captions with their access keys, level by level, are the form's (MarkedMenuCaption).
    dropDown_ = CreatePopupMenu();
    menuBar_ = CreateMenu();
    for (std::size_t i = 0; i < kMenu.size(); ++i) {
        const auto item = static_cast<MenuItem>(i);
        const MenuItemDesign& design = kMenu[i];
        if (design.onMenuBar) continue;
        if (IsSeparator(item)) {
            AppendMenuW(dropDown_, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        AppendMenuW(dropDown_,
                    static_cast<UINT>(MF_STRING | (design.checked ? MF_CHECKED : MF_UNCHECKED)),
                    CommandOf(item), FromU16(MarkedMenuCaption(item)).c_str());
    }
    // The one item of the bar opens the drop-down.
    AppendMenuW(menuBar_, MF_POPUP, reinterpret_cast<UINT_PTR>(dropDown_),
                FromU16(MarkedMenuCaption(MenuItem::Funkcja1)).c_str());
}

void TForm1::CreateControls() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // Labels are created at the size of their captions, measured once in one memory context.
    const MemoryContext measure;
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const ControlDesign& c = kControls[i];
        SIZE size{Scaled(c.width), Scaled(c.height)};
        const wchar_t* windowClass = L"STATIC";
        DWORD style = WS_CHILD | WS_VISIBLE;
        DWORD exStyle = 0;
        switch (c.kind) {
            case ControlKind::Edit:
                windowClass = L"EDIT";
                style |= ES_LEFT | ES_AUTOHSCROLL | (c.tabStop ? WS_TABSTOP : 0);
                exStyle = WS_EX_CLIENTEDGE;
                break;
            case ControlKind::Label:
                // Captions are plain text: an "&" in one underlines nothing.
                style |= SS_LEFTNOWORDWRAP | SS_NOPREFIX;
                size = FittedSize(static_cast<Control>(i), Widen(c.text), measure.Get());
                break;
            case ControlKind::Button:
                windowClass = L"BUTTON";
                style |= static_cast<DWORD>(BS_PUSHBUTTON | (c.tabStop ? WS_TABSTOP : 0));
                break;
        }
        HWND control = CreatedWindow(
            CreateWindowExW(exStyle, windowClass, Widen(c.text).c_str(), style, Scaled(c.left),
                            Scaled(c.top), size.cx, size.cy, window_,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ControlId(i))), instance,
                            nullptr),
            std::string("the control ") + c.name);
        controls_[i] = control;
        SendMessageW(control, WM_SETFONT,
                     reinterpret_cast<WPARAM>(fonts_[static_cast<std::size_t>(c.font)].Get()),
                     FALSE);
        if (c.kind == ControlKind::Edit) {
            // The control's own limit would cut a text to what fits: the field's procedure
            // takes a text whole or refuses it.
            SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
            fields_[i].Attach(control, &ControlProcOf<TForm1>);
        }
    }
}

void TForm1::PlaceOnScreen() {
    // The designed place, unless part of the window would be off the available area of the
    // screen it is on (a small screen, a high display scale): then only as far in as needed.
    const ScreenPoint designed{Scaled(kWindow.left), Scaled(kWindow.top)};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromPoint({designed.x, designed.y}, MONITOR_DEFAULTTONEAREST),
                         &monitor)) {
        return;
    }
    const RECT& work = monitor.rcWork;
    RECT outer{};
    GetWindowRect(window_, &outer);
    const ScreenPoint place =
        PlaceInside(designed, {outer.right - outer.left, outer.bottom - outer.top},
                    {work.left, work.top, work.right - work.left, work.bottom - work.top});
    if (place != designed) {
        SetWindowPos(window_, nullptr, place.x, place.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

int TForm1::Scaled(int designPixels) const {
    return ScaledToDensity(designPixels, textHeight_, designTextHeight_);
}

void TForm1::SetErrorPresenter(ErrorPresenter presenter) { errorPresenter_ = std::move(presenter); }

void TForm1::Show(int showCommand) { application_.ShowMainWindow(showCommand); }

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: {
            RECT client{};
            GetClientRect(window_, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, background_.Get());
            return 1;
        }
        case WM_CTLCOLORSTATIC: {
            // Labels are drawn on the window's yellow, in the colour of their font (the header
            // line's blue) or the system's.
            const auto dc = reinterpret_cast<HDC>(wParam);
            const std::optional<Control> label = ControlOf(reinterpret_cast<HWND>(lParam));
            const std::optional<std::uint32_t> colour = label ? TextColourOf(*label) : std::nullopt;
            SetTextColor(dc, colour ? ToColorRef(*colour) : GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, ToColorRef(kWindow.colour));
            return reinterpret_cast<LRESULT>(background_.Get());
        }
        case WM_COMMAND:
            Command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_GETOBJECT:
            // An assistive client is here: the fields' names are served from now on.
            fieldNames_.Serve();
            return DefWindowProcW(window_, message, wParam, lParam);
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focused = GetFocus();
                focusBeforeDeactivation_ =
                    focused && GetParent(focused) == window_ ? focused : nullptr;
            } else {
                Activated(HIWORD(wParam) != 0);
            }
            return 0;
        case WM_NEXTDLGCTL:
            if (LOWORD(lParam) == 0) SelectNextControl(wParam != 0);
            return 0;
        case WM_SETTINGCHANGE:
            if (lParam && lstrcmpiW(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0) {
                controller_.RegionalSettingsChanged();
            }
            return 0;
        case WM_SYSCOMMAND:
            // The main window's minimize box minimizes the program to its taskbar button.
            if ((wParam & 0xFFF0) == SC_MINIMIZE) {
                application_.Minimize();
                return 0;
            }
            return DefWindowProcW(window_, message, wParam, lParam);
        case WM_CLOSE:
            // Closing the main window ends the program, without a question.
            PostQuitMessage(0);
            return 0;
        case WM_QUERYENDSESSION: return TRUE;
        default: return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void TForm1::Activated(bool minimized) {
    // Activated while minimized (the taskbar button of a program started minimized): the first
    // activation is the first restore.
    if (minimized) return;
    if (!controller_.FirstActivationDone()) {
        controller_.Activated();
        return;
    }
    // Coming back from an error box or from another program: the focus goes back where it was,
    // the field's caret and selection as they were.
    HWND back = focusBeforeDeactivation_;
    SetFocus(back && IsWindowVisible(back) ? back : window_);
}

void TForm1::Command(UINT id, UINT notification, HWND control) {
    // A menu item sends its command alone; a control, its notification and itself.
    if (!control) {
        for (std::size_t i = 0; i < kMenu.size(); ++i) {
            const auto item = static_cast<MenuItem>(i);
            if (id == CommandOf(item)) controller_.Chosen(item);
        }
        return;
    }
    const std::optional<Control> sender = ControlOf(control);
    if (!sender) return;
    if (notification == EN_CHANGE) controller_.Changed(*sender);
    if (notification == BN_CLICKED) controller_.Clicked(*sender);
}

LRESULT TForm1::ControlMessage(HWND field, UINT message, WPARAM wParam, LPARAM lParam) {
    const std::optional<Control> control = ControlOf(field);
    if (!control) {  // never one of ours: the control's class answers, as for no owner
        return CallWindowProcW(reinterpret_cast<WNDPROC>(GetClassLongPtrW(field, GCLP_WNDPROC)),
                               field, message, wParam, lParam);
    }
    // An assistive client asks the field itself: its name is served before it answers.
    if (message == WM_GETOBJECT) fieldNames_.Serve();
    return fields_[static_cast<std::size_t>(*control)].Message(message, wParam, lParam,
                                                               controller_);
}

std::optional<Control> TForm1::ControlOf(HWND control) const {
    // Each control has its place in the form's table as its identifier.
    const auto id = static_cast<UINT>(GetDlgCtrlID(control));
    if (id < ControlId(0) || id >= ControlId(kControlCount)) return std::nullopt;
    const std::size_t index = id - ControlId(0);
    if (controls_[index] != control) return std::nullopt;
    return static_cast<Control>(index);
}

bool TForm1::PreTranslateMessage(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    if (message.hwnd != window_ && GetParent(message.hwnd) != window_) return false;
    return controller_.KeyDown(static_cast<WORD>(message.wParam), CurrentShiftState());
}

HWND TForm1::ActiveControl() const {
    HWND focused = GetFocus();
    for (std::size_t i = 0; i < kTabOrderCount; ++i) {
        if (controls_[i] && controls_[i] == focused) return focused;
    }
    return nullptr;
}

void TForm1::UpdateDecimalSeparator() { controller_.RegionalSettingsChanged(); }

SIZE TForm1::FittedSize(Control label, HDC dc) const {
    std::wstring text = TextOf(ControlHandle(label));
    return FittedSize(label, text, dc);
}

SIZE TForm1::FittedSize(Control label, std::wstring text, HDC dc) const {
    // An empty caption keeps the height of a line.
    if (text.empty()) text = L" ";
    const Selected font(dc, fonts_[static_cast<std::size_t>(Design(label).font)].Get());
    RECT bounds{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds,
              DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

void TForm1::FitLabel(Control label) {
    const SIZE size = FittedSize(label, MemoryContext().Get());
    SetWindowPos(ControlHandle(label), nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::FormActivate(HWND) { controller_.FormActivate(); }
void TForm1::Edit1Change(HWND) { controller_.Edit1Change(); }
void TForm1::Edit2Change(HWND) { controller_.Edit2Change(); }
void TForm1::Edit3Change(HWND) { controller_.Edit3Change(); }
void TForm1::Edit4Change(HWND) { controller_.Edit4Change(); }
void TForm1::FormKeyDown(HWND, WORD& Key, TShiftState Shift) {
    controller_.FormKeyDown(Key, Shift);
}
void TForm1::Button_koniecClick(HWND) { controller_.Button_koniecClick(); }
void TForm1::SUMAClick(HWND) { controller_.SUMAClick(); }
void TForm1::SREDNIAClick(HWND) { controller_.SREDNIAClick(); }
void TForm1::EMISJAClick(HWND) { controller_.EMISJAClick(); }
void TForm1::PROPAGACJAClick(HWND) { controller_.PROPAGACJAClick(); }
void TForm1::Koniec1Click(HWND) { controller_.Koniec1Click(); }

std::string TForm1::Text(Control control) const { return Narrow(TextOf(ControlHandle(control))); }

void TForm1::SetText(Control control, std::string_view text) {
    HWND handle = ControlHandle(control);
    const std::wstring wide = Widen(text);
    if (Design(control).kind == ControlKind::Label) {
        SetWindowTextW(handle, wide.c_str());
        FitLabel(control);
        InvalidateRect(handle, nullptr, TRUE);
        return;
    }
    // As typing would: the same text changes nothing; any other runs the change handling (its
    // EN_CHANGE comes back through the window procedure) before SetWindowText returns.
    if (TextOf(handle) == wide) return;
    SetWindowTextW(handle, wide.c_str());
}

void TForm1::SetShown(Control control, bool shown) {
    HWND handle = ControlHandle(control);
    // A hidden field gives the focus up to the window itself, to no other control.
    if (!shown && GetFocus() == handle) SetFocus(window_);
    ShowWindow(handle, shown ? SW_SHOWNA : SW_HIDE);
}

bool TForm1::Shown(Control control) const {
    return (GetWindowLongPtrW(ControlHandle(control), GWL_STYLE) & WS_VISIBLE) != 0;
}

std::optional<Control> TForm1::Focused() const {
    const HWND focused = GetFocus();
    for (std::size_t i = 0; i < kTabOrderCount; ++i) {
        if (controls_[i] && controls_[i] == focused) return static_cast<Control>(i);
    }
    return std::nullopt;
}

bool TForm1::Qualifies(Control control) const {
    const HWND handle = ControlHandle(control);
    return IsWindowVisible(handle) && IsWindowEnabled(handle) &&
           (GetWindowLongPtrW(handle, GWL_STYLE) & WS_TABSTOP) != 0;
}

void TForm1::Focus(Control control) { SetFocus(ControlHandle(control)); }

void TForm1::SelectAll(Control field) { SendMessageW(ControlHandle(field), EM_SETSEL, 0, -1); }

void TForm1::SetChecked(MenuItem item, bool checked) {
    CheckMenuItem(dropDown_, CommandOf(item),
                  static_cast<UINT>(MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED)));
}

void TForm1::SetAccessibleName(Control field, std::string_view name) {
    fieldNames_.Name(ControlHandle(field), name);
}

std::string TForm1::RegionalDecimalSeparator() const {
    wchar_t buffer[8] = {};
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8);
    return Narrow(std::wstring_view(buffer, length > 1 ? static_cast<std::size_t>(length - 1) : 0));
}

ErrorBoxState TForm1::ShowErrorBox(std::string_view title, std::string_view text) {
    if (errorPresenter_) errorPresenter_(Widen(title), Widen(text));
    return ErrorBoxState::Closed;
}

void TForm1::Quit() { PostQuitMessage(0); }

}  // namespace decybel
