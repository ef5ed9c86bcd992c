#include "win/field_procedure.h"

#include <cwchar>
#include <string>
#include <string_view>
#include <utility>

#include "form/field_input.h"

namespace decybel {

namespace {

constexpr bool IsHighSurrogate(WPARAM c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(WPARAM c) { return c >= 0xDC00 && c <= 0xDFFF; }
// The characters that an edit control inserts when typed; the others are its commands
// (Backspace, Ctrl+A, Ctrl+C, ...) or nothing.
constexpr bool Inserts(WPARAM c) { return c >= 0x20 && c != 0x7F; }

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

// The clipboard's text up to its first line break. A wchar_t is a UTF-16 unit on Windows.
std::wstring_view FirstLineOf(std::wstring_view text) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    const std::u16string_view line =
        FirstLine(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
    return text.substr(0, line.size());
}

std::size_t LengthOf(LPARAM text) {
    const auto* chars = reinterpret_cast<const wchar_t*>(text);
    return chars ? std::wcslen(chars) : 0;
}

}  // namespace

void FieldProcedure::Attach(HWND edit, WNDPROC procedure) {
    Detach();
    edit_ = edit;
    ours_ = procedure;
    own_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

void FieldProcedure::Detach() {
    if (!edit_) return;
    // Only while ours is the field's procedure: one put in front of it later keeps calling ours,
    // which then finds no owner and calls the class's own (ControlProcOf).
    if (IsWindow(edit_) &&
        GetWindowLongPtrW(edit_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(ours_)) {
        SetWindowLongPtrW(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own_));
    }
    edit_ = nullptr;
    held_ = 0;
}

bool FieldProcedure::Takes(std::size_t inserted, bool whole, FormController& form) {
    const auto length = static_cast<std::size_t>(Own(WM_GETTEXTLENGTH, 0, 0));
    if (length + inserted <= kLongestFieldText) return true;  // the common case: no selection asked
    DWORD start = 0, end = 0;
    if (!whole) {
        Own(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    }
    const std::size_t selected = whole ? length : std::size_t{end} - std::size_t{start};
    if (TakesWhole(length, selected, inserted)) return true;
    form.TextRefused(length - selected + inserted);
    return false;
}

void FieldProcedure::Type(WPARAM character, LPARAM lParam, FormController& form) {
    if (Inserts(character) && !ReadOnly() && !Takes(1, false, form)) return;
    Own(WM_CHAR, character, lParam);
}

void FieldProcedure::Paste() {
    if (ReadOnly() || !IsClipboardFormatAvailable(CF_UNICODETEXT)) return;
    const std::wstring line(FirstLineOf(ClipboardText(edit_)));
    // Through the field's procedure, where the length is checked.
    SendMessageW(edit_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
}

LRESULT FieldProcedure::Message(UINT message, WPARAM wParam, LPARAM lParam, FormController& form) {
    switch (message) {
        case WM_NCDESTROY: {
            const HWND edit = edit_;
            const WNDPROC own = own_;
            Detach();
            return CallWindowProcW(own, edit, message, wParam, lParam);
        }
        // Every paste into the field comes as WM_PASTE, whichever way the user asked for it.
        case WM_PASTE: Paste(); return 0;
        case EM_REPLACESEL:
            if (!Takes(LengthOf(lParam), false, form)) return 0;
            break;
        case WM_SETTEXT:
            if (!Takes(LengthOf(lParam), true, form)) return FALSE;
            break;
        case WM_CHAR:
        case WM_IME_CHAR:
            // The two halves of a character outside the Basic Multilingual Plane come as two
            // messages: the first is held until the second comes, and both go in as one change.
            if (held_ && IsLowSurrogate(wParam)) {
                const wchar_t pair[] = {static_cast<wchar_t>(held_), static_cast<wchar_t>(wParam),
                                        L'\0'};
                held_ = 0;
                if (!ReadOnly())
                    SendMessageW(edit_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pair));
                return 0;
            }
            if (held_) Type(std::exchange(held_, 0), lParam, form);
            if (IsHighSurrogate(wParam)) {
                held_ = wParam;
                return 0;
            }
            Type(wParam, lParam, form);
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KILLFOCUS:
            // The keys that carry the two halves of a character given as Unicode input
            // (VK_PACKET) come between them; any other key, or the focus leaving, lets the held
            // half go in alone.
            if (held_ && !(message == WM_KEYDOWN && wParam == VK_PACKET)) {
                Type(std::exchange(held_, 0), 1, form);
            }
            break;
        default: break;
    }
    return Own(message, wParam, lParam);
}

}  // namespace decybel
