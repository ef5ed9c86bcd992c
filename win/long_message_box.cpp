#include "win/long_message_box.h"

#include <algorithm>

namespace decybel {

namespace {

constexpr int kMessageId = 100;  // the field with the text
constexpr int kIconId = 101;
constexpr std::size_t kLongestMeasuredText = 2000;
constexpr std::size_t kLineWidth = 60;  // characters of a line of the long text, at most

RECT WorkArea(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) return info.rcWork;
    RECT all{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &all, 0);
    return all;
}

HFONT MessageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return nullptr;
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

// The text in lines of at most `width` characters, broken after the last blank of a line where
// it has one and anywhere else where it has none (never between the two halves of a character):
// the field then wraps short lines only, where it would look again and again through a whole page
// for a place to break it. Nothing is taken out; a line break is put in after the blank.
std::wstring InLines(const std::wstring& text, std::size_t width) {
    std::wstring lines;
    lines.reserve(text.size() + text.size() / width * 2 + 2);
    std::size_t start = 0;
    while (text.size() - start > width) {
        std::size_t end = start + width;
        const std::size_t blank = text.find_last_of(L' ', end - 1);
        if (blank != std::wstring::npos && blank >= start) {
            end = blank + 1;
        } else if (text[end] >= 0xDC00 && text[end] <= 0xDFFF) {
            --end;  // the low half stays with its high half
        }
        lines.append(text, start, end - start);
        lines += L"\r\n";
        start = end;
    }
    lines.append(text, start, std::wstring::npos);
    return lines;
}

struct BoxRequest {
    HMONITOR monitor;
    const std::wstring* title;
    std::wstring lines;  // the text in lines (InLines)
    HFONT font = nullptr;
};

// The width of the widest line of `lines` in the font selected into `dc`.
int WidestLine(HDC dc, const std::wstring& lines) {
    int widest = 0;
    for (std::size_t start = 0; start < lines.size();) {
        std::size_t end = lines.find(L'\r', start);
        if (end == std::wstring::npos) end = lines.size();
        SIZE size{};
        GetTextExtentPoint32W(dc, lines.data() + start, static_cast<int>(end - start), &size);
        widest = std::max<int>(widest, size.cx);
        start = end + 2;
    }
    return widest;
}

HWND Child(HWND box, const wchar_t* windowClass, const wchar_t* text, DWORD style, DWORD exStyle,
           int id, HFONT font) {
    HWND child = CreateWindowExW(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0,
                                 0, box, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
    if (child && font) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

// Lays the box out in pixels of the message font: the icon at the top left, the text field to
// its right, as wide as the widest line of the text and 12 lines high, as far as the work area
// allows, and OK centred below.
void LayOut(HWND box, const BoxRequest& request) {
    const HDC dc = GetDC(box);
    const HGDIOBJ old =
        SelectObject(dc, request.font ? request.font : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int widest = WidestLine(dc, request.lines);
    SelectObject(dc, old);
    ReleaseDC(box, dc);
    const int line = std::max<int>(metrics.tmHeight + metrics.tmExternalLeading, 8);
    const int average = std::max<int>(metrics.tmAveCharWidth, 4);
    const int margin = line;
    const int icon = GetSystemMetrics(SM_CXICON);
    const int buttonWidth = std::max(75 * line / 13, 6 * average);
    const int buttonHeight = line * 7 / 4;
    const int edge = 2 * GetSystemMetrics(SM_CXEDGE);

    const RECT work = WorkArea(request.monitor);
    const int workWidth = work.right - work.left, workHeight = work.bottom - work.top;
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(box, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(box, GWL_EXSTYLE));
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int frameWidth = frame.right - frame.left, frameHeight = frame.bottom - frame.top;

    const int roomWidth = workWidth - frameWidth - 3 * margin - icon;
    const int roomHeight = workHeight - frameHeight - 3 * margin - buttonHeight;
    const int fieldWidth = std::clamp(widest + 2 * average + GetSystemMetrics(SM_CXVSCROLL) + edge,
                                      std::min(roomWidth, 8 * average), std::max(roomWidth, 1));
    const int fieldHeight =
        std::clamp(12 * line + edge, std::min(roomHeight, 3 * line), std::max(roomHeight, 1));
    const int clientWidth = 3 * margin + icon + fieldWidth;
    const int clientHeight = 3 * margin + fieldHeight + buttonHeight;

    SetWindowPos(GetDlgItem(box, kIconId), nullptr, margin, margin, icon, icon, SWP_NOZORDER);
    SetWindowPos(GetDlgItem(box, kMessageId), nullptr, 2 * margin + icon, margin, fieldWidth,
                 fieldHeight, SWP_NOZORDER);
    SetWindowPos(GetDlgItem(box, IDOK), nullptr, (clientWidth - buttonWidth) / 2,
                 2 * margin + fieldHeight, buttonWidth, buttonHeight, SWP_NOZORDER);
    const int width = clientWidth + frameWidth, height = clientHeight + frameHeight;
    const int left = work.left + std::max(0, (workWidth - width) / 2);
    const int top = work.top + std::max(0, (workHeight - height) / 2);
    SetWindowPos(box, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            auto& request = *reinterpret_cast<BoxRequest*>(lParam);
            SetWindowTextW(box, request.title->c_str());
            const HMENU menu = GetSystemMenu(box, FALSE);
            for (const UINT command :
                 {UINT{SC_MINIMIZE}, UINT{SC_MAXIMIZE}, UINT{SC_SIZE}, UINT{SC_RESTORE}})
                DeleteMenu(menu, command, MF_BYCOMMAND);
            HWND icon = Child(box, L"STATIC", nullptr, SS_ICON, 0, kIconId, nullptr);
            SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_ERROR)),
                         0);
            HWND field = Child(box, L"EDIT", nullptr,
                               ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_TABSTOP | ES_LEFT,
                               WS_EX_CLIENTEDGE, kMessageId, request.font);
            SendMessageW(field, EM_SETLIMITTEXT, 0, 0);
            SetWindowTextW(field, request.lines.c_str());
            HWND ok = Child(box, L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0,
                            IDOK, request.font);
            LayOut(box, request);
            SetFocus(ok);
            return FALSE;  // the focus is set
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(box, IDOK);
                return TRUE;
            }
            return FALSE;
        case WM_SYSCOMMAND:
            // Not minimized, maximized or sized by any means: the box holds the program's windows
            // and must stay in sight until OK.
            switch (wParam & 0xFFF0) {
                case SC_MINIMIZE:
                case SC_MAXIMIZE:
                case SC_SIZE: SetWindowLongPtrW(box, DWLP_MSGRESULT, 0); return TRUE;
                default: return FALSE;
            }
        default: return FALSE;
    }
}

}  // namespace

