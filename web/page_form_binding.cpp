// The form controller driving the page: PageView implements the controller's view interface by
// calling the page's script (dom_view.js), and PageForm hands the page's events to the
// controller. Every rule of the window is the controller's; the script only draws and reports.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "form/application_title.h"
#include "form/error_text.h"
#include "form/field_input.h"
#include "form/form_controller.h"
#include "form/form_view.h"

namespace decybel {

namespace {

using emscripten::val;

int Index(Control control) { return static_cast<int>(control); }

class PageView final : public FormView {
public:
    explicit PageView(val page) : page_(std::move(page)) {}

    std::string Text(Control control) const override {
        return page_.call<std::string>("text", Index(control));
    }
    void SetText(Control control, std::string_view text) override {
        page_.call<void>("setText", Index(control), std::string(text));
    }
    void SetShown(Control control, bool shown) override {
        page_.call<void>("setShown", Index(control), shown);
    }
    bool Shown(Control control) const override { return page_.call<bool>("shown", Index(control)); }
    std::optional<Control> Focused() const override {
        const int focused = page_.call<int>("focused");
        if (focused < 0) return std::nullopt;
        return static_cast<Control>(focused);
    }
    bool Qualifies(Control control) const override {
        return page_.call<bool>("qualifies", Index(control));
    }
    void Focus(Control control) override { page_.call<void>("focus", Index(control)); }
    void SelectAll(Control field) override { page_.call<void>("selectAll", Index(field)); }
    void SetChecked(MenuItem item, bool checked) override {
        page_.call<void>("setChecked", static_cast<int>(item), checked);
    }
    void SetAccessibleName(Control field, std::string_view name) override {
        page_.call<void>("setAccessibleName", Index(field), std::string(name));
    }
    std::string RegionalDecimalSeparator() const override {
        return page_.call<std::string>("regionalDecimalSeparator");
    }
    // A page cannot wait for the user inside a call: the box opens, modal, and this returns at
    // once; the page reports the box closed (PageForm::ErrorBoxClosed) once the focus is back.
    ErrorBoxState ShowErrorBox(std::string_view title, std::string_view text) override {
        page_.call<void>("showErrorBox", std::string(title), std::string(text));
        return ErrorBoxState::StillOpen;
    }
    void Quit() override { page_.call<void>("quit"); }

private:
    val page_;
};

// The page's one form: its view and its controller.
class PageForm {
public:
    PageForm(val page, const std::u16string& programFile)
        : view_(std::move(page)), controller_(view_, TitleOf(programFile)) {}

    void Created() { controller_.Created(); }
    void Activated() { controller_.Activated(); }
    void RegionalSettingsChanged() { controller_.RegionalSettingsChanged(); }
    bool KeyDown(int key, unsigned shift) {
        return controller_.KeyDown(static_cast<std::uint16_t>(key), shift);
    }
    // The change event of a field; only the input fields carry change handling.
    void Changed(int control) {
        switch (static_cast<Control>(control)) {
            case Control::Edit1: controller_.Edit1Change(); break;
            case Control::Edit2: controller_.Edit2Change(); break;
            case Control::Edit3: controller_.Edit3Change(); break;
            case Control::Edit4: controller_.Edit4Change(); break;
            default: break;
        }
    }
    void Clicked(int control) {
        if (static_cast<Control>(control) == Control::Button_koniec)
            controller_.Button_koniecClick();
    }
    void MenuClicked(int item) {
        switch (static_cast<MenuItem>(item)) {
            case MenuItem::SUMA: controller_.SUMAClick(); break;
            case MenuItem::SREDNIA: controller_.SREDNIAClick(); break;
            case MenuItem::EMISJA: controller_.EMISJAClick(); break;
            case MenuItem::PROPAGACJA: controller_.PROPAGACJAClick(); break;
            case MenuItem::Koniec1: controller_.Koniec1Click(); break;
            default: break;
        }
    }
    std::string Title() const { return controller_.Title(); }
    // The user has closed the error box: the rest of the event that raised it runs.
    void ErrorBoxClosed() { controller_.ErrorBoxClosed(); }
    bool ErrorShown() const { return controller_.ErrorShown(); }
    // A field could not take a text whole and was left as it was.
    void TextRefused(int wouldHold) {
        controller_.TextRefused(static_cast<std::size_t>(wouldHold));
    }

private:
    static std::string TitleOf(const std::u16string& programFile) {
        return val(ApplicationTitleFor(programFile, false)).as<std::string>();
    }

    PageView view_;
    FormController controller_;
};

std::u16string FirstLineOf(const std::u16string& text) { return std::u16string(FirstLine(text)); }
bool TakesWholeText(int length, int selected, int inserted) {
    return TakesWhole(static_cast<std::size_t>(length), static_cast<std::size_t>(selected),
                      static_cast<std::size_t>(inserted));
}

// The text of an error box as the box shows it: a quoted typed text isolated from the fixed words,
// so that a right-to-left text, or a direction control in it, reorders nothing outside it.
std::string ShownErrorText(const std::string& text) { return IsolateQuotedText(text); }

}  // namespace

EMSCRIPTEN_BINDINGS(decybel_page_form) {
    emscripten::class_<PageForm>("PageForm")
        .constructor<val, const std::u16string&>()
        .function("created", &PageForm::Created)
        .function("activated", &PageForm::Activated)
        .function("regionalSettingsChanged", &PageForm::RegionalSettingsChanged)
        .function("keyDown", &PageForm::KeyDown)
        .function("changed", &PageForm::Changed)
        .function("clicked", &PageForm::Clicked)
        .function("menuClicked", &PageForm::MenuClicked)
        .function("textRefused", &PageForm::TextRefused)
        .function("title", &PageForm::Title)
        .function("errorBoxClosed", &PageForm::ErrorBoxClosed)
        .function("errorShown", &PageForm::ErrorShown);
    emscripten::function("firstLine", &FirstLineOf);
    emscripten::function("takesWhole", &TakesWholeText);
    emscripten::function("shownErrorText", &ShownErrorText);
}

}  // namespace decybel
