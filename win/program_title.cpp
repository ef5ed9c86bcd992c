#include "win/program_title.h"

#include <windows.h>

#include "form/application_title.h"
#include "win/utf16.h"

namespace decybel {

namespace {

// The full file name of the running program, however long its path.
std::wstring ProgramFileName() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        name.resize(name.size() * 2);
    }
}

}  // namespace

const std::wstring& ApplicationTitle() {
    static const std::wstring title =
        FromU16(ApplicationTitleFor(ToU16(ProgramFileName()), /*windowsPaths=*/true));
    return title;
}

}  // namespace decybel
