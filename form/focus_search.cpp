/*
 * Walks the tab order as a ring, for one full turn at most.
 */
#include "form/focus_search.h"

namespace decybel {

std::optional<std::size_t> FindNextFocus(std::span<const bool> qualifies,
                                         std::optional<std::size_t> current, bool backward) {
    const std::size_t count = qualifies.size();
    if (count == 0) return std::nullopt;
    std::size_t place = current && *current < count ? *current : (backward ? 0 : count - 1);
    for (std::size_t step = 0; step < count; ++step) {
        // place is unsigned, so 0 is tested before subtracting. The last of the count steps lands
        // on the start place again.
        place = backward ? (place == 0 ? count - 1 : place - 1) : (place + 1) % count;
        if (qualifies[place]) return place;
    }
    return std::nullopt;
}

}  // namespace decybel
