// The four calculations' layouts of the window, held as data, and the one routine that switches
// the window to a layout. The four mode commands differ only in their entry of the table.
#pragma once

#include <array>
#include <cstdint>

#include <QString>

#include "ui/accessible_names.h"

class QAction;
class QLabel;
class QLineEdit;
class QWidget;

namespace decybel {

// What one calculation shows. Texts are UTF-8; a null unit leaves that caption as it stands.
struct ModeLayout {
    std::int32_t mode;                  // the value of CalcMode: 1 SUMA ... 4 PROPAGACJA
    const char* header;                 // Label22
    std::array<const char*, 5> names;   // Label4, Label5, Label6, Label13, Label7 (the result)
    std::array<const char*, 3> units;   // Label9, Label10, Label14
    bool rows3And4Shown;                // the source rows 3 and 4
    bool shareColumnShown;              // the shares of the sum with their total "100%"
    const char* coefficientDefault;     // written into Edit3 (K of the propagation law), or null
};

// Indexed by mode - 1.
extern const std::array<ModeLayout, 4> kModeLayouts;

// The layout of `mode`; a mode outside 1..4 is a programming error: std::invalid_argument.
const ModeLayout& ModeLayoutOf(std::int32_t mode);

// The controls that a layout addresses, each group in the order in which it is switched.
struct ModeControls {
    QLabel* header = nullptr;                        // Label22
    std::array<QAction*, 4> modeItems{};             // SUMA, SREDNIA, EMISJA, PROPAGACJA
    // Rows 3 and 4 are switched in two parts around the coefficient default, so that the field
    // that takes the "20" is shown before its change handling runs.
    std::array<QWidget*, 3> rows3And4BeforeDefault{};  // Label3, Label6, Edit3
    QLineEdit* coefficientField = nullptr;             // Edit3
    std::array<QWidget*, 5> rows3And4AfterDefault{};   // Label10, Label12, Label13, Edit4, Label14
    std::array<QLabel*, 5> names{};                  // Label4, Label5, Label6, Label13, Label7
    std::array<QLabel*, 3> units{};                  // Label9, Label10, Label14
    std::array<QWidget*, 10> shareColumn{};          // Label15, Label17..Label20, Edit6..Edit9, Label16
    std::array<CaptionedField, 9> captionedFields{}; // Edit1..Edit9, named after their captions
    QWidget* focusHolder = nullptr;                  // keeps the focus that a hidden field gives up
};

// Switches the window to `layout`: header, check marks, row 3's number, name and field; then the
// coefficient default (whose change handling runs at once, in the mode that the caller has
// already set, and may present its own error); then the rest of rows 3 and 4, the name and unit
// captions with the fields' accessible names that follow them, and the share column. The caller
// recalculates afterwards.
void ApplyModeLayout(const ModeLayout& layout, const ModeControls& controls);

// Replaces a label's caption; the label fits itself to it, its left and top edges staying.
void SetCaption(QLabel* label, const QString& caption);

// Shows or hides a control. A hidden control that held the window's focus leaves it to
// `focusHolder`, which is no control: no field is focused until the user picks one.
void SetShown(QWidget* control, bool shown, QWidget* focusHolder);

}  // namespace decybel
