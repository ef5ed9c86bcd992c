// Pasting into a single-line field: only the text before the clipboard's first line break, as
// one number, never a number glued to the next line of what was copied.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace decybel {

// The part of `text` before its first carriage return or line feed.
std::wstring_view FirstLine(std::wstring_view text);

// Makes every paste into `edit` (Ctrl+V, Shift+Insert, the context menu) take the first line of
// the clipboard's text alone.
void PasteFirstLineOnly(HWND edit);

}  // namespace decybel
