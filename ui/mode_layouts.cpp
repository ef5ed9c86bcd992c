#include "ui/mode_layouts.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QString>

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

void SetCaption(QLabel* label, const QString& caption) {
    label->setText(caption);
    label->adjustSize();
}

void SetShown(QWidget* control, bool shown, QWidget* focusHolder) {
    if (!shown && focusHolder && control->window()->focusWidget() == control) {
        focusHolder->setFocus(Qt::OtherFocusReason);
    }
    control->setVisible(shown);
}

void ApplyModeLayout(const ModeLayout& layout, const ModeControls& controls) {
    const bool rows = layout.rows3And4Shown;
    SetCaption(controls.header, QString::fromUtf8(layout.header));
    for (std::size_t i = 0; i < controls.modeItems.size(); ++i) {
        // Only the chosen item is checkable: an unchecked one shows no empty box.
        const bool chosen = static_cast<std::int32_t>(i) + 1 == layout.mode;
        controls.modeItems[i]->setCheckable(chosen);
        controls.modeItems[i]->setChecked(chosen);
    }
    for (QWidget* control : controls.rows3And4BeforeDefault) {
        SetShown(control, rows, controls.focusHolder);
    }

    // QLineEdit::setText with the text the field shows changes nothing and signals nothing; any
    // other text runs the change handling before setText returns, computing in the new mode
    // while the old captions still stand.
    if (layout.coefficientDefault) {
        controls.coefficientField->setText(QString::fromUtf8(layout.coefficientDefault));
    }

    for (QWidget* control : controls.rows3And4AfterDefault) {
        SetShown(control, rows, controls.focusHolder);
    }
    for (std::size_t i = 0; i < controls.names.size(); ++i) {
        SetCaption(controls.names[i], QString::fromUtf8(layout.names[i]));
    }
    for (std::size_t i = 0; i < controls.units.size(); ++i) {
        if (layout.units[i]) SetCaption(controls.units[i], QString::fromUtf8(layout.units[i]));
    }
    NameFieldsAfterCaptions(controls.captionedFields);
    for (QWidget* control : controls.shareColumn) {
        SetShown(control, layout.shareColumnShown, controls.focusHolder);
    }
}

}  // namespace decybel
