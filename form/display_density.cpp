/*
 * Scales a length by the ratio of two text heights in integer arithmetic.
 */
#include "form/display_density.h"

#include <cstdint>

namespace decybel {

int ScaledToDensity(int designPixels, int textHeight, int designTextHeight) {
    if (designTextHeight <= 0) return designPixels;
    const std::int64_t product = static_cast<std::int64_t>(designPixels) * textHeight;
    // Integer division drops the fraction, so half the divisor is added to the magnitude: 5 at 16
    // over 13 gives (80 + 6) / 13 = 6.
    const std::int64_t half = designTextHeight / 2;
    const std::int64_t scaled = product >= 0 ? (product + half) / designTextHeight
                                             : -((-product + half) / designTextHeight);
    return static_cast<int>(scaled);
}

}  // namespace decybel
