// Pasting into a single-line field: only the text before the clipboard's first line break, as
// one number, never a number glued to the next line of what was copied.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace decybel {

// Makes every paste into `edit` (Ctrl+V, Shift+Insert, the context menu) take the first line of
// the clipboard's text alone (FirstLine), whole: the field has no length limit.
void PasteFirstLineOnly(HWND edit);

}  // namespace decybel
