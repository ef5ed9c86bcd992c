// The form controller driving the page: PageView implements the controller's view interface for
// the page's script (dom_view.js), and PageForm hands the page's events to the controller. Every
// rule of the window is the controller's; the script only draws and reports.
//
// The road of a keystroke on the page: the browser's keydown reaches window.js's key preview,
// which hands Tab and Enter to PageForm::KeyDown (the design's key preview) and lets every other
// key go on to the field; the field's input event hands its new text to PageForm::Changed. That
// call is the keystroke's one crossing from the script into WebAssembly: the controller runs the
// field's handler (the calculation, the result texts, an error box), and every change it asks of
// the view is written down here, not made, into one list; the list comes back as the call's value
// and DomView.apply makes the changes on the page in their order (the result fields' texts, the
// check marks, the fields' names, the focus, the box). What the controller reads of the window
// meanwhile (texts, what is shown, the focus, the separator) it reads from this side's picture of
// the page, which the script keeps up to date with every call: a text the user changed arrives
// with its change, the focus with every event.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "form/application_title.h"
#include "form/error_text.h"
#include "form/field_input.h"
#include "form/form_controller.h"
#include "form/form_table.h"
#include "form/form_view.h"
#include "web/change_list.h"
#include "web/module_exchange.h"
#include "web/utf.h"

namespace decybel {

namespace {

int Index(Control control) { return static_cast<int>(control); }

constexpr int kNoControl = -1;

// The view of the page for one event: the page as the script last reported it, and the list of
// changes the event asks of it (change_list.h). The kinds, with their two numbers: t text
// (control, text), h a field's change handling ran (control), s shown (control, shown), f focus
// (control), a select all (control), c check mark (item, checked), n a field's name (control,
// text), e error box (caption text, text), q quit; a key press adds k (taken) at the end.
class PageView final : public FormView {
public:
    PageView() {
        for (std::size_t i = 0; i < kControlCount; ++i) {
            texts_[i] = kControls[i].text ? kControls[i].text : "";
            shown_[i] = true;
        }
    }

    // The controller for the change handling that the program's own text changes run.
    void SetController(FormController& controller) { controller_ = &controller; }

    // An event of the page begins: the control that has the focus now (or -1).
    void Begin(int focused) {
        focused_ = focused;
        changes_.Clear();
    }
    // The event's changes, for the script to make.
    const std::uint32_t* End() { return changes_.Answer(); }
    void AddChangeHandled(Control field) { changes_.Add('h', Index(field)); }
    void AddTaken(bool taken) { changes_.Add('k', taken); }
    // A text the user changed on the page (typed, pasted, dropped, undone).
    void UserChanged(Control control, std::string text) {
        texts_[static_cast<std::size_t>(control)] = std::move(text);
    }
    void SetSeparator(std::string separator) { separator_ = std::move(separator); }

