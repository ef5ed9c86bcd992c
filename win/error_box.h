// The error box: how a failure that leaves an event handler is shown to the user.
#pragma once

#include <windows.h>

#include <string>

namespace decybel {

// Ends any mouse capture first (a pending button press or menu drag), then shows `text` with the
// error icon and one OK button, captioned `title` and owned by `owner` (the application window):
// in the system's message box, or, when the text would make that box larger than the screen, in
// a box of the program's own that scrolls (win/long_message_box.h). The message reads left to
// right whatever the text it quotes holds (BoxText). The program's windows stay disabled until
// the user has closed the box, none of them, the box included, can be minimized meanwhile, and
// keys already queued for them are dropped; then the window that was active is active again.
void ShowErrorBox(HWND owner, const std::wstring& title, const std::wstring& text);

// The text as the box shows it: the quoted text isolated from the fixed words
// (IsolateQuotedText), and every embedding or override that the quoted text opens (U+202A,
// U+202B, U+202D, U+202E) closed again by a U+202C before the closing quote. The isolate is
// enough where the system's text layout knows isolates (Unicode 6.3 and later, as Wine's does);
// the closing marks keep an override from running on into the fixed words where it does not.
std::wstring BoxText(const std::wstring& text);

}  // namespace decybel
