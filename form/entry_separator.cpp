#include "form/entry_separator.h"

namespace decybel {

char EntrySeparatorOf(std::u16string_view point) {
    if (point.empty() || point.front() >= 0x80) return '.';
    return static_cast<char>(point.front());
}

char EntrySeparatorOf(std::string_view point) {
    // A character outside ASCII starts with a byte above 0x7F in UTF-8.
    if (point.empty() || static_cast<unsigned char>(point.front()) >= 0x80) return '.';
    return point.front();
}

}  // namespace decybel
