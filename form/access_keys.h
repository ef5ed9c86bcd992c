// The automatic access keys of the menu: the underlined letter that picks an item among the
// items of its level. Captions are UTF-16, the text of every window's menu.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "form/form_table.h"

namespace decybel {

// The menu of the form (kMenu), each item as every window shows it. The menu has two levels,
// the bar (Funkcja1) and the drop-down of Funkcja1; each gives its items their access keys among
// themselves, and a separator line takes none.

// Whether an item is a separator line: its caption is "-".
bool IsSeparator(MenuItem item);

// The caption of an item, UTF-16, before the access keys are given; "" for a separator line.
std::u16string MenuCaption(MenuItem item);

// The access key of every item, by MenuItem: an index into its MenuCaption, or -1 for none.
std::array<std::ptrdiff_t, kMenuItemCount> MenuAccessKeys();

// The caption of an item as its menu shows it: "&" before its access key, a literal "&"
// doubled; "" for a separator line. "ŚREDNIA logarytmiczna" gives "Ś&REDNIA logarytmiczna".
std::u16string MarkedMenuCaption(MenuItem item);

// For the captions of one menu level, in menu order: the index into each caption of its access
// key, or -1 for none. Each item takes the first character that, with a to z put in upper case,
// is one of 0 to 9 or A to Z and not yet taken by an earlier item. So "ŚREDNIA" takes its R.
std::vector<std::ptrdiff_t> AccessKeyPositions(const std::vector<std::u16string>& captions);

// The captions with "&" before each access key, as both Qt and Windows menus mark them; a literal
// "&" is doubled.
std::vector<std::u16string> WithAccessKeys(const std::vector<std::u16string>& captions);

}  // namespace decybel
