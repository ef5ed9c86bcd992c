#include "win/one_line_paste.h"

#include <commctrl.h>

namespace decybel {

namespace {

std::wstring ClipboardText(HWND owner) {
    std::wstring text;
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            // A clipboard text ends at its NUL, or at the end of its block, whichever comes first.
            const std::size_t room = GlobalSize(data) / sizeof(wchar_t);
            std::size_t length = 0;
            while (length < room && chars[length] != L'\0') ++length;
            text.assign(chars, length);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// Every paste into the field comes as WM_PASTE, whichever way the user asked for it.
LRESULT CALLBACK FieldProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR) {
    if (message == WM_NCDESTROY) RemoveWindowSubclass(edit, FieldProc, 0);
    if (message == WM_PASTE && !(GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY)) {
        const std::wstring text(FirstLine(ClipboardText(edit)));
        if (IsClipboardFormatAvailable(CF_UNICODETEXT)) {
            SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
        }
        return 0;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

std::wstring_view FirstLine(std::wstring_view text) {
    return text.substr(0, text.find_first_of(L"\r\n"));
}

void PasteFirstLineOnly(HWND edit) { SetWindowSubclass(edit, FieldProc, 0, 0); }

}  // namespace decybel
