// The names that a screen reader says for the window's fields. Narrator, NVDA and JAWS name an
// edit control by the static text before it unless the program names it; the program names each
// field through Microsoft Active Accessibility's dynamic annotation (IAccPropServices), which
// the system's own accessible object of the field then serves as its name.
#pragma once

#include <windows.h>

#include <string_view>

struct IAccPropServices;

namespace decybel {

class FieldNames {
public:
    // Joins COM on this thread for the annotation service; without the service (COM refused, no
    // oleacc) fields keep the system's own names.
    FieldNames();
    ~FieldNames();
    FieldNames(const FieldNames&) = delete;
    FieldNames& operator=(const FieldNames&) = delete;

    // Gives `field` the name `name` (UTF-8). True when the service took it.
    bool Name(HWND field, std::string_view name);
    // Takes the names back from `field`, before it is destroyed.
    void Clear(HWND field);

private:
    IAccPropServices* service_ = nullptr;
    bool comJoined_ = false;
};

}  // namespace decybel
