// The form's tables hold together: each control at its own index, the tab order in its places,
// every control and label inside the client area.
#include "form/form_table.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

namespace decybel {
namespace {

// Walks the table by index and derives every expectation from that index, so a control inserted or
// moved out of order fails here. The lookups by Control rest on this order, since an enum value is
// cast to and from its index.
TEST(FormTable, ControlsSitAtTheirOwnIndexAndInTheClientArea) {
    // Read only below kTabOrderCount, so it needs an entry for each control in the tab order.
    const std::string names[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5",
                                 "Edit6", "Edit7", "Edit8", "Edit9", "Button_koniec"};
    std::set<std::string> seen;
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const ControlDesign& c = kControls[i];
        // Labels follow the tab order and count from 1: with ten controls before them, index 10
        // gives Label1 and index 31 gives Label22.
        const std::string expected =
            i < kTabOrderCount ? names[i] : "Label" + std::to_string(i - kTabOrderCount + 1);
        EXPECT_EQ(c.name, expected);
        EXPECT_TRUE(seen.insert(c.name).second) << c.name;
        EXPECT_EQ(c.tabOrder, i < kTabOrderCount ? static_cast<int>(i) : -1) << c.name;
        // Comparing two truth values checks both directions: no label among the first controls,
        // nothing but labels after them.
        EXPECT_EQ(c.kind == ControlKind::Label, i >= kTabOrderCount) << c.name;
        // The output fields and the button hold a place in the tab order without being a stop.
        EXPECT_EQ(c.tabStop, i < 4) << c.name;  // only the four input fields
        EXPECT_GE(c.left, 0) << c.name;
        EXPECT_GE(c.top, 0) << c.name;
        // The right edge is exclusive, so a control may touch the border: Button_koniec at 328, 73
        // wide, ends at 401 of 410.
        EXPECT_LE(c.left + c.width, kWindow.clientWidth) << c.name;
        EXPECT_LE(c.top + c.height, kWindow.clientHeight) << c.name;
    }
    // EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare pointers.
    EXPECT_STREQ(Design(Control::Label22).name, "Label22");
    EXPECT_STREQ(Design(MenuItem::Koniec1).name, "Koniec1");
}

TEST(FormTable, PointSizesAtTheDesignDensity) {
    // Points are pixels * 72 / 96, rounded: 16 pixels give 12, 21 give 15.75 and so 16, 19 give
    // 14.25 and so 14, 11 give 8.25 and so 8.
    const int points[] = {12, 12, 16, 14, 8, 8};  // A, B, C, D, E, W
    for (std::size_t i = 0; i < kFonts.size(); ++i) EXPECT_EQ(PointSize(kFonts[i]), points[i]) << i;
}

// The header line alone is drawn in blue; every other text in the system's window text colour.
TEST(FormTable, OnlyTheHeaderLineIsBlue) {
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const auto control = static_cast<Control>(i);
        // An empty optional stands for the system's colour, so no fixed value is expected there.
        const std::optional<std::uint32_t> blue =
            control == Control::Label22 ? std::optional<std::uint32_t>(0x0000FF) : std::nullopt;
        EXPECT_EQ(TextColourOf(control), blue) << Design(control).name;
    }
}

// Each control's place in the grid of rows and columns, and the captions that name each field.
TEST(FormTable, TheGridSaysWhatEachControlIs) {
    struct Row {
        Control control;
        int row;
        Column column;
    };
    // Row 4 takes Label12 to Label14, out of step with the numbering of rows 1 to 3, so a label's
    // number doesn't yield its row.
    const Row rows[] = {
        {Control::Label21, kHeadRow, Column::Input},  {Control::Label15, kHeadRow, Column::Share},
        {Control::Label1, 1, Column::Number},         {Control::Label4, 1, Column::Name},
        {Control::Edit1, 1, Column::Input},           {Control::Label8, 1, Column::Unit},
        {Control::Edit6, 1, Column::Share},           {Control::Label17, 1, Column::BesideShare},
        {Control::Label12, 4, Column::Number},        {Control::Label13, 4, Column::Name},
        {Control::Edit4, 4, Column::Input},           {Control::Label14, 4, Column::Unit},
        {Control::Edit9, 4, Column::Share},           {Control::Label20, 4, Column::BesideShare},
        {Control::Label7, kResultRow, Column::Name},  {Control::Edit5, kResultRow, Column::Input},
        {Control::Label11, kResultRow, Column::Unit}, {Control::Label16, kResultRow, Column::Share},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ControlAt(r.row, r.column), r.control) << Design(r.control).name;
    }
    // A cell without a control throws instead of returning some neighbour.
    EXPECT_THROW(ControlAt(kResultRow, Column::BesideShare), std::invalid_argument);
    EXPECT_THROW(ControlAt(kNoRow, Column::None), std::invalid_argument);

    const FieldCaptions edit3 = CaptionsOf(Control::Edit3);
    EXPECT_EQ(edit3.rowName, Control::Label6);
    EXPECT_EQ(edit3.columnHead, Control::Label21);
    EXPECT_EQ(edit3.unit, Control::Label10);
    // Same row as Edit3, so the same row name; the head and unit come from the share column.
    const FieldCaptions edit8 = CaptionsOf(Control::Edit8);
    EXPECT_EQ(edit8.rowName, Control::Label6);
    EXPECT_EQ(edit8.columnHead, Control::Label15);
    EXPECT_EQ(edit8.unit, Control::Label19);
    const FieldCaptions edit5 = CaptionsOf(Control::Edit5);
    EXPECT_EQ(edit5.rowName, Control::Label7);
    // The result field goes by its row name alone, although Label11 stands in its row's unit cell.
    EXPECT_EQ(edit5.columnHead, std::nullopt);
    EXPECT_EQ(edit5.unit, std::nullopt);
}

}  // namespace
}  // namespace decybel
