// The box for a message too long for the system's message box, which would grow past the screen
// and put its OK button out of reach: a box of the same role that stays inside the screen and
// scrolls.
#pragma once

#include <windows.h>

#include <string>

namespace decybel {

// True when `text` does not fit into a quarter of the width and half the height of the work area
// of `monitor`, laid out in the system's message font as a message box lays it out (wrapped at
// blanks): the system's box would then be larger than the screen could be trusted to hold.
// What the box is laid out from, in pixels: the message font's line height and average character
// width, the widest line of the text in it, the side of the error icon, the width of a vertical
// scroll bar, both sunken edges of the text field, and what the box's frame and caption add to
// its client area.
struct LongBoxMeasures {
    int line, average, widest, icon, scrollBar, edges;
    SIZE frame;
};

// Where the box goes on the screen, and its icon, text field and OK button in its client area.
struct LongBoxLayout {
    RECT box, icon, text, ok;
};

// The box's layout in pixels of the message font: the icon at the top left, the text field to its
// right, as wide as the widest line of the text and 12 lines high, as far as the work area
// `work` allows, OK centred below; the box centred on the work area and inside it.
LongBoxLayout LayOutLongBox(const LongBoxMeasures& measures, const RECT& work);

bool IsTooLongForMessageBox(const std::wstring& text, HMONITOR monitor);

// Shows `text` modally in a box of the program's own: captioned `title`, owned by `owner`, with
// the error icon, the whole text in a read-only multi-line field that wraps and scrolls
// vertically, and one OK button (Enter and Esc close it too). The box is centred on the work
// area of `monitor` and never larger than it; it has no minimize or maximize box and no size
// frame.
void ShowLongMessageBox(HWND owner, HMONITOR monitor, const std::wstring& title,
                        const std::wstring& text);

}  // namespace decybel
