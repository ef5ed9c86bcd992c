// The display-density rule: positions, sizes and font heights scaled once by the height of "0".
#include "form/display_density.h"

#include <gtest/gtest.h>

namespace decybel {
namespace {

TEST(DisplayDensity, ScalesByTheTextHeightToTheNearestPixel) {
    struct Case {
        int design, textHeight, designTextHeight, scaled;
    };
    const Case cases[] = {
        {410, 13, 13, 410},                                    // the design density
        {410, 16, 13, 505},                                    // 120 dots per inch: 504.6
        {279, 20, 13, 429},                                    // 144 dots per inch: 429.2
        {769, 26, 13, 1538},                                   // 192 dots per inch
        {13, 14, 13, 14},    {1, 19, 13, 1},                   // 1.46
        {1, 20, 13, 2},                                        // 1.54
        {13, 1, 26, 1},                                        // a half rounds away from zero
        {-11, 20, 13, -17},                                    // a font's negative character height
        {-13, 1, 26, -1},    {0, 20, 13, 0}, {55, 20, 0, 55},  // no design height: unscaled
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaledToDensity(c.design, c.textHeight, c.designTextHeight), c.scaled)
            << c.design << " x " << c.textHeight << " / " << c.designTextHeight;
    }
}

}  // namespace
}  // namespace decybel
