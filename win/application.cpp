#include "win/application.h"

#include "win/program_title.h"
#include "win/window_class.h"

namespace decybel {

namespace {

constexpr wchar_t kApplicationClass[] = L"TApplication";
// Sent to itself once the application window has been activated: the activation goes on to the
// main window when the message comes, not inside the activation itself.
constexpr UINT kActivateMainWindow = WM_APP + 1;

}  // namespace

TApplication::TApplication() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterProgramClass(kApplicationClass, &WindowProcOf<TApplication>);
    // A captioned popup of no size in the middle of the screen: nothing of it is seen but its
    // taskbar button and its place in the task switcher.
    window_ = CreatedWindow(
        CreateWindowExW(0, kApplicationClass, ApplicationTitle().c_str(),
                        WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                        GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                        nullptr, nullptr, instance, this),
        "the application window");
    const HMENU systemMenu = GetSystemMenu(window_, FALSE);
    for (const UINT command : {UINT{SC_MAXIMIZE}, UINT{SC_SIZE}, UINT{SC_MOVE}})
        DeleteMenu(systemMenu, command, MF_BYCOMMAND);
}

TApplication::~TApplication() {
    if (window_ && IsWindow(window_)) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

void TApplication::ShowMainWindow(int showCommand) {
    switch (showCommand) {
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
        case SW_SHOWMINNOACTIVE:
        case SW_FORCEMINIMIZE: ShowWindow(window_, SW_SHOWMINNOACTIVE); return;
        default:
            ShowWindow(window_, SW_SHOWNOACTIVATE);
            ShowWindow(main_, showCommand);
            UpdateWindow(main_);
    }
}

void TApplication::Minimize() {
    // An error box holds the program (its windows disabled) until OK: not hidden behind the
    // taskbar button meanwhile, with the box.
    if (!IsWindowEnabled(window_)) return;
    // Hidden first, the main window keeps its focused field for the restore.
    if (main_) ShowWindow(main_, SW_HIDE);
    ShowWindow(window_, SW_MINIMIZE);
}

void TApplication::Restore() {
    if (IsIconic(window_)) ShowWindow(window_, SW_RESTORE);
    if (!main_) return;
    ShowWindow(main_, SW_SHOW);
    SetForegroundWindow(main_);
    SetActiveWindow(main_);
}

LRESULT TApplication::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SYSCOMMAND:
            switch (wParam & 0xFFF0) {
                case SC_MINIMIZE: Minimize(); return 0;
                case SC_RESTORE: Restore(); return 0;
                default: break;
            }
            break;
        case WM_CLOSE:
            // Close on the taskbar button closes the main window, as its close box does.
            if (main_) SendMessageW(main_, WM_CLOSE, 0, 0);
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0)
                PostMessageW(window_, kActivateMainWindow, 0, 0);
            return 0;
        case kActivateMainWindow:
            // While an error box is up the main window is disabled and the box keeps the
            // activation.
            if (main_ && GetActiveWindow() == window_ && IsWindowVisible(main_) &&
                IsWindowEnabled(main_)) {
                SetActiveWindow(main_);
            }
            return 0;
        case WM_QUERYENDSESSION: return TRUE;
        default: break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace decybel