    std::string Text(Control control) const override {
        return texts_[static_cast<std::size_t>(control)];
    }
    void SetText(Control control, std::string_view text) override {
        std::string& shown = texts_[static_cast<std::size_t>(control)];
        if (shown == text) return;
        shown = text;
        changes_.Add('t', Index(control), changes_.Text(text));
        if (Design(control).kind != ControlKind::Edit) return;
        // A field set by the program runs its change handling before this returns.
        controller_->Changed(control);
        AddChangeHandled(control);
    }
    void SetShown(Control control, bool shown) override {
        shown_[static_cast<std::size_t>(control)] = shown;
        // A hidden field that held the focus gives it up to no control.
        if (!shown && focused_ == Index(control)) focused_ = kNoControl;
        changes_.Add('s', Index(control), shown);
    }
    bool Shown(Control control) const override { return shown_[static_cast<std::size_t>(control)]; }
    std::optional<Control> Focused() const override {
        if (focused_ < 0) return std::nullopt;
        return static_cast<Control>(focused_);
    }
    bool Qualifies(Control control) const override {
        return Shown(control) && Design(control).tabStop;
    }
    void Focus(Control control) override {
        focused_ = Index(control);
        changes_.Add('f', Index(control));
    }
    void SelectAll(Control field) override { changes_.Add('a', Index(field)); }
    void SetChecked(MenuItem item, bool checked) override {
        changes_.Add('c', static_cast<int>(item), checked);
    }
    void SetAccessibleName(Control field, std::string_view name) override {
        changes_.Add('n', Index(field), changes_.Text(name));
    }
    std::string RegionalDecimalSeparator() const override { return separator_; }
    // A page cannot wait for the user inside a call: the box opens, modal, once the script makes
    // this event's changes, and stays open after this returns; the script reports its closing
    // (PageForm::ErrorBoxClosed), and until then the controller runs nothing.
    ErrorBoxState ShowErrorBox(std::string_view title, std::string_view text) override {
        changes_.Add('e', changes_.Text(title), changes_.Text(text));
        return ErrorBoxState::StillOpen;
    }
    void Quit() override { changes_.Add('q'); }

private:
    FormController* controller_ = nullptr;
    std::array<std::string, kControlCount> texts_;
    std::array<bool, kControlCount> shown_{};
    int focused_ = kNoControl;
    std::string separator_ = ".";
    ChangeList changes_;
};

// The page's one form: its view and its controller. Each event of the page is one call, which
// answers with the changes it made (PageView).
class PageForm {
public:
    explicit PageForm(std::u16string_view programFile)
        : controller_(view_, Utf8Of(ApplicationTitleFor(programFile, false))) {
        view_.SetController(controller_);
    }

    const std::uint32_t* Created(std::string separator) {
        view_.Begin(kNoControl);
        view_.SetSeparator(std::move(separator));
        controller_.Created();
        return view_.End();
    }
    const std::uint32_t* Activated(int focused) {
        view_.Begin(focused);
        controller_.Activated();
        return view_.End();
    }
    const std::uint32_t* RegionalSettingsChanged(std::string separator, int focused) {
        view_.Begin(focused);
        view_.SetSeparator(std::move(separator));
        controller_.RegionalSettingsChanged();
        return view_.End();
    }
    const std::uint32_t* KeyDown(int key, unsigned shift, int focused) {
        view_.Begin(focused);
        view_.AddTaken(controller_.KeyDown(static_cast<std::uint16_t>(key), shift));
        return view_.End();
    }
    // A field's text changed on the page; the controller runs its handler, where it has one.
    const std::uint32_t* Changed(int control, std::string text, int focused) {
        view_.Begin(focused);
        view_.UserChanged(static_cast<Control>(control), std::move(text));
        controller_.Changed(static_cast<Control>(control));
        view_.AddChangeHandled(static_cast<Control>(control));
        return view_.End();
    }
    const std::uint32_t* Clicked(int control, int focused) {
        view_.Begin(focused);
        controller_.Clicked(static_cast<Control>(control));
        return view_.End();
    }
    const std::uint32_t* Chosen(int item, int focused) {
        view_.Begin(focused);
        controller_.Chosen(static_cast<MenuItem>(item));
        return view_.End();
    }
    // A field could not take a text whole and was left as it was.
    const std::uint32_t* TextRefused(int wouldHold, int focused) {
        view_.Begin(focused);
        controller_.TextRefused(static_cast<std::size_t>(wouldHold));
        return view_.End();
    }
    // The user closed the error box, and the focus is back where it was.
    const std::uint32_t* ErrorBoxClosed(int focused) {
        view_.Begin(focused);
        controller_.ErrorBoxClosed();
        return view_.End();
    }
    std::string Title() const { return controller_.Title(); }

private:
    PageView view_;
    FormController controller_;
};

}  // namespace

}  // namespace decybel

