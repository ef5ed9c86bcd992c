// What an edit field of the window takes, on its way in: the program's one window procedure in
// front of the system's edit control, for the rules that keep a text from turning into another
// number. A paste (Ctrl+V, Shift+Insert, the context menu) takes the clipboard's first line alone
// (FirstLine); a character of two UTF-16 halves goes in as one change; and whatever brings text
// in (a paste, a key, a replacement of the selection or of the whole text sent from outside, as a
// drop or a screen reader sends it) is taken whole or refused with the error box, the field as it
// was (TakesWhole, kLongestFieldText): the system's edit control takes any length, and cuts
// nothing, but lays out a page of digits again at every change.
#pragma once

#include <windows.h>

#include <cstddef>

#include "form/form_controller.h"

namespace decybel {

class FieldProcedure {
public:
    FieldProcedure() = default;
    // The field gets its own procedure back.
    ~FieldProcedure() { Detach(); }
    FieldProcedure(const FieldProcedure&) = delete;
    FieldProcedure& operator=(const FieldProcedure&) = delete;

    // Puts `procedure` in front of `edit`'s own, which is kept here: the owner's procedure hands
    // each message of the field to Message.
    void Attach(HWND edit, WNDPROC procedure);
    // Gives the field its own procedure back (before the field or its owner goes).
    void Detach();

    // A message of the field; a refused text goes to `form` (TextRefused).
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam, FormController& form);

private:
    LRESULT Own(UINT message, WPARAM wParam, LPARAM lParam) {
        return CallWindowProcW(own_, edit_, message, wParam, lParam);
    }
    // Whether the field takes `inserted` units in place of its selection (of its whole text when
    // `whole`); when not, `form` is told and nothing changes.
    bool Takes(std::size_t inserted, bool whole, FormController& form);
    // One typed character, as the field takes it, unless it cannot take it whole.
    void Type(WPARAM character, LPARAM lParam, FormController& form);
    void Paste();
    bool ReadOnly() const { return (GetWindowLongPtrW(edit_, GWL_STYLE) & ES_READONLY) != 0; }

    HWND edit_ = nullptr;
    WNDPROC own_ = nullptr;
    WNDPROC ours_ = nullptr;
    WPARAM held_ = 0;  // a typed high surrogate waiting for its low half; 0 when none
};

}  // namespace decybel
