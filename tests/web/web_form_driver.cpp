// The window behaviour suite's driver for the web page: the page's own window (window.js) in
// Chromium, over the controller of this module, driven through the DOM as a user's browser drives
// it (suite_driver.js does the DOM's part). Error boxes are recorded instead of shown, as every
// driver records them, at the moment the controller shows them.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/form/form_driver.h"

namespace decybel::testing_support {

namespace {

using emscripten::val;

// The page knows a control by this number in both directions: calls send it, and "focused" and
// suiteAfterChange bring it back to be cast to Control. Reordering the enumerators therefore
// changes what the page is told.
int Index(Control control) { return static_cast<int>(control); }

const char* KeyName(Key key) {
    switch (key) {
        case Key::Enter: return "Enter";
        case Key::KeypadEnter: return "KeypadEnter";
        case Key::Tab: return "Tab";
        case Key::Backspace: return "Backspace";
    }
    return "";
}

class WebFormDriver;
// The driver that reports from the page go to; the exported functions are free functions and get
// no driver passed. It doesn't own the driver, and it is null while none lives.
WebFormDriver* current = nullptr;

// Each action and query becomes a call by name on one JavaScript object, so a misspelt method name
// shows only when a test runs it. Nothing is cached here: each query asks the page afresh.
class WebFormDriver final : public FormDriver {
public:
    // `current` is set before the page opens, so that a box or change reported during "open"
    // already finds its driver.
    WebFormDriver() : page_(val::global("decybelSuite")) {
        current = this;
        page_.call<void>("open");
    }
    // The reverse order of the constructor: reports made while the page closes still arrive, later
    // ones are dropped.
    ~WebFormDriver() override {
        page_.call<void>("close");
        current = nullptr;
    }

    void BoxShown(std::string title, std::string text) {
        Record(std::move(title), std::move(text));
    }
    void Changed(Control field) {
        if (afterChange) afterChange(field);
    }

    std::string ProgramName() const override { return page_.call<std::string>("title"); }
    void Show() override { page_.call<void>("show"); }
    void SwitchAwayAndBack() override { page_.call<void>("switchAwayAndBack"); }
    void SetText(Control field, std::string_view text) override {
        // embind turns a std::string into a JavaScript string but has no conversion for a
        // string_view, hence the copy here and in the other calls that take text.
        page_.call<void>("setText", Index(field), std::string(text));
    }
    void Click(Control control) override { page_.call<void>("click", Index(control)); }
    void FocusNoControl() override { page_.call<void>("focusNoControl"); }
    void Press(Key key, TShiftState shift) override {
        // The modifiers cross as the bits of the TShiftState in one number, which the page has to
        // take apart by the same values.
        page_.call<void>("press", std::string(KeyName(key)), static_cast<int>(shift));
    }
    void Type(std::string_view characters) override {
        page_.call<void>("type", std::string(characters));
    }
    void TypeWith(std::string_view character, TShiftState shift) override {
        page_.call<void>("typeWith", std::string(character), static_cast<int>(shift));
    }
    void Paste(std::string_view text) override { page_.call<void>("paste", std::string(text)); }
    void Choose(MenuItem item) override { page_.call<void>("choose", static_cast<int>(item)); }
    void ClickButton() override { page_.call<void>("clickButton"); }
    std::optional<int> ExitCodeAfter(const std::function<void()>& action) override {
        // Clears a request left by an earlier step, so that only one made during `action` counts.
        page_.call<void>("resetQuit");
        action();
        if (!page_.call<bool>("quitRequested")) return std::nullopt;
        return 0;  // a page's program always ends with 0
    }

    std::string Caption() const override { return page_.call<std::string>("caption"); }
    std::optional<Bounds> ClientArea() const override {
        // The page answers with an array of width and height; the origin of a client area is 0, 0
        // by definition.
        const val size = page_.call<val>("clientArea");
        return Bounds{0, 0, size[0].as<int>(), size[1].as<int>()};
    }
    std::string Text(Control control) const override {
        return page_.call<std::string>("text", Index(control));
    }
    bool Shown(Control control) const override { return page_.call<bool>("shown", Index(control)); }
    bool Checked(MenuItem item) const override {
        return page_.call<bool>("checked", static_cast<int>(item));
    }
    std::optional<Control> Focused() const override {
        const int focused = page_.call<int>("focused");
        // 0 is itself a control, so only a negative number can say that none has the focus.
        if (focused < 0) return std::nullopt;
        return static_cast<Control>(focused);
    }
    std::string SelectedText(Control field) const override {
        return page_.call<std::string>("selectedText", Index(field));
    }
    std::optional<std::string> AccessibleName(Control field) const override {
        const val name = page_.call<val>("accessibleName", Index(field));
        // Null means no answer about a name and becomes nullopt; an empty string stays a name that
        // is empty.
        if (name.isNull()) return std::nullopt;
        return name.as<std::string>();
    }
    std::string MenuCaption(MenuItem item) const override {
        return page_.call<std::string>("menuCaption", static_cast<int>(item));
    }
    std::optional<Bounds> BoundsOf(Control control) const override {
        // Four numbers in the order of Bounds: left, top, width, height.
        const val box = page_.call<val>("boundsOf", Index(control));
        return Bounds{box[0].as<int>(), box[1].as<int>(), box[2].as<int>(), box[3].as<int>()};
    }
    std::optional<FontSeen> FontOf(Control control) const override {
        // The height comes first, then whether the font is bold.
        const val font = page_.call<val>("fontOf", Index(control));
        return FontSeen{font[0].as<int>(), font[1].as<bool>()};
    }
    bool ShowsItsFirstCharacter(Control field) const override {
        return page_.call<bool>("showsItsFirstCharacter", Index(field));
    }
    std::optional<bool> BoxReadsLeftToRight(std::string_view message) override {
        return page_.call<bool>("boxReadsLeftToRight", std::string(message));
    }

private:
    val page_;
};

// The page's window reports back into the driver of the test that runs.
void SuiteBoxShown(std::string title, std::string text) {
    // Between two tests there is no driver, and the report is dropped.
    if (current) current->BoxShown(std::move(title), std::move(text));
}
void SuiteAfterChange(int field) {
    // The number must be one that Index gives for a control; the cast doesn't check it.
    if (current) current->Changed(static_cast<Control>(field));
}

// Runs the suite (those of its tests that `filter` names, all when it is empty); gtest's exit
// code.
int RunSuite(const std::string& filter) {
    std::vector<std::string> arguments{"decybel_suite"};
    // gtest takes the first argument for the program's name, so the filter goes second: "Form*"
    // becomes "--gtest_filter=Form*".
    if (!filter.empty()) arguments.push_back("--gtest_filter=" + filter);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    int argc = static_cast<int>(argv.size());
    ::testing::InitGoogleTest(&argc, argv.data());
    return RUN_ALL_TESTS();
}

}  // namespace

// The previous driver must be gone before the next is made: its destructor would otherwise clear
// `current` under the new one.
std::unique_ptr<FormDriver> MakeFormDriver() { return std::make_unique<WebFormDriver>(); }

// Registered when the module starts; the quoted names are the ones JavaScript calls on the module.
EMSCRIPTEN_BINDINGS(decybel_suite) {
    emscripten::function("suiteBoxShown", &SuiteBoxShown);
    emscripten::function("suiteAfterChange", &SuiteAfterChange);
    emscripten::function("runSuite", &RunSuite);
}

}  // namespace decybel::testing_support
