// The window on a display of 120 dots per inch (the Windows scale 125 %), in a Wine prefix of
// that density (tests/win/density_test.sh): the window font takes the density, and the client
// area, the controls and their fonts grow by the height of the window font's "0" against 13.
#include <cmath>

#include "form/form_table.h"
#include "tests/win/form_fixture.h"

namespace decybel {
namespace {

using DensityTest = FormTest;

TEST_F(DensityTest, TheWindowGrowsWithTheDisplaysDensity) {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    ASSERT_EQ(dpi, 120) << "the test's prefix is not set to 120 dots per inch";
    Show();
    // About 5/4 of the design; the window font's "0" in Wine's stand-in for MS Sans Serif sets
    // the exact factor.
    const double scale = form->Scaled(1300) / 1300.0;
    EXPECT_GT(scale, 1.15);
    EXPECT_LT(scale, 1.35);
    RECT client{};
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(client.right, form->Scaled(410));
    EXPECT_EQ(client.bottom, form->Scaled(279));
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const ControlDesign& c = kControls[i];
        HWND control = Control(static_cast<decybel::Control>(i));
        RECT r{};
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, form->Handle(), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, form->Scaled(c.left)) << c.name;
        EXPECT_EQ(r.top, form->Scaled(c.top)) << c.name;
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
                   &font);
        const FontDesign& f = Design(c.font);
        // The window font follows the density itself, the others the factor.
        const int height = c.font == kWindow.font ? MulDiv(f.characterHeight, dpi, 96)
                                                  : form->Scaled(f.characterHeight);
        EXPECT_EQ(-font.lfHeight, height) << c.name;
        EXPECT_GT(-font.lfHeight, f.characterHeight) << c.name;
    }
    // The window still fits on the screen.
    RECT outer{};
    GetWindowRect(form->Handle(), &outer);
    EXPECT_LE(outer.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_GE(outer.left, 0);
}

}  // namespace
}  // namespace decybel
