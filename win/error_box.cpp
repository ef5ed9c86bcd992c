#include "win/error_box.h"

namespace decybel {

void ShowErrorBox(HWND owner, const std::wstring& title, const std::wstring& text) {
    if (HWND captured = GetCapture()) SendMessageW(captured, WM_CANCELMODE, 0, 0);
    MessageBoxW(owner, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace decybel
