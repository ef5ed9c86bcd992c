#include "form/mode_layouts.h"

#include <stdexcept>

namespace decybel {

const std::array<ModeLayout, 4> kModeLayouts{{
    {1,
     "Obliczenie sumy poziomów dźwięku od kilku źródeł:",
     {"- udział źródła 1", "- udział źródła 2", "- udział źródła 3", "- udział źródła 4", "suma"},
     {"dB", "dB", "dB"},
     true,
     true,
     nullptr},
    {2,
     "Obliczenie średniej logarytmicznej z kilku poziomów dźwięku:",
     {"- pomiar 1", "- pomiar 2", "- pomiar 3", "- pomiar 4", "średnia"},
     {"dB", "dB", "dB"},
     true,
     false,
     nullptr},
    // Rows 3 and 4 are hidden here; every other mode sets their units before showing them.
    {3,
     "Obliczenie EMISJI na podstawie pomiaru IMISJI i TŁA akustycznego:",
     {"- IMISJA", "- TŁO", "", "", "EMISJA"},
     {"dB", nullptr, nullptr},
     false,
     false,
     nullptr},
    // The formula beside K stretches across the place of the share column, hidden here.
    {4,
     "Propagacja hałasu (model uproszczony):",
     {"- poziom 1", "- odległość 1", "- współcz.K", "- odległość 2", "poziom 2"},
     {"m", "L2 = L1 + K * lg (R1/R2)", "m"},
     true,
     false,
     "20"},
}};

const ModeLayout& ModeLayoutOf(std::int32_t mode) {
    if (mode < 1 || mode > static_cast<std::int32_t>(kModeLayouts.size())) {
        throw std::invalid_argument("ApplyMode: mode must be 1 to 4");
    }
    return kModeLayouts[static_cast<std::size_t>(mode - 1)];
}

}  // namespace decybel
