#include "form/window_place.h"

#include <gtest/gtest.h>

namespace decybel {
namespace {

TEST(WindowPlace, TheDesignedPlaceIsKeptWhenTheWindowFitsAndMovedOnlyAsFarAsNeeded) {
    const ScreenPoint designed{769, 289};
    const ScreenSize window{412, 322};  // 410 x 279 with a menu bar and a frame
    const struct {
        ScreenArea available;
        ScreenPoint place;
    } rows[] = {
        {{0, 0, 1600, 1000}, {769, 289}},       // fits: the designed place
        {{0, 0, 1181, 611}, {769, 289}},        // fits exactly
        {{0, 0, 1180, 611}, {768, 289}},        // one pixel short on the right
        {{0, 0, 1024, 768}, {612, 289}},        // the share column and koniec would be off-screen
        {{0, 0, 1600, 500}, {769, 178}},        // too low
        {{0, 0, 533, 333}, {121, 11}},          // display scale 3 on 1600 x 1000
        {{0, 30, 1024, 738}, {612, 289}},       // a panel at the top
        {{0, 0, 800, 300}, {388, 0}},           // higher than the area: its top edge stays visible
        {{0, 0, 300, 200}, {0, 0}},             // larger than the area
        {{1600, 0, 1280, 1024}, {1600, 289}},   // a second screen to the right
        {{-1280, 0, 1280, 1024}, {-412, 289}},  // a second screen to the left
        {{0, 0, 0, 0}, {769, 289}},             // no screen known
    };
    for (const auto& r : rows) {
        const ScreenPoint place = PlaceInside(designed, window, r.available);
        EXPECT_EQ(place, r.place) << r.available.left << "," << r.available.top << " "
                                  << r.available.width << "x" << r.available.height << " gives "
                                  << place.x << "," << place.y;
    }
}

}  // namespace
}  // namespace decybel
