#include "form/form_controller.h"

#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#include "core/calculator.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "form/entry_separator.h"
#include "form/error_text.h"
#include "form/field_input.h"
#include "form/field_names.h"
#include "form/focus_search.h"
#include "form/mode_layouts.h"

namespace decybel {

namespace {

constexpr Control TabOrderControl(std::size_t place) { return static_cast<Control>(place); }

bool IsField(Control control) { return Design(control).kind == ControlKind::Edit; }

// The input rows 1 to 4 and their fields.
constexpr int kInputRows = 4;

}  // namespace

FormController::FormController(FormView& view, std::string title)
    : view_(view), title_(std::move(title)) {}

template <class Handler>
void FormController::Dispatch(Handler&& handler) {
    // The error box holds the program's windows off: an event that reaches the form all the
    // same (a screen reader's action, a message the box's own loop passes on) runs nothing.
    if (errorShown_) return;
    try {
        handler();
    } catch (const std::exception& failure) {
        const auto* own = dynamic_cast<const Exception*>(&failure);
        // The whole message, as typed: a NUL pasted into a field does not end the box's text.
        const std::string text =
            ErrorBoxText(own ? std::string_view(own->Message()) : failure.what());
        errorShown_ = true;
        // A box still open holds every event off until the window reports it closed.
        errorShown_ = view_.ShowErrorBox(title_, text) == ErrorBoxState::StillOpen;
    }
}

void FormController::ErrorBoxClosed() {
    if (!errorShown_) return;
    errorShown_ = false;
    if (const ModeLayout* mode = std::exchange(afterBox_, nullptr))
        Dispatch([this, mode] { FinishMode(*mode); });
}

bool FormController::FieldTakes(std::size_t length, std::size_t selected, std::size_t inserted) {
    if (errorShown_) return false;
    if (TakesWhole(length, selected, inserted)) return true;
    TextRefused(length - selected + inserted);
    return false;
}

void FormController::Created() {
    RegionalSettingsChanged();
    NameFields();
    created_ = true;
}

void FormController::Activated() {
    // Only the first activation counts: coming back from an error box or from another program
    // keeps the calculation that the user chose.
    if (activated_ || errorShown_) return;
    activated_ = true;
    if (!view_.Focused()) SelectNextControl(false);
    FormActivate();
}

void FormController::RegionalSettingsChanged() {
    DecimalSeparator = EntrySeparatorOf(std::string_view(view_.RegionalDecimalSeparator()));
}

bool FormController::KeyDown(std::uint16_t key, TShiftState shift) {
    // A key that reaches the window while a box is shown goes nowhere.
    if (errorShown_) return true;
    if (key == vkTab && !(shift & (ssCtrl | ssAlt))) {
        SelectNextControl((shift & ssShift) != 0);
        return true;
    }
    if (key == vkReturn && view_.Focused() == Control::Button_koniec) {
        if (shift == 0) Button_koniecClick();
        return true;
    }
    FormKeyDown(key, shift);
    return false;
}

void FormController::SelectNextControl(bool backward) {
    std::array<bool, kTabOrderCount> qualifies{};
    std::optional<std::size_t> current;
    const std::optional<Control> focused = view_.Focused();
    for (std::size_t place = 0; place < kTabOrderCount; ++place) {
        qualifies[place] = view_.Qualifies(TabOrderControl(place));
        if (focused == TabOrderControl(place)) current = place;
    }
    const std::optional<std::size_t> found = FindNextFocus(qualifies, current, backward);
    if (!found) return;
    const Control next = TabOrderControl(*found);
    view_.Focus(next);
    if (IsField(next)) view_.SelectAll(next);
}

void FormController::FormActivate() {
    Dispatch([] { CalcMode = kModeSuma; });
}

void FormController::InputChange(Control field) {
    // Loading the form's texts raises no change.
    if (!created_) return;
    Dispatch([this, field] {
        const int row = Design(field).grid.row;
        ShowResults(InputChanged(static_cast<InputField>(row), view_.Text(field)));
    });
}

void FormController::Changed(Control control) {
    switch (control) {
        case Control::Edit1: Edit1Change(); break;
        case Control::Edit2: Edit2Change(); break;
        case Control::Edit3: Edit3Change(); break;
        case Control::Edit4: Edit4Change(); break;
        default: break;  // the result and share fields carry no change handling
    }
}

void FormController::Clicked(Control control) {
    if (control == Control::Button_koniec) Button_koniecClick();
}

void FormController::Chosen(MenuItem item) {
    switch (item) {
        case MenuItem::SUMA: SUMAClick(); break;
        case MenuItem::SREDNIA: SREDNIAClick(); break;
        case MenuItem::EMISJA: EMISJAClick(); break;
        case MenuItem::PROPAGACJA: PROPAGACJAClick(); break;
        case MenuItem::Koniec1: Koniec1Click(); break;
        case MenuItem::Funkcja1:
        case MenuItem::N1: break;
    }
}

void FormController::Edit1Change() { InputChange(Control::Edit1); }
void FormController::Edit2Change() { InputChange(Control::Edit2); }
void FormController::Edit3Change() { InputChange(Control::Edit3); }
void FormController::Edit4Change() { InputChange(Control::Edit4); }

void FormController::TextRefused(std::size_t wouldHold) {
    Dispatch([wouldHold] { throw Exception(TooLongForFieldMessage(wouldHold)); });
}

void FormController::FormKeyDown(std::uint16_t Key, TShiftState Shift) {
    Dispatch([this, Key, Shift] {
        if (Key != vkReturn) return;
        const std::optional<Control> active = view_.Focused();
        if (!active || !IsField(*active)) return;
        // Backward only for Shift alone; Ctrl, Alt and their mixes with Shift go forward.
        SelectNextControl(Shift == ssShift);
    });
}

void FormController::Button_koniecClick() {
    Dispatch([this] { view_.Quit(); });
}
void FormController::Koniec1Click() {
    Dispatch([this] { view_.Quit(); });
}

void FormController::SUMAClick() {
    Dispatch([this] { ApplyMode(kModeSuma); });
}
void FormController::SREDNIAClick() {
    Dispatch([this] { ApplyMode(kModeSrednia); });
}
void FormController::EMISJAClick() {
    Dispatch([this] { ApplyMode(kModeEmisja); });
}
void FormController::PROPAGACJAClick() {
    Dispatch([this] { ApplyMode(kModePropagacja); });
}

void FormController::ShowResults(const std::optional<ShownTexts>& texts) {
    if (!texts) return;
    // Writing these fields starts nothing: only the input fields carry change handling.
    view_.SetText(ControlAt(kResultRow, Column::Input), texts->result);
    if (!texts->shares) return;
    for (int row = 1; row <= kInputRows; ++row) {
        view_.SetText(ControlAt(row, Column::Share),
                      (*texts->shares)[static_cast<std::size_t>(row - 1)]);
    }
}

// The mode is set first: the coefficient default of PROPAGACJA recomputes in the new mode while
// the layout is still being switched. The recalculation comes last, when the whole layout of the
// new mode stands behind any error box it raises.
void FormController::ApplyMode(std::int32_t mode) {
    const ModeLayout& layout = ModeLayoutOf(mode);
    const bool rows = layout.rows3And4Shown;
    CalcMode = layout.mode;
    view_.SetText(Control::Label22, layout.header);
    for (std::size_t i = 0; i < kModeItems.size(); ++i) {
        view_.SetChecked(kModeItems[i], static_cast<std::int32_t>(i) + 1 == layout.mode);
    }
    for (const Column column : {Column::Number, Column::Name, Column::Input}) {
        view_.SetShown(ControlAt(3, column), rows);
    }

    // Any text but the default itself runs the change handling of the coefficient K's field
    // before the write returns, computing in the new mode while the old captions still stand;
    // its failure is shown at once, and the command goes on.
    if (layout.coefficientDefault) {
        view_.SetText(ControlAt(3, Column::Input), layout.coefficientDefault);
        // A box that stays open (a page's) is seen, as a waiting one is, over the layout up to
        // here: the command goes on once it is closed.
        if (errorShown_) {
            afterBox_ = &layout;
            return;
        }
    }
    FinishMode(layout);
}

void FormController::FinishMode(const ModeLayout& layout) {
    const bool rows = layout.rows3And4Shown;
    view_.SetShown(ControlAt(3, Column::Unit), rows);
    for (const Column column : {Column::Number, Column::Name, Column::Input, Column::Unit}) {
        view_.SetShown(ControlAt(4, column), rows);
    }
    for (int row = 1; row <= kInputRows + 1; ++row) {
        const int place = row <= kInputRows ? row : kResultRow;
        view_.SetText(ControlAt(place, Column::Name),
                      layout.names[static_cast<std::size_t>(row - 1)]);
    }
    for (int row = 2; row <= kInputRows; ++row) {
        const char* unit = layout.units[static_cast<std::size_t>(row - 2)];
        if (unit) view_.SetText(ControlAt(row, Column::Unit), unit);
    }
    NameFields();
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const Column column = kControls[i].grid.column;
        if (column == Column::Share || column == Column::BesideShare) {
            view_.SetShown(static_cast<Control>(i), layout.shareColumnShown);
        }
    }

    ShowResults(Recalculate(CalcMode));
}

void FormController::NameFields() {
    const auto caption = [this](const std::optional<Control>& label) {
        return label ? view_.Text(*label) : std::string();
    };
    for (std::size_t i = 0; i < names_.size(); ++i) {
        const auto field = static_cast<Control>(static_cast<std::size_t>(Control::Edit1) + i);
        const FieldCaptions captions = CaptionsOf(field);
        std::string name = AccessibleFieldName(
            caption(captions.rowName), caption(captions.columnHead), caption(captions.unit));
        // A name set again announces it again: a screen reader would only repeat it.
        if (name == names_[i]) continue;
        view_.SetAccessibleName(field, name);
        names_[i] = std::move(name);
    }
}

}  // namespace decybel
