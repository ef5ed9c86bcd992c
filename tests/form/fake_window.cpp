// The window behaviour suite against a fake window of plain C++: the form controller over a view
// that holds each control's text, visibility, caret and selection, the focus and the check marks
// as a toolkit would, and raises an input field's change event whenever its text changes. Fast,
// and free of any toolkit's own ways.
#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <string>

#include "form/access_keys.h"
#include "form/field_input.h"
#include "form/form_controller.h"
#include "form/form_view.h"
#include "tests/form/form_driver.h"
#include "tests/support/utf16_text.h"

namespace decybel::testing_support {
namespace {

bool IsField(Control control) { return Design(control).kind == ControlKind::Edit; }

// A user action changes a Field, then Changed() hands the event to the controller, which answers
// by calling back through View into the same arrays. All of it runs synchronously, so when a
// driver method returns, every follow-up has already happened.
class FakeWindow final : public FormDriver {
public:
    FakeWindow() : view_(*this), controller_(view_, "form_behaviour_test") {
        // Texts and check marks are stored directly, so loading them raises no change event. They
        // must stand before Created(), which runs the controller's first pass over the form.
        for (std::size_t i = 0; i < kControlCount; ++i) controls_[i].text = kControls[i].text;
        for (std::size_t i = 0; i < kMenuItemCount; ++i) checked_[i] = kMenu[i].checked;
        controller_.Created();
    }

    std::string ProgramName() const override { return "form_behaviour_test"; }

    void Show() override { controller_.Activated(); }
    void SwitchAwayAndBack() override {
        // One activation for the switch back, one for the restore after minimizing.
        controller_.Activated();
        controller_.Activated();
    }

    void SetText(Control field, std::string_view text) override {
        Field& f = At(field);
        if (f.text == text) return;
        f.text = text;
        // A text set from outside leaves the caret at its end, while one written by the program
        // through View leaves it at the start.
        f.caret = f.anchor = f.text.size();
        Changed(field);
    }
    void Click(Control control) override {
        focused_ = control;
        if (IsField(control)) {
            Field& f = At(control);
            // Offsets are bytes, so the caret goes past the whole first character: 1 for "61.5", 2
            // for a text starting with "ź". An empty field gives 0.
            f.caret = f.anchor =
                f.text.empty() ? 0 : Utf8Length(static_cast<unsigned char>(f.text[0]));
        }
    }
    void FocusNoControl() override { focused_.reset(); }
    void Press(Key key, TShiftState shift) override {
        const std::uint16_t code = key == Key::Tab ? vkTab : key == Key::Backspace ? 8 : vkReturn;
        // The controller sees each key first. One it handles goes no further, so Backspace deletes
        // nothing while the controller holds the keys back.
        if (controller_.KeyDown(code, shift)) return;
        if (key != Key::Backspace || !focused_ || !IsField(*focused_)) return;
        Field& f = At(*focused_);
        if (f.caret == f.anchor) {
            if (f.caret == 0) return;
            std::size_t start = f.caret - 1;
            // Continuation bytes have the form 10xxxxxx, so the walk stops at the lead byte. With
            // "ź" (C5 BA) and the caret at 2, start goes from 1 to 0 and both bytes are selected
            // for Replace() to remove.
            while (start > 0 && (static_cast<unsigned char>(f.text[start]) & 0xC0) == 0x80) {
                --start;
            }
            f.anchor = start;
        }
        Replace(*focused_, "");
    }
    void Type(std::string_view characters) override {
        for (std::size_t i = 0; i < characters.size();) {
            const std::size_t length = Utf8Length(static_cast<unsigned char>(characters[i]));
            const std::string_view character = characters.substr(i, length);
            // Focus is looked up anew for each character, since the change event of the one before
            // may have moved it. A refused character is skipped and the rest are still typed.
            if (focused_ && IsField(*focused_) && Takes(*focused_, Utf16(character).size())) {
                Replace(*focused_, character);
            }
            i += length;
        }
    }
    // As a toolkit does, a key held with Alt goes to the menu and types nothing; Ctrl+Alt is how
    // Windows reports AltGr, which types.
    void TypeWith(std::string_view character, TShiftState shift) override {
        if ((shift & ssAlt) && !(shift & ssCtrl)) return;
        Type(character);
    }
    void Paste(std::string_view text) override {
        if (!focused_ || !IsField(*focused_)) return;
        const std::u16string line(FirstLine(Utf16(text)));
        // Measured after the cut to the first line, so "12\r\n34" counts as 2 units and a long
        // second line cannot cause a refusal.
        if (!Takes(*focused_, line.size())) return;
        const Field& f = At(*focused_);
        // An empty line over a selection still deletes it; with nothing selected the text would
        // stay the same, so no event is raised.
        if (line.empty() && f.caret == f.anchor) return;
        Replace(*focused_, Utf8(line));
    }
    void Choose(MenuItem item) override { controller_.Chosen(item); }
    void ClickButton() override { controller_.Clicked(Control::Button_koniec); }
    std::optional<int> ExitCodeAfter(const std::function<void()>& action) override {
        // Cleared first, so that a Quit from before the action does not count.
        quit_ = false;
        action();
        return quit_ ? std::optional<int>(0) : std::nullopt;
    }

