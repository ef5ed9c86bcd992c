// The names that a screen reader says for the window's fields. Narrator, NVDA and JAWS name an
// edit control by the static text before it unless the program names it; the program names each
// field through Microsoft Active Accessibility's dynamic annotation (IAccPropServices), which
// the system's own accessible object of the field then serves as its name.
//
// COM and the annotation service cost a program that no assistive client reads a good part of
// its start and memory: the names are kept here, and given to the service only once a client
// first asks a field for its accessible object (WM_GETOBJECT), before the field answers.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct IAccPropServices;

namespace decybel {

class FieldNames {
public:
    FieldNames() = default;
    // The names are taken back from the fields that still have them, and COM is left.
    ~FieldNames();
    FieldNames(const FieldNames&) = delete;
    FieldNames& operator=(const FieldNames&) = delete;

    // Gives `field` the name `name` (UTF-8), now if the service runs, else when it starts.
    void Name(HWND field, std::string_view name);
    // Takes the name back from `field`, before it is destroyed.
    void Clear(HWND field);
    // An assistive client asks a window for its accessible object: the service starts (joining
    // COM on this thread; without COM or oleacc, fields keep the system's own names) and takes
    // every name given so far. True once the service runs.
    bool Serve();

private:
    std::vector<std::pair<HWND, std::wstring>> names_;
    IAccPropServices* service_ = nullptr;
    HMODULE ole32_ = nullptr;
    bool started_ = false;
    bool comJoined_ = false;
};

}  // namespace decybel
