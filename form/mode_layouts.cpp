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

void ApplyModeLayout(const ModeLayout& layout, ModeView& view) {
    const bool rows = layout.rows3And4Shown;
    view.SetCaption(Control::Label22, layout.header);
    for (std::size_t i = 0; i < kModeItems.size(); ++i) {
        view.SetChecked(kModeItems[i], static_cast<std::int32_t>(i) + 1 == layout.mode);
    }
    for (Control control : kRow3Front) view.SetShown(control, rows);

    // Any text but the default itself runs the change handling before the write returns,
    // computing in the new mode while the old captions still stand.
    if (layout.coefficientDefault) view.SetFieldText(kCoefficientField, layout.coefficientDefault);

    for (Control control : kRows3And4Rest) view.SetShown(control, rows);
    for (std::size_t i = 0; i < kNameLabels.size(); ++i) {
        view.SetCaption(kNameLabels[i], layout.names[i]);
    }
    for (std::size_t i = 0; i < kUnitLabels.size(); ++i) {
        if (layout.units[i]) view.SetCaption(kUnitLabels[i], layout.units[i]);
    }
    view.CaptionsChanged();
    for (Control control : kShareColumn) view.SetShown(control, layout.shareColumnShown);
}

}  // namespace decybel
