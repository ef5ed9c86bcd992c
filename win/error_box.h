// The error box: how a failure that leaves an event handler is shown to the user.
#pragma once

#include <windows.h>

#include <string>

namespace decybel {

// Ends any mouse capture first (a pending button press or menu drag), then shows `text` in the
// system's message box with the error icon and one OK button, captioned `title` and owned by
// `owner` (the application window). The program's windows stay disabled until the user has
// closed the box; then the window that was active is active again.
void ShowErrorBox(HWND owner, const std::wstring& title, const std::wstring& text);

}  // namespace decybel
