// Text at the edge of the Windows API: the program holds UTF-8, Windows takes UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace decybel {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// The same UTF-16 units as the toolkit-free rules hold them.
inline std::u16string ToU16(std::wstring_view text) { return {text.begin(), text.end()}; }
inline std::wstring FromU16(std::u16string_view text) { return {text.begin(), text.end()}; }

}  // namespace decybel
