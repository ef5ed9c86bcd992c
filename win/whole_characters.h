// Typing a character outside the Basic Multilingual Plane (an emoji, a historic script) into a
// single-line field: its two UTF-16 halves, which arrive as two WM_CHAR messages, go into the
// field as one change, so that the change handling sees the character whole, once.
#pragma once

#include <windows.h>

namespace decybel {

// Makes `edit` hold a typed high surrogate until its low surrogate comes and insert the two
// together, as one change of the text. A high surrogate followed by anything else (another
// character, a key that is no VK_PACKET, the focus leaving) goes in alone first, as the field
// would have taken it; a lone low surrogate goes in as it comes.
void TypeSurrogatePairsWhole(HWND edit);

}  // namespace decybel
