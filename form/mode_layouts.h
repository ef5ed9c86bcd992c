// The four calculations' layouts of the window, held as data, and the one routine that switches
// a window to a layout. The four mode commands differ only in their entry of the table; the
// window they switch is reached through ModeView, so that both windows take the same steps in
// the same order.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "form/form_table.h"

namespace decybel {

// What one calculation shows. Texts are UTF-8; a null unit leaves that caption as it stands.
struct ModeLayout {
    std::int32_t mode;                 // the value of CalcMode: 1 SUMA ... 4 PROPAGACJA
    const char* header;                // Label22
    std::array<const char*, 5> names;  // Label4, Label5, Label6, Label13, Label7 (the result)
    std::array<const char*, 3> units;  // Label9, Label10, Label14
    bool rows3And4Shown;               // the source rows 3 and 4
    bool shareColumnShown;             // the shares of the sum with their total "100%"
    const char* coefficientDefault;    // written into Edit3 (K of the propagation law), or null
};

// Indexed by mode - 1.
extern const std::array<ModeLayout, 4> kModeLayouts;

// The layout of `mode`; a mode outside 1..4 is a programming error: std::invalid_argument.
const ModeLayout& ModeLayoutOf(std::int32_t mode);

// The controls that a layout addresses, each group in the order in which it is switched.
inline constexpr std::array<MenuItem, 4> kModeItems{MenuItem::SUMA, MenuItem::SREDNIA,
                                                    MenuItem::EMISJA, MenuItem::PROPAGACJA};
inline constexpr std::array<Control, 3> kRow3Front{Control::Label3, Control::Label6,
                                                   Control::Edit3};
inline constexpr Control kCoefficientField = Control::Edit3;
inline constexpr std::array<Control, 5> kRows3And4Rest{
    Control::Label10, Control::Label12, Control::Label13, Control::Edit4, Control::Label14};
inline constexpr std::array<Control, 5> kNameLabels{
    Control::Label4, Control::Label5, Control::Label6, Control::Label13, Control::Label7};
inline constexpr std::array<Control, 3> kUnitLabels{Control::Label9, Control::Label10,
                                                    Control::Label14};
inline constexpr std::array<Control, 10> kShareColumn{
    Control::Label15, Control::Label17, Control::Label18, Control::Label19, Control::Label20,
    Control::Edit6,   Control::Edit7,   Control::Edit8,   Control::Edit9,   Control::Label16};

// What a mode command needs of its window.
class ModeView {
public:
    // Replaces a label's caption; the label fits itself to it, its left and top edges staying.
    virtual void SetCaption(Control label, std::string_view text) = 0;
    // Shows or hides a control. A hidden field that held the focus gives it up to no control.
    virtual void SetShown(Control control, bool shown) = 0;
    virtual void SetChecked(MenuItem item, bool checked) = 0;
    // Sets a field's text as typing would: nothing happens when the field shows exactly `text`;
    // otherwise its change handling runs, and presents its own failure, before this returns.
    virtual void SetFieldText(Control field, std::string_view text) = 0;
    // The name and unit captions of the mode are in place: a window that names its fields after
    // their captions (for a screen reader) renames them now.
    virtual void CaptionsChanged() {}

protected:
    ~ModeView() = default;
};

// Switches the window to `layout`, its window's CalcMode already set to the layout's mode: header,
// check marks, row 3's number, name and field; then the coefficient default (whose change
// handling runs at once in the new mode and may present its own error); then the rest of rows 3
// and 4, the name and unit captions with the fields' names that follow them, and the share
// column. The window recalculates afterwards, when the whole layout stands behind any error box.
void ApplyModeLayout(const ModeLayout& layout, ModeView& view);

}  // namespace decybel