    std::string Caption() const override { return kWindow.caption; }
    std::optional<Bounds> ClientArea() const override { return std::nullopt; }
    std::string Text(Control control) const override { return At(control).text; }
    bool Shown(Control control) const override { return At(control).shown; }
    bool Checked(MenuItem item) const override { return checked_[static_cast<std::size_t>(item)]; }
    std::optional<Control> Focused() const override { return focused_; }
    std::string SelectedText(Control field) const override {
        const Field& f = At(field);
        const std::size_t start = std::min(f.caret, f.anchor);
        return f.text.substr(start, std::max(f.caret, f.anchor) - start);
    }
    std::optional<std::string> AccessibleName(Control field) const override {
        const auto found = names_.find(field);
        // A field never given a name yields an empty string, not nullopt, which would mean that
        // the platform serves no names.
        return found == names_.end() ? std::string() : found->second;
    }
    std::string MenuCaption(MenuItem item) const override { return Utf8(MarkedMenuCaption(item)); }
    std::optional<Bounds> BoundsOf(Control) const override { return std::nullopt; }
    std::optional<FontSeen> FontOf(Control) const override { return std::nullopt; }
    // Nothing is drawn or scrolled here, so a caret at the start stands in for a view of the first
    // character. After SelectAll() on a text that is not empty the answer is false.
    bool ShowsItsFirstCharacter(Control field) const override { return At(field).caret == 0; }
    std::optional<bool> BoxReadsLeftToRight(std::string_view) override { return std::nullopt; }

private:
    struct Field {
        std::string text;
        bool shown = true;
        std::size_t caret = 0, anchor = 0;  // byte offsets; the selection lies between them
    };

    // The enum value is the index, unchecked, so Control must keep the order of kControls, from
    // which the constructor fills the array.
    Field& At(Control control) { return controls_[static_cast<std::size_t>(control)]; }
    const Field& At(Control control) const { return controls_[static_cast<std::size_t>(control)]; }

    // Whether the field takes `inserted` UTF-16 units in place of its selection, as every window
    // asks the controller.
    bool Takes(Control field, std::size_t inserted) {
        const Field& f = At(field);
        const std::size_t start = std::min(f.caret, f.anchor);
        const std::size_t end = std::max(f.caret, f.anchor);
        // Fields hold UTF-8 but the limit counts UTF-16 units: a selected "źr" is 3 bytes and 2
        // units. A refusal also shows the error box, so ask once for each insertion and only when
        // a field has the focus.
        return controller_.FieldTakes(
            Utf16(f.text).size(), Utf16(std::string_view(f.text).substr(start, end - start)).size(),
            inserted);
    }

    void Replace(Control field, std::string_view text) {
        Field& f = At(field);
        const std::size_t start = std::min(f.caret, f.anchor);
        f.text.replace(start, std::max(f.caret, f.anchor) - start, text);
        // Caret and anchor are settled before the event, because its handlers may read or rewrite
        // this field. Replacing the "1" of "61.5" with "23" gives "623.5" and the caret at 3.
        f.caret = f.anchor = start + text.size();
        Changed(field);
    }

    // A toolkit raises a field's change event after every change of its text.
    void Changed(Control field) {
        controller_.Changed(field);
        // The comparison goes by enum order: controls after Edit4 reach the controller but not
        // afterChange. A result written by the handler raises its own nested event, finished
        // before this line runs.
        if (afterChange && field <= Control::Edit4) afterChange(field);
    }

    // The window as the controller sees it.
    class View final : public FormView {
    public:
        explicit View(FakeWindow& window) : w_(window) {}

        std::string Text(Control control) const override { return w_.At(control).text; }
        void SetText(Control control, std::string_view text) override {
            Field& f = w_.At(control);
            // Without this check, a handler writing back the text already there would raise
            // another event.
            if (f.text == text) return;
            f.text = text;
            f.caret = f.anchor = 0;
            if (IsField(control)) w_.Changed(control);
        }
        void SetShown(Control control, bool shown) override {
            // A hidden control cannot keep the keyboard. Showing it again does not give the focus
            // back.
            if (!shown && w_.focused_ == control) w_.focused_.reset();
            w_.At(control).shown = shown;
        }
        bool Shown(Control control) const override { return w_.At(control).shown; }
        std::optional<Control> Focused() const override { return w_.focused_; }
        bool Qualifies(Control control) const override {
            return w_.At(control).shown && Design(control).tabStop;
        }
        void Focus(Control control) override { w_.focused_ = control; }
        void SelectAll(Control field) override {
            Field& f = w_.At(field);
            f.anchor = 0;
            f.caret = f.text.size();
        }
        void SetChecked(MenuItem item, bool checked) override {
            w_.checked_[static_cast<std::size_t>(item)] = checked;
        }
        void SetAccessibleName(Control field, std::string_view name) override {
            w_.names_[field] = name;
        }
        // Fixed, so the tests do not depend on the machine's regional settings.
        std::string RegionalDecimalSeparator() const override { return "."; }
        ErrorBoxState ShowErrorBox(std::string_view title, std::string_view text) override {
            // Record() runs whileBoxShown before returning, so the box counts as up just for this
            // call, and the controller can go on at once with Closed.
            w_.Record(std::string(title), std::string(text));
            return ErrorBoxState::Closed;
        }
        void Quit() override { w_.quit_ = true; }

    private:
        FakeWindow& w_;
    };

    // Declared before controller_, which is built on it and must be destroyed first.
    View view_;
    FormController controller_;
    std::array<Field, kControlCount> controls_{};
    std::array<bool, kMenuItemCount> checked_{};
    std::optional<Control> focused_;
    std::map<Control, std::string> names_;
    bool quit_ = false;
};

}  // namespace

std::unique_ptr<FormDriver> MakeFormDriver() { return std::make_unique<FakeWindow>(); }

}  // namespace decybel::testing_support
