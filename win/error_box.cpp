#include "win/error_box.h"

#include <vector>

#include "form/error_text.h"
#include "win/long_message_box.h"
#include "win/utf16.h"

namespace decybel {

namespace {

// The program's windows that take input now: the box holds them off while it is shown.
BOOL CALLBACK CollectEnabled(HWND window, LPARAM windows) {
    if (IsWindowVisible(window) && IsWindowEnabled(window))
        reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

// While a box is shown no window of the program is minimized, by a command or by the system: a
// minimized box, or a box left behind a minimized program, would hold the window with nothing
// to be seen.
LRESULT CALLBACK RefuseMinimizing(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_MINMAX) {
        switch (LOWORD(lParam)) {
            case SW_MINIMIZE:
            case SW_SHOWMINIMIZED:
            case SW_SHOWMINNOACTIVE:
            case SW_FORCEMINIMIZE: return 1;
            default: break;
        }
    }
    if (code == HCBT_SYSCOMMAND && (wParam & 0xFFF0) == SC_MINIMIZE) return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The windows that the box holds off, while it is shown (one box at a time: the program's
// windows are disabled under it).
std::vector<HWND>* heldOff = nullptr;

bool IsHeldOff(HWND window) {
    if (!heldOff || !window) return false;
    for (HWND held : *heldOff) {
        if (window == held || IsChild(held, window)) return true;
    }
    return false;
}

// Keys already typed for a window of the program when the box came up (a second character
// queued behind the one that failed) would be dispatched inside the box's own message loop, to a
// field that the box holds off, and run the field's handling under the box: they are dropped, as
// the box takes the keyboard from the moment it is shown.
LRESULT CALLBACK DropHeldOffKeys(int code, WPARAM removed, LPARAM lParam) {
    auto& message = *reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && removed == PM_REMOVE && message.message >= WM_KEYFIRST &&
        message.message <= WM_KEYLAST && IsHeldOff(message.hwnd)) {
        message.message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, removed, lParam);
}

}  // namespace

std::wstring BoxText(const std::wstring& text) {
    std::wstring shown = Widen(IsolateQuotedText(Narrow(text)));
    const std::size_t open = shown.find(L'\'');
    const std::size_t close = shown.rfind(L'\'');
    if (open == std::wstring::npos || close <= open) return shown;
    std::size_t unclosed = 0;
    for (std::size_t i = open + 1; i < close; ++i) {
        switch (shown[i]) {
            case 0x202A:  // LRE
            case 0x202B:  // RLE
            case 0x202D:  // LRO
            case 0x202E:  // RLO
                ++unclosed;
                break;
            case 0x202C:  // PDF
                if (unclosed > 0) --unclosed;
                break;
            default: break;
        }
    }
    shown.insert(close, unclosed, wchar_t(0x202C));
    return shown;
}

void ShowErrorBox(HWND owner, const std::wstring& title, const std::wstring& text) {
    if (HWND captured = GetCapture()) SendMessageW(captured, WM_CANCELMODE, 0, 0);
    const HWND active = GetActiveWindow();
    const HMONITOR monitor = MonitorFromWindow(active ? active : owner, MONITOR_DEFAULTTONEAREST);
    const std::wstring shown = BoxText(text);
    std::vector<HWND> disabled;
    EnumThreadWindows(GetCurrentThreadId(), CollectEnabled, reinterpret_cast<LPARAM>(&disabled));
    for (HWND window : disabled) EnableWindow(window, FALSE);
    const HHOOK hook = SetWindowsHookExW(WH_CBT, RefuseMinimizing, nullptr, GetCurrentThreadId());
    std::vector<HWND>* const outerHeldOff = heldOff;
    heldOff = &disabled;
    const HHOOK keys =
        SetWindowsHookExW(WH_GETMESSAGE, DropHeldOffKeys, nullptr, GetCurrentThreadId());
    if (IsTooLongForMessageBox(shown, monitor)) {
        ShowLongMessageBox(owner, monitor, title, shown);
    } else {
        MessageBoxW(owner, shown.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
    }
    if (keys) UnhookWindowsHookEx(keys);
    heldOff = outerHeldOff;
    if (hook) UnhookWindowsHookEx(hook);
    for (HWND window : disabled) {
        if (IsWindow(window)) EnableWindow(window, TRUE);
    }
    if (active && IsWindow(active)) SetActiveWindow(active);
}

}  // namespace decybel
