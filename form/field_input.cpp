/*
 * Holds the checks on text entering a field, all of them plain functions without state.
 */
#include "form/field_input.h"

namespace decybel {

std::u16string_view FirstLine(std::u16string_view text) {
    constexpr std::u16string_view kLineBreaks = u"\r\n\v\f\u0085\u2028\u2029";
    // Without a line break the search gives npos, and substr then returns the whole text.
    return text.substr(0, text.find_first_of(kLineBreaks));
}

bool TakesWhole(std::size_t length, std::size_t selected, std::size_t inserted) {
    const std::size_t kept = length - (selected < length ? selected : length);
    // Both subtractions are clamped, since an unsigned difference below zero would wrap to a huge
    // room.
    return inserted <= kLongestFieldText - (kept < kLongestFieldText ? kept : kLongestFieldText);
}

std::string TooLongForFieldMessage(std::size_t wouldHold) {
    return "A field holds at most " + std::to_string(kLongestFieldText) + " characters, not " +
           std::to_string(wouldHold) + ": the text was not taken";
}

}  // namespace decybel
