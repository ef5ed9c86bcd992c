// The application object of the Windows edition: the hidden application window that bears the
// application title, owns the main window and carries the program's taskbar button.
#pragma once

#include <windows.h>

#include "win/window_class.h"

namespace decybel {

class TApplication {
public:
    // Fixes the application title and creates the application window: zero size, its text the
    // title, its icon the program's, its system menu (the taskbar button's) offering restore,
    // minimize and close only. Not shown until the main window is.
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    HWND Handle() const { return window_; }

    // The window that the taskbar button stands for: minimized and restored with the program,
    // closed by Close on the taskbar button, and handed the activation that the button gets.
    void SetMainWindow(HWND main) { main_ = main; }
    HWND MainWindow() const { return main_; }

    // Shows the main window as whoever started the program asked (ShowWindow's command), with
    // the taskbar button; a minimized start shows the button alone.
    void ShowMainWindow(int showCommand);
    // The program behind its taskbar button: the main window hidden, the button minimized.
    void Minimize();
    // The main window shown again, unchanged, and made the active window.
    void Restore();

private:
    friend LRESULT CALLBACK WindowProcOf<TApplication>(HWND, UINT, WPARAM, LPARAM);
    void Attach(HWND window) { window_ = window; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    HWND main_ = nullptr;
};

}  // namespace decybel
