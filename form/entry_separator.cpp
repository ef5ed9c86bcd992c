#include "form/entry_separator.h"

namespace decybel {

char EntrySeparatorOf(std::u16string_view point) {
    if (point.empty() || point.front() >= 0x80) return '.';
    return static_cast<char>(point.front());
}

}  // namespace decybel
