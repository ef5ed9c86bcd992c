// What the Windows tests read off the system's own drawing: a box of the thread, and a line of
// text as the system lays it out, compared with its parts drawn as given.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace decybel {

// Finds the visible dialog box of the thread, as EnumThreadWindows calls it: the box goes to
// `*found` (an HWND*).
inline BOOL CALLBACK FindBox(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (std::wstring(name) == L"#32770" && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// A line of text as the system draws it in `font`, black on white, into a bitmap of its width:
// laid out by the system's bidirectional layout in a left-to-right line, as a box draws its
// message, or, with `asGiven`, character by character from left to right.
struct DrawnLine {
    int width = 0, height = 0;
    std::vector<DWORD> pixels;  // rows from the top
    DWORD At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

inline DrawnLine Draw(const std::wstring& text, HFONT font, bool asGiven = false) {
    DrawnLine line;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ oldFont = SelectObject(dc, font);
    RECT bounds{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    line.width = std::max<int>(bounds.right, 1);
    line.height = std::max<int>(bounds.bottom, 1);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = line.width;
    info.bmiHeader.biHeight = -line.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, line.width, line.height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    if (asGiven) {
        ExtTextOutW(dc, 0, 0, ETO_IGNORELANGUAGE, nullptr, text.c_str(),
                    static_cast<UINT>(text.size()), nullptr);
    } else {
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &all,
                  DT_SINGLELINE | DT_NOPREFIX);
    }
    GdiFlush();
    const auto* first = static_cast<const DWORD*>(bits);
    line.pixels.assign(first, first + static_cast<std::size_t>(line.width) *
                                          static_cast<std::size_t>(line.height));
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    return line;
}

// Whether the drawn `text` begins at its left end with `head` and ends at its right end with
// `tail`, each drawn as it reads: the fixed words in reading order, not turned round.
inline bool ReadsFromHeadToTail(const std::wstring& text, const std::wstring& head,
                                const std::wstring& tail, HFONT font) {
    const DrawnLine line = Draw(text, font);
    const DrawnLine start = Draw(head, font, true);
    const DrawnLine end = Draw(tail, font, true);
    if (start.width > line.width || end.width > line.width || line.height != end.height)
        return false;
    for (int y = 0; y < line.height; ++y) {
        for (int x = 0; x < start.width; ++x) {
            if (line.At(x, y) != start.At(x, y)) return false;
        }
        for (int x = 0; x < end.width; ++x) {
            if (line.At(line.width - end.width + x, y) != end.At(x, y)) return false;
        }
    }
    return true;
}

}  // namespace decybel
