/*
 * Turns a refused window class or window into a WindowCreationError that carries the system's
 * error code, if there is one.
 */
#include "win/window_class.h"

#include <string>

namespace decybel {

namespace {

[[noreturn]] void ThrowCreationError(const std::string& what) {
    // Read before the message is built, as later calls may overwrite the thread's last error.
    const DWORD error = GetLastError();
    // Code 5 adds ", system error 5"; code 0 adds nothing.
    throw WindowCreationError(what + " could not be created (no usable display?" +
                              (error ? ", system error " + std::to_string(error) : "") + ")");
}

}  // namespace

void RegisterProgramClass(const wchar_t* name, WNDPROC procedure) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    // A name already registered keeps its first procedure; the one passed now is ignored.
    if (GetClassInfoExW(instance, name, &windowClass)) return;
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    if (!RegisterClassExW(&windowClass)) ThrowCreationError("the window class");
}

// Pass the creation result straight in: a system call in between could change the error reported.
HWND CreatedWindow(HWND window, const std::string& what) {
    if (!window) ThrowCreationError(what);
    return window;
}

}  // namespace decybel
