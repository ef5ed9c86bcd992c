#include "win/long_message_box.h"

#include <algorithm>

#include "form/error_text.h"
#include "win/gdi.h"

namespace decybel {

namespace {

constexpr int kMessageId = 100;  // the field with the text
constexpr int kIconId = 101;
constexpr std::size_t kLineWidth = 60;  // characters of a line of the long text, at most

RECT WorkArea(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) return info.rcWork;
    RECT all{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &all, 0);
    return all;
}

// The system's message font, or none (the stock font of dialogs stands in).
Font MessageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return {};
    return Font(CreateFontIndirectW(&metrics.lfMessageFont));
}

HGDIOBJ FontOrStock(const Font& font) {
    return font ? static_cast<HGDIOBJ>(font.Get()) : GetStockObject(DEFAULT_GUI_FONT);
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
    Font font;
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

// Lays the box out from the message font and the system's sizes, and puts its parts in place.
void LayOut(HWND box, const BoxRequest& request) {
    TEXTMETRICW metrics{};
    LongBoxMeasures measures{};
    {
        const WindowContext dc(box);
        const Selected font(dc.Get(), FontOrStock(request.font));
        GetTextMetricsW(dc.Get(), &metrics);
        measures.widest = WidestLine(dc.Get(), request.lines);
    }
    measures.line = metrics.tmHeight + metrics.tmExternalLeading;
    measures.average = metrics.tmAveCharWidth;
    measures.icon = GetSystemMetrics(SM_CXICON);
    measures.scrollBar = GetSystemMetrics(SM_CXVSCROLL);
    measures.edges = 2 * GetSystemMetrics(SM_CXEDGE);
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(box, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(box, GWL_EXSTYLE)));
    measures.frame = {frame.right - frame.left, frame.bottom - frame.top};

    const LongBoxLayout layout = LayOutLongBox(measures, WorkArea(request.monitor));
    const auto place = [](HWND window, const RECT& r, UINT flags) {
        SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     flags | SWP_NOZORDER);
    };
    place(GetDlgItem(box, kIconId), layout.icon, 0);
    place(GetDlgItem(box, kMessageId), layout.text, 0);
    place(GetDlgItem(box, IDOK), layout.ok, 0);
    place(box, layout.box, SWP_NOACTIVATE);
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
                               WS_EX_CLIENTEDGE, kMessageId, request.font.Get());
            SendMessageW(field, EM_SETLIMITTEXT, 0, 0);
            SetWindowTextW(field, request.lines.c_str());
            HWND ok = Child(box, L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0,
                            IDOK, request.font.Get());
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

LongBoxLayout LayOutLongBox(const LongBoxMeasures& measures, const RECT& work) {
    const int line = std::max(measures.line, 8);
    const int average = std::max(measures.average, 4);
    const int icon = measures.icon;
    const int workWidth = work.right - work.left, workHeight = work.bottom - work.top;
    // What the work area leaves inside the frame; the box is never larger. The text field gives
    // way first, down to three lines, then the margins, then the field again.
    const int insideWidth = std::max(workWidth - static_cast<int>(measures.frame.cx), 0);
    const int insideHeight = std::max(workHeight - static_cast<int>(measures.frame.cy), 0);
    const int buttonHeight = std::min(line * 7 / 4, insideHeight);
    const int buttonWidth = std::min(std::max(75 * line / 13, 6 * average), insideWidth);
    const int margin = std::clamp((insideHeight - buttonHeight - 3 * line) / 3, 0, line);

    const int roomWidth = insideWidth - 3 * margin - icon;
    const int roomHeight = insideHeight - 3 * margin - buttonHeight;
    const int fieldWidth =
        std::clamp(measures.widest + 2 * average + measures.scrollBar + measures.edges,
                   std::min(roomWidth, 8 * average), std::max(roomWidth, 0));
    const int fieldHeight = std::clamp(12 * line + measures.edges, std::min(roomHeight, 3 * line),
                                       std::max(roomHeight, 0));
    const int clientWidth = 3 * margin + icon + fieldWidth;
    const int clientHeight = 3 * margin + fieldHeight + buttonHeight;

    LongBoxLayout layout{};
    layout.icon = {margin, margin, margin + icon, margin + icon};
    layout.text = {2 * margin + icon, margin, 2 * margin + icon + fieldWidth, margin + fieldHeight};
    const int okLeft = (clientWidth - buttonWidth) / 2, okTop = 2 * margin + fieldHeight;
    layout.ok = {okLeft, okTop, okLeft + buttonWidth, okTop + buttonHeight};
    const int width = clientWidth + measures.frame.cx, height = clientHeight + measures.frame.cy;
    const int left = work.left + std::max(0, (workWidth - width) / 2);
    const int top = work.top + std::max(0, (workHeight - height) / 2);
    layout.box = {left, top, left + width, top + height};
    return layout;
}

bool IsTooLongForMessageBox(const std::wstring& text, HMONITOR monitor) {
    // Longer than the form's limit for the system's box, a text is not measured, which would
    // take a while for a page of text: it cannot fit on any screen in a font one can read.
    if (text.size() > kLongestStandardBoxText) return true;
    const RECT work = WorkArea(monitor);
    const LONG width = (work.right - work.left) / 4, height = (work.bottom - work.top) / 2;
    const Font font = MessageFont();
    const MemoryContext dc;
    const Selected selected(dc.Get(), FontOrStock(font));
    RECT bounds{0, 0, width, 0};
    DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &bounds,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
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
}

}  // namespace decybel
