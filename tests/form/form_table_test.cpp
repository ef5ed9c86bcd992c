// The form's tables hold together: each control at its own index, the tab order in its places,
// every control and label inside the client area.
#include "form/form_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace decybel {
namespace {

TEST(FormTable, ControlsSitAtTheirOwnIndexAndInTheClientArea) {
    const std::string names[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5",
                                 "Edit6", "Edit7", "Edit8", "Edit9", "Button_koniec"};
    std::set<std::string> seen;
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const ControlDesign& c = kControls[i];
        const std::string expected =
            i < kTabOrderCount ? names[i] : "Label" + std::to_string(i - kTabOrderCount + 1);
        EXPECT_EQ(c.name, expected);
        EXPECT_TRUE(seen.insert(c.name).second) << c.name;
        EXPECT_EQ(c.tabOrder, i < kTabOrderCount ? static_cast<int>(i) : -1) << c.name;
        EXPECT_EQ(c.kind == ControlKind::Label, i >= kTabOrderCount) << c.name;
        EXPECT_EQ(c.tabStop, i < 4) << c.name;  // only the four input fields
        EXPECT_GE(c.left, 0) << c.name;
        EXPECT_GE(c.top, 0) << c.name;
        EXPECT_LE(c.left + c.width, kWindow.clientWidth) << c.name;
        EXPECT_LE(c.top + c.height, kWindow.clientHeight) << c.name;
    }
    EXPECT_STREQ(Design(Control::Label22).name, "Label22");
    EXPECT_STREQ(Design(MenuItem::Koniec1).name, "Koniec1");
}

TEST(FormTable, PointSizesAtTheDesignDensity) {
    const int points[] = {12, 12, 16, 14, 8, 8};  // A, B, C, D, E, W
    for (std::size_t i = 0; i < kFonts.size(); ++i) EXPECT_EQ(PointSize(kFonts[i]), points[i]) << i;
}

}  // namespace
}  // namespace decybel
