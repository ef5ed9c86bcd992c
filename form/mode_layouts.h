// The four calculations' layouts of the window, held as data: the four mode commands differ only
// in their entry of this table (the form controller takes the steps of a command).
#pragma once

#include <array>
#include <cstdint>

#include "form/form_table.h"

namespace decybel {

// What one calculation shows. Texts are UTF-8; a null unit leaves that caption as it stands.
struct ModeLayout {
    std::int32_t mode;                 // the value of CalcMode: 1 SUMA ... 4 PROPAGACJA
    const char* header;                // Label22
    std::array<const char*, 5> names;  // the name column of rows 1 to 4 and of the result row
    std::array<const char*, 3> units;  // the unit column of rows 2 to 4
    bool rows3And4Shown;               // the source rows 3 and 4
    bool shareColumnShown;             // the shares of the sum with their total "100%"
    const char* coefficientDefault;    // written into Edit3 (K of the propagation law), or null
};

// Indexed by mode - 1.
extern const std::array<ModeLayout, 4> kModeLayouts;

// The layout of `mode`; a mode outside 1..4 is a programming error: std::invalid_argument.
const ModeLayout& ModeLayoutOf(std::int32_t mode);

// The menu items of the four calculations, by mode - 1.
inline constexpr std::array<MenuItem, 4> kModeItems{MenuItem::SUMA, MenuItem::SREDNIA,
                                                    MenuItem::EMISJA, MenuItem::PROPAGACJA};

}  // namespace decybel
