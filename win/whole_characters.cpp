#include "win/whole_characters.h"

#include <commctrl.h>

namespace decybel {

namespace {

constexpr bool IsHighSurrogate(WPARAM c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(WPARAM c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The held half lives in the subclass's reference data: 0 when nothing is held.
void Hold(HWND edit, WPARAM half);

void Insert(HWND edit, const wchar_t* text) {
    // As typing would: nothing goes into a read-only field.
    if (GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY) return;
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
}

LRESULT CALLBACK TypingProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR held) {
    switch (message) {
        case WM_NCDESTROY: RemoveWindowSubclass(edit, TypingProc, 0); break;
        case WM_CHAR:
            if (held && IsLowSurrogate(wParam)) {
                Hold(edit, 0);
                const wchar_t pair[] = {static_cast<wchar_t>(held), static_cast<wchar_t>(wParam),
                                        L'\0'};
                Insert(edit, pair);
                return 0;
            }
            if (held) {
                Hold(edit, 0);
                DefSubclassProc(edit, WM_CHAR, held, lParam);
            }
            if (IsHighSurrogate(wParam)) {
                Hold(edit, wParam);
                return 0;
            }
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KILLFOCUS:
            // The keys that carry the two halves of a character given as Unicode input
            // (VK_PACKET) come between them; any other key, or the focus leaving, lets the held
            // half go in alone.
            if (held && !(message == WM_KEYDOWN && wParam == VK_PACKET)) {
                Hold(edit, 0);
                DefSubclassProc(edit, WM_CHAR, held, 1);
            }
            break;
        default: break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

void Hold(HWND edit, WPARAM half) { SetWindowSubclass(edit, TypingProc, 0, half); }

}  // namespace

void TypeSurrogatePairsWhole(HWND edit) { SetWindowSubclass(edit, TypingProc, 0, 0); }

}  // namespace decybel
