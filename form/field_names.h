// What a screen reader says for a field: the captions that a sighted user reads off the field's
// row and column (form/form_table.h, CaptionsOf), so that the names follow the calculation.
#pragma once

#include <string>
#include <string_view>

namespace decybel {

// "udział źródła 1, dane, dB": the row's name without the dash that leads it in on the window,
// then the column head and the unit, leaving out those that are empty. Texts are UTF-8.
std::string AccessibleFieldName(std::string_view rowName, std::string_view columnHead,
                                std::string_view unit);

}  // namespace decybel
