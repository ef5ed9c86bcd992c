/*
 * Clamps the two axes independently with one helper, so a window can be moved sideways,
 * vertically, both or not at all.
 */
#include "form/window_place.h"

#include <algorithm>

namespace decybel {

ScreenPoint PlaceInside(ScreenPoint designed, ScreenSize outer, ScreenArea available) {
    if (available.width <= 0 || available.height <= 0) return designed;
    const auto fit = [](int place, int length, int start, int areaLength) {
        const int last = start + areaLength - length;  // the last place where it still fits
        // The start wins over the last place: 900 long in 0 to 800 gives last = -100, result 0.
        return std::max(start, std::min(place, last));
    };
    return {fit(designed.x, outer.width, available.left, available.width),
            fit(designed.y, outer.height, available.top, available.height)};
}

}  // namespace decybel
