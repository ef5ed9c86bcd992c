// Where the window opens: at its designed place, unless that would leave part of it off the
// screen's available area (a small screen, a high display scale).
#pragma once

namespace decybel {

struct ScreenPoint {
    int x = 0, y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};
struct ScreenSize {
    int width = 0, height = 0;
};
struct ScreenArea {
    int left = 0, top = 0, width = 0, height = 0;
};

// The place of a window's outer top-left corner: the designed one when the whole window (of
// outer size `outer`) fits there in the available area; otherwise moved only as far as needed
// to lie inside it, and to the area's top-left corner when it is larger than the area. An empty
// area (no screen known) keeps the designed place.
ScreenPoint PlaceInside(ScreenPoint designed, ScreenSize outer, ScreenArea available);

}  // namespace decybel