// The module's calls for the page's script (web/decybel_module.js gives them to the page as the
// PageForm class and three functions). A text argument is the text the script wrote before the
// call, given by its number of UTF-16 units; an event answers with its ChangeList, a text with
// an Answer.
using decybel::Answer;
using decybel::PageForm;
using decybel::ScriptText;
using decybel::Utf8Of;

extern "C" {

EMSCRIPTEN_KEEPALIVE PageForm* decybel_page_form_new(std::uint32_t programFile) {
    return new PageForm(ScriptText(programFile));
}
EMSCRIPTEN_KEEPALIVE void decybel_page_form_delete(PageForm* form) { delete form; }
EMSCRIPTEN_KEEPALIVE const std::uint32_t* decybel_page_form_created(PageForm* form,
                                                                    std::uint32_t separator) {
    return form->Created(Utf8Of(ScriptText(separator)));
}
EMSCRIPTEN_KEEPALIVE const std::uint32_t* decybel_page_form_activated(PageForm* form, int focused) {
    return form->Activated(focused);
}
EMSCRIPTEN_KEEPALIVE const std::uint32_t* decybel_page_form_regional_settings_changed(
    PageForm* form, std::uint32_t separator, int focused) {
    return form->RegionalSettingsChanged(Utf8Of(ScriptText(separator)), focused);
}
EMSCRIPTEN_KEEPALIVE const std::uint32_t* decybel_page_form_key_down(PageForm* form, int key,
                                                                     unsigned shift, int focused) {
    return form->KeyDown(key, shift, focused);
}
EMSCRIPTEN_KEEPALIVE const std::uint32_t* decybel_page_form_changed(PageForm* form, int control,
                                                                    std::uint32_t text,
                                                                    int focused) {
    return form->Changed(control, Utf8Of(ScriptText(text)), focused);
}
EMSCRIPTEN_KEEPALIVE const std::uint32_t* decybel_page_form_clicked(PageForm* form, int control,
                                                                    int focused) {
    return form->Clicked(control, focused);
}
EMSCRIPTEN_KEEPALIVE const std::uint32_t* decybel_page_form_chosen(PageForm* form, int item,
                                                                   int focused) {
    return form->Chosen(item, focused);
}
EMSCRIPTEN_KEEPALIVE const std::uint32_t* decybel_page_form_text_refused(PageForm* form,
                                                                         int wouldHold,
                                                                         int focused) {
    return form->TextRefused(wouldHold, focused);
}
EMSCRIPTEN_KEEPALIVE const std::uint32_t* decybel_page_form_error_box_closed(PageForm* form,
                                                                             int focused) {
    return form->ErrorBoxClosed(focused);
}
EMSCRIPTEN_KEEPALIVE const std::uint32_t* decybel_page_form_title(PageForm* form) {
    return Answer(form->Title());
}

// What a field of `length` characters, `selected` of them selected, takes of an inserted text:
// the length of its first line when it takes that line whole, else -1 (the page's one call for a
// typed key's insertion).
EMSCRIPTEN_KEEPALIVE int decybel_taken_line(std::uint32_t text, int length, int selected) {
    const std::u16string_view line = decybel::FirstLine(ScriptText(text));
    if (!decybel::TakesWhole(static_cast<std::size_t>(length), static_cast<std::size_t>(selected),
                             line.size()))
        return -1;
    return static_cast<int>(line.size());
}
EMSCRIPTEN_KEEPALIVE int decybel_first_line_length(std::uint32_t text) {
    return static_cast<int>(decybel::FirstLine(ScriptText(text)).size());
}

// The text of an error box as the box shows it: a quoted typed text isolated from the fixed words,
// so that a right-to-left text, or a direction control in it, reorders nothing outside it.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* decybel_shown_error_text(std::uint32_t text) {
    return Answer(decybel::IsolateQuotedText(Utf8Of(ScriptText(text))));
}

}  // extern "C"
