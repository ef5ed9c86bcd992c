// What the window behaviour suite (window_behaviour_suite.cpp) does to a window and reads off it,
// as a user would: typing, keys, pastes, menu choices, clicks; texts, visibility, focus, check
// marks, screen-reader names; the error boxes it shows, recorded instead of shown. Each window has
// its driver: the fake window of plain C++, the Qt window offscreen and the Windows window under
// Wine; the suite is the same for all three.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/form_controller.h"
#include "form/form_table.h"

namespace decybel::testing_support {

// The keys that the suite presses besides typed characters.
enum class Key { Enter, KeypadEnter, Tab, Backspace };

struct RecordedBox {
    std::string title, text;  // UTF-8
};

struct Bounds {
    int left = 0, top = 0, width = 0, height = 0;  // client-area pixels
};

struct FontSeen {
    int pixelHeight = 0;  // the character height
    bool bold = false;
};

class FormDriver {
public:
    virtual ~FormDriver() = default;

    // The name of the test program, which titles its error boxes.
    virtual std::string ProgramName() const = 0;

    // Shows the window and lets its first activation run.
    virtual void Show() = 0;
    // Another window is activated and then this one again; then it is minimized and restored.
    virtual void SwitchAwayAndBack() = 0;

    // The text of a field changed at once, by whatever means (a paste, an assistive tool).
    virtual void SetText(Control field, std::string_view text) = 0;
    // A control gets the focus as a mouse press gives it: a field with its caret after its first
    // character and nothing selected; the button without being pressed (released elsewhere).
    virtual void Click(Control control) = 0;
    // No control has the focus; the window itself keeps the keyboard.
    virtual void FocusNoControl() = 0;
    // A key pressed and released with the focused control (or the window) as its target.
    virtual void Press(Key key, TShiftState shift = 0) = 0;
    // Characters typed, one key each, into the focused control.
    virtual void Type(std::string_view characters) = 0;
    // One key pressed with `shift` held into the focused control; `character` (UTF-8, ASCII) is
    // what the key types without the modifiers but Shift.
    virtual void TypeWith(std::string_view character, TShiftState shift) = 0;
    // The clipboard holds `text` (UTF-8), and the user pastes it into the focused field by the
    // paste key, Ctrl+V.
    virtual void Paste(std::string_view text) = 0;
    virtual void Choose(MenuItem item) = 0;
    // A mouse click on the button "koniec".
    virtual void ClickButton() = 0;
    // Runs `action` in the window's event loop; the exit code the program asked for, or none
    // when it asked for no end.
    virtual std::optional<int> ExitCodeAfter(const std::function<void()>& action) = 0;

    // The window's caption, and the size of its client area below the menu bar (none for a
    // window that draws nothing).
    virtual std::string Caption() const = 0;
    virtual std::optional<Bounds> ClientArea() const = 0;
    virtual std::string Text(Control control) const = 0;
    // The control's own visibility: not hidden by the program (the window may not be shown yet).
    virtual bool Shown(Control control) const = 0;
    virtual bool Checked(MenuItem item) const = 0;
    virtual std::optional<Control> Focused() const = 0;
    virtual std::string SelectedText(Control field) const = 0;
    // What a screen reader is told a field is called; none where the platform's accessibility
    // layer serves no name (said in the driver).
    virtual std::optional<std::string> AccessibleName(Control field) const = 0;
    // The caption of a menu item as its menu shows it, "&" before the access key; "" for a
    // separator line.
    virtual std::string MenuCaption(MenuItem item) const = 0;
    // Where a control stands and in which font; none for a window that draws nothing.
    virtual std::optional<Bounds> BoundsOf(Control control) const = 0;
    virtual std::optional<FontSeen> FontOf(Control control) const = 0;
    // Whether a field shows the first character of its text at its left edge.
    virtual bool ShowsItsFirstCharacter(Control field) const = 0;
    // Shows `message` (UTF-8) in the window's own error box, as a failure shows it, closes it, and
    // says how the box laid it out: whether the words after its last "'" run left to right, to the
    // right of the opening "'" where they share its line. None for a window that draws nothing.
    virtual std::optional<bool> BoxReadsLeftToRight(std::string_view message) = 0;

    // Runs after the change handling of each input field has run, with the field.
    std::function<void(Control)> afterChange;
    // Every error box shown, in order; `whileBoxShown` runs while each is up.
    std::vector<RecordedBox> boxes;
    std::function<void()> whileBoxShown;

protected:
    void Record(std::string title, std::string text) {
        boxes.push_back({std::move(title), std::move(text)});
        if (whileBoxShown) whileBoxShown();
    }
};

// Made anew for each test by the program that runs the suite, over a fresh calculator state.
std::unique_ptr<FormDriver> MakeFormDriver();

}  // namespace decybel::testing_support
