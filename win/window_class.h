// The program's own window classes, whose windows each belong to one C++ object: the object is
// the creation parameter of CreateWindowEx and gets every message from WM_NCCREATE on, through
// the one window procedure WindowProcOf; the system's controls of such a window that the object
// answers for get theirs through ControlProcOf, the same way in.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

namespace decybel {

// The system gave no window, or no class for one: without a usable display (Wine without an X
// server, a session without a desktop) the program has nothing to show and cannot start.
class WindowCreationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Registers the class `name` once per process, with the program icon (MAINICON) and the arrow.
// Throws WindowCreationError when the system refuses it.
void RegisterProgramClass(const wchar_t* name, WNDPROC procedure);

// `window` as CreateWindowEx returned it; throws WindowCreationError naming `what` (the
// application window, the main window, a control) when that was no window.
HWND CreatedWindow(HWND window, const std::string& what);

// The object that `window` belongs to, attached at WM_NCCREATE; null before that and after the
// object has let go of it (its GWLP_USERDATA cleared).
template <class Owner>
Owner* OwnerOf(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    }
    return reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The window procedure of a class whose windows belong to objects of `Owner`: at WM_NCCREATE the
// object is told its window (Owner::Attach), and from then on Owner::HandleMessage answers every
// message; before that, and after the object has let go, the system's default does.
template <class Owner>
LRESULT CALLBACK WindowProcOf(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Owner* owner = OwnerOf<Owner>(window, message, lParam);
    if (!owner) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCCREATE) owner->Attach(window);
    return owner->HandleMessage(message, wParam, lParam);
}

// The window procedure that an object puts in front of the own procedure of a system control of
// its window (SetWindowLongPtr, GWLP_WNDPROC; the control's own is the object's to keep, and the
// control's user data stays its user's): the object of the control's parent answers every
// message (Owner::ControlMessage). Once the object has let go of its window, the class's own
// procedure does.
template <class Owner>
LRESULT CALLBACK ControlProcOf(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    if (Owner* owner = OwnerOf<Owner>(GetParent(control), WM_NULL, 0))
        return owner->ControlMessage(control, message, wParam, lParam);
    return CallWindowProcW(reinterpret_cast<WNDPROC>(GetClassLongPtrW(control, GCLP_WNDPROC)),
                           control, message, wParam, lParam);
}

}  // namespace decybel
