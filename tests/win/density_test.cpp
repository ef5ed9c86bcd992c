// The window on a display of 120 or 144 dots per inch (the Windows scales 125 % and 150 %), in a
// Wine prefix of that density (tests/win/density_test.sh): the window font takes the density, and
// the client area, the controls and their fonts grow by the height of the window font's "0" there
// against its height at the design density. The figures are the design's pixels scaled by hand,
// halves away from zero, for the heights of "0" that Wine's stand-in for MS Sans Serif has: 12
// pixels at 96 dots per inch, 16 at 120 and 19 at 144.
#include <utility>
#include <vector>

#include "tests/win/form_fixture.h"

namespace decybel {
namespace {

using DensityTest = FormTest;

struct Density {
    int dpi;
    int textHeight;  // of "0" in the window font: the factor's numerator
    SIZE client;
    // Where some controls stand in the client area, as left, top.
    std::vector<std::pair<Control, POINT>> places;
    // The character heights of the fonts: the window font (the button's) follows the density
    // itself, the others the factor.
    std::vector<std::pair<Control, int>> fontHeights;
};

TEST_F(DensityTest, TheWindowGrowsWithTheDisplaysDensity) {
    const Density densities[] = {
        {120,
         16,
         {547, 372},                             // 410 x 279 by 16 / 12
         {{Control::Edit1, {192, 107}},          // 144, 80
          {Control::Edit5, {192, 280}},          // 144, 210
          {Control::Button_koniec, {437, 331}},  // 328, 248
          {Control::Label22, {11, 21}}},         // 8, 16
         {{Control::Edit1, 21},                  // Arial 16
          {Control::Edit5, 25},                  // Arial 19
          {Control::Label22, 15},                // MS Sans Serif 11, by the factor
          {Control::Button_koniec, 14}}},        // the window font: 11 * 120 / 96
        {144,
         19,
         {649, 442},  // by 19 / 12
         {{Control::Edit1, {228, 127}},
          {Control::Edit5, {228, 333}},
          {Control::Button_koniec, {519, 393}},
          {Control::Label22, {13, 25}}},
         {{Control::Edit1, 25},
          {Control::Edit5, 30},
          {Control::Label22, 17},
          {Control::Button_koniec, 17}}},  // 11 * 144 / 96
    };
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const Density* density = nullptr;
    for (const Density& d : densities) {
        if (d.dpi == dpi) density = &d;
    }
    ASSERT_NE(density, nullptr) << "the test's prefix is at " << dpi << " dots per inch";
    Show();
    {
        // The fonts the figures were scaled for (another stand-in would scale by another factor).
        const HDC dc = GetDC(Button());
        const HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(Button(), WM_GETFONT, 0, 0)));
        SIZE zero{};
        GetTextExtentPoint32W(dc, L"0", 1, &zero);
        SelectObject(dc, old);
        ReleaseDC(Button(), dc);
        ASSERT_EQ(zero.cy, density->textHeight) << "another font than the figures are for";
    }
    RECT client{};
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(client.right, density->client.cx);
    EXPECT_EQ(client.bottom, density->client.cy);
    for (const auto& [control, place] : density->places) {
        RECT r{};
        GetWindowRect(Control(control), &r);
        MapWindowPoints(nullptr, form->Handle(), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, place.x) << Design(control).name;
        EXPECT_EQ(r.top, place.y) << Design(control).name;
    }
    for (const auto& [control, height] : density->fontHeights) {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Control(control), WM_GETFONT, 0, 0)),
                   sizeof font, &font);
        EXPECT_EQ(-font.lfHeight, height) << Design(control).name;
    }
    // The window still fits on the screen.
    RECT outer{};
    GetWindowRect(form->Handle(), &outer);
    EXPECT_LE(outer.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_GE(outer.left, 0);
}

}  // namespace
}  // namespace decybel
