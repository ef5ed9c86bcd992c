// What a field takes of a paste, a drop or a key: the rules that keep a text from turning into
// another number on its way in. Texts are UTF-16, as both toolkits hold them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace decybel {

// The longest text a field holds, in UTF-16 units: far above any number a person types (and above
// the 11,520 digits that number entry keeps), and short enough that a line edit, which lays its
// whole text out again and records it for undo at every change, stays quick (a few milliseconds a
// keystroke, no CPU to speak of while idle) and gives its memory back.
constexpr std::size_t kLongestFieldText = 32'768;

// A single-line field keeps of a pasted or dropped text only what comes before its first line
// break: CR, LF (CR LF among them), VT, FF, NEL (U+0085), LINE SEPARATOR (U+2028) or PARAGRAPH
// SEPARATOR (U+2029). "61.5\r\n" gives "61.5", "12\u2028" "34" gives "12", "\n61.5" gives "".
std::u16string_view FirstLine(std::u16string_view text);

// Whether a field that holds `length` units, `selected` of them selected, can take `inserted`
// units in place of its selection whole: a text is taken whole or not at all, never cut to
// what fits, since a number cut short is another number.
bool TakesWhole(std::size_t length, std::size_t selected, std::size_t inserted);

// The message of the error box that refuses a text a field cannot take whole; `wouldHold` is
// the length the field would have had with it.
std::string TooLongForFieldMessage(std::size_t wouldHold);

}  // namespace decybel
