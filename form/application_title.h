// The application title: the caption of every error box, derived from the program file's name.
#pragma once

#include <string>
#include <string_view>

namespace decybel {

// The name after the last path separator ("/" always; with `windowsPaths` also "\"), cut at its
// first ".", every character after the first put in lower case: "C:\\BIN\\CALC.EXE" gives
// "Calc", "my.calc.exe" gives "my". Letters of the Latin, Greek and Cyrillic alphabets are
// lowered, Polish ones included; any other character stays as it is.
std::u16string ApplicationTitleFor(std::u16string_view programFile, bool windowsPaths);

}  // namespace decybel