bool IsTooLongForMessageBox(const std::wstring& text, HMONITOR monitor) {
    // Longer than this, a text cannot fit on any screen of today in a font one can read; it is
    // not measured, which would take a while for a page of text.
    if (text.size() > kLongestMeasuredText) return true;
    const RECT work = WorkArea(monitor);
    const LONG width = (work.right - work.left) / 4, height = (work.bottom - work.top) / 2;
    const HFONT font = MessageFont();
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    RECT bounds{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteDC(dc);
    if (font) DeleteObject(font);
    return bounds.right - bounds.left > width || bounds.bottom - bounds.top > height;
}

void ShowLongMessageBox(HWND owner, HMONITOR monitor, const std::wstring& title,
                        const std::wstring& text) {
    // A dialog of no controls and no size, built here in memory: its parts are made and placed
    // when it starts, in pixels of the message font.
    struct alignas(DWORD) Template {
        DLGTEMPLATE dialog;
        WORD menu, windowClass, title;
    } box{};
    box.dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    box.dialog.dwExtendedStyle = WS_EX_DLGMODALFRAME;
    BoxRequest request{monitor, &title, InLines(text, kLineWidth), MessageFont()};
    MessageBeep(MB_ICONERROR);
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &box.dialog, owner, BoxProc,
                            reinterpret_cast<LPARAM>(&request));
    if (request.font) DeleteObject(request.font);
}

}  // namespace decybel
