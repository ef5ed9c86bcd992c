// The display-density rule: the window was drawn at 96 dots per inch, where "0" of the window
// font is 13 pixels high. On a display of another density the window scales itself once, when it
// is created, by the height of "0" in the window font there over its height at the design density.
#pragma once

namespace decybel {

// `designPixels` scaled by textHeight / designTextHeight, to the nearest pixel (halves away from
// zero). A design text height of 0 or less leaves the value unscaled.
int ScaledToDensity(int designPixels, int textHeight, int designTextHeight);

}  // namespace decybel
