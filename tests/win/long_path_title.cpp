// The application title from the program file's name, whatever the length of the path to it:
// started from a folder so deep that the full file name is longer than MAX_PATH (260), the title
// is still the file's name. tests/win/long_path_test.sh copies this program there as
// Long_Path_Title.exe, whose title is "Long_path_title", and runs it; the exit code tells.
#include <windows.h>

#include <cstdio>
#include <string>

#include "win/program_title.h"

int wmain() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    const std::wstring& title = decybel::ApplicationTitle();
    std::printf("long_path_title: path of %zu characters, title \"%ls\"\n", path.size(),
                title.c_str());
    if (path.size() <= MAX_PATH) {
        std::printf("long_path_title: the path is not longer than MAX_PATH\n");
        return 1;
    }
    return title == L"Long_path_title" ? 0 : 1;
}
