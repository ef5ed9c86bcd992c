// The automatic access keys of one menu level: the underlined letter that picks an item.
// Captions are UTF-16, the text of both windows' menus.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace decybel {

// For the captions of one menu level, in menu order: the index into each caption of its access
// key, or -1 for none. Each item takes the first character that, with a to z put in upper case,
// is one of 0 to 9 or A to Z and not yet taken by an earlier item. So "ŚREDNIA" takes its R.
std::vector<std::ptrdiff_t> AccessKeyPositions(const std::vector<std::u16string>& captions);

// The captions with "&" before each access key, as both Qt and Windows menus mark them; a literal
// "&" is doubled.
std::vector<std::u16string> WithAccessKeys(const std::vector<std::u16string>& captions);

}  // namespace decybel
