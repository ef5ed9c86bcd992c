/*
 * Builds a field's spoken name by trimming its captions and joining those that are left with
 * commas.
 */
#include "form/field_names.h"

namespace decybel {

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // A text of blanks alone ends here; substr would throw on a start of npos.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The row names stand after a dash ("- pomiar 1"); read aloud, the dash says nothing.
std::string_view WithoutLeadIn(std::string_view rowName) {
    std::string_view name = Trimmed(rowName);
    // Trimmed again for the blank behind the dash: "- pomiar 1" gives "pomiar 1". Only one dash is
    // dropped.
    if (!name.empty() && name.front() == '-') name = Trimmed(name.substr(1));
    return name;
}

}  // namespace

std::string AccessibleFieldName(std::string_view rowName, std::string_view columnHead,
                                std::string_view unit) {
    std::string name;
    for (const std::string_view part :
         {WithoutLeadIn(rowName), Trimmed(columnHead), Trimmed(unit)}) {
        if (part.empty()) continue;
        // The comma depends on what is already in the name, so a skipped part leaves no stray
        // separator.
        if (!name.empty()) name += ", ";
        name += part;
    }
    return name;
}

}  // namespace decybel
