// The window behaviour suite against the Qt window, drawn offscreen: keys and typing through
// QTest, pastes by Ctrl+V from the clipboard, menu choices as the menu triggers its items, error
// boxes recorded instead of shown.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

#include "tests/form/form_driver.h"
#include "tests/ui/real_box.h"
#include "ui/Unit1.h"

namespace decybel::testing_support {
namespace {

// The length goes along because a string_view need not end in a null character.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Holds no pointers to single widgets: each call looks its control or menu item up by the object
// name that Design() gives, through Widget(), Edit() and Item(). Keys and pastes go to whatever
// Target() finds focused at that moment, so a test sets the focus first with Click() or
// FocusNoControl().
class QtWindow final : public FormDriver {
public:
    QtWindow() : form_(std::make_unique<TForm1>()) {
        form_->SetErrorPresenter([this](const QString& title, const QString& text) {
            Record(title.toStdString(), text.toStdString());
        });
        for (Control field : {Control::Edit1, Control::Edit2, Control::Edit3, Control::Edit4}) {
            // Connected after the window's own handler, so it runs after the change handling.
            QObject::connect(Edit(field), &QLineEdit::textChanged, [this, field] {
                // Looked up at each change, so a test may set or clear the hook after the window
                // is built.
                if (afterChange) afterChange(field);
            });
        }
    }

    std::string ProgramName() const override { return "qt_behaviour_test"; }

    // Waits for activation because QApplication::focusWidget() gives a widget only while a window
    // of the program is active, and both Target() and Focused() build on it.
    void Show() override {
        form_->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }
    // Takes the activation away in two ways: by another window, then by minimizing. The wait for
    // the other window makes sure that the form has really lost the activation before it is asked
    // back.
    void SwitchAwayAndBack() override {
        QWidget other;
        other.show();
        other.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
        form_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        form_->showMinimized();
        form_->showNormal();
        form_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }

    void SetText(Control field, std::string_view text) override {
        Edit(field)->setText(FromUtf8(text));
    }
    // Sends no mouse event, so the button is focused but not pressed; ClickButton() presses it. A
    // line edit selects its whole text when Tab brings the focus but not for the mouse reason, and
    // setting the caret drops any selection left from before.
    void Click(Control control) override {
        Widget(control)->setFocus(Qt::MouseFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(Widget(control))) edit->setCursorPosition(1);
    }
    // The central widget is none of the controls that Focused() compares with, so that then gives
    // nullopt.
    void FocusNoControl() override { form_->centralWidget()->setFocus(Qt::OtherFocusReason); }
    void Press(Key key, TShiftState shift) override {
        Qt::KeyboardModifiers modifiers = Modifiers(shift);
        Qt::Key code = Qt::Key_Return;
        switch (key) {
            case Key::Enter: code = Qt::Key_Return; break;
            case Key::KeypadEnter:
                code = Qt::Key_Enter;
                modifiers |= Qt::KeypadModifier;
                break;
            // Shift+Tab comes as Backtab, as X11 and Wayland report it.
            case Key::Tab: code = (shift & ssShift) ? Qt::Key_Backtab : Qt::Key_Tab; break;
            case Key::Backspace: code = Qt::Key_Backspace; break;
        }
        QTest::keyClick(Target(), code, modifiers);
    }
    void Type(std::string_view characters) override {
        // QTest names keys for ASCII alone: a letter beyond it goes as its text.
        for (const QChar c : FromUtf8(characters)) {
            // Qt's codes for letter keys are those of the capitals: "a" goes as key 0x41 with the
            // text "a". Target() is asked anew for each character, so if handling one moves the
            // focus, the next goes to the new widget.
            QTest::sendKeyEvent(QTest::Click, Target(), static_cast<Qt::Key>(c.toUpper().unicode()),
                                QString(c), Qt::NoModifier);
        }
    }
    // Takes one character and must not get an empty text: the key code comes from the first
    // character, while the whole text goes with the event.
    void TypeWith(std::string_view character, TShiftState shift) override {
        const QString text = FromUtf8(character);
        QTest::sendKeyEvent(QTest::Click, Target(),
                            static_cast<Qt::Key>(text.front().toUpper().unicode()), text,
                            Modifiers(shift));
    }
    void Paste(std::string_view text) override {
        QGuiApplication::clipboard()->setText(FromUtf8(text));
        QTest::keyClick(Target(), Qt::Key_V, Qt::ControlModifier);
    }
    void Choose(MenuItem item) override { Item(item)->trigger(); }
    void ClickButton() override {
        QTest::mouseClick(Widget(Control::Button_koniec), Qt::LeftButton);
    }
    // The action runs inside the event loop, since an exit() called before exec() has no effect on
    // it. The zero timer starts only once the action has returned: an action that exits with 3
    // gives 3, one that does not exit lets the timer end the loop with -77, which becomes nullopt.
    // That value must therefore not be a real exit code of the program.
    std::optional<int> ExitCodeAfter(const std::function<void()>& action) override {
        constexpr int kNoExit = -77;
        QTimer noExit;  // ends the loop after the action when the action did not
        noExit.setSingleShot(true);
        QObject::connect(&noExit, &QTimer::timeout, [] { QCoreApplication::exit(kNoExit); });
        QTimer::singleShot(0, form_.get(), [&] {
            action();
            noExit.start(0);
        });
        const int code = QApplication::exec();
        return code == kNoExit ? std::nullopt : std::optional<int>(code);
    }

    std::string Caption() const override { return form_->windowTitle().toStdString(); }
    // Only the size is taken from the central widget; its place within the window is left out and
    // the origin is always 0, 0.
    std::optional<Bounds> ClientArea() const override {
        const QRect client = form_->centralWidget()->geometry();
        return Bounds{0, 0, client.width(), client.height()};
    }
    std::string Text(Control control) const override {
        QWidget* widget = Widget(control);
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text().toStdString();
        if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
        // Whatever is neither a line edit nor a label is taken for a button without a check, so
        // another kind of control needs a branch of its own above.
        return static_cast<QPushButton*>(widget)->text().toStdString();
    }
    // isHidden() tells whether the control itself was hidden, so the answer also holds before
    // Show(); isVisible() would be false for every control until the window is shown.
    bool Shown(Control control) const override { return !Widget(control)->isHidden(); }
    bool Checked(MenuItem item) const override { return Item(item)->isChecked(); }
    std::optional<Control> Focused() const override {
        QWidget* focused = QApplication::focusWidget();
        // Relies on the first kTabOrderCount values of Control running from 0 without gaps.
        for (std::size_t i = 0; i < kTabOrderCount; ++i) {
            if (focused && focused == Widget(static_cast<Control>(i)))
                return static_cast<Control>(i);
        }
        return std::nullopt;
    }
    std::string SelectedText(Control field) const override {
        return Edit(field)->selectedText().toStdString();
    }
    std::optional<std::string> AccessibleName(Control field) const override {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Widget(field));
        if (!accessible) return std::string();
        return accessible->text(QAccessible::Name).toStdString();
    }
    std::string MenuCaption(MenuItem item) const override {
        // Funkcja1 is a QMenu with a title, so the search for a QAction in Item() does not fit it.
        if (item == MenuItem::Funkcja1) {
            return form_->findChild<QMenu*>(QStringLiteral("Funkcja1"))->title().toStdString();
        }
        return Item(item)->isSeparator() ? std::string() : Item(item)->text().toStdString();
    }
    std::optional<Bounds> BoundsOf(Control control) const override {
        const QRect r = Widget(control)->geometry();
        return Bounds{r.x(), r.y(), r.width(), r.height()};
    }
    // pixelSize() is -1 for a font whose size was set in points.
    std::optional<FontSeen> FontOf(Control control) const override {
        const QFont font = Widget(control)->font();
        return FontSeen{font.pixelSize(), font.bold()};
    }
    // Judged by the caret, not by pixels: a line edit scrolls to keep its caret in view, so a
    // caret at 0 brings the start of the text into view.
    bool ShowsItsFirstCharacter(Control field) const override {
        return Edit(field)->cursorPosition() == 0;
    }
    std::optional<bool> BoxReadsLeftToRight(std::string_view message) override {
        QFont font;
        Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
        // Font and direction are handed over to be filled in here, so this call must come before
        // the judgement below that uses them.
        const QString shown = ShownInTheRealBox(form_.get(), FromUtf8(message), &font, &direction);
        return ReadsLeftToRightAfterTheQuote(shown, font, direction);
    }

private:
    // Bits of the shift state other than these three are ignored.
    static Qt::KeyboardModifiers Modifiers(TShiftState shift) {
        Qt::KeyboardModifiers modifiers;
        if (shift & ssShift) modifiers |= Qt::ShiftModifier;
        if (shift & ssCtrl) modifiers |= Qt::ControlModifier;
        if (shift & ssAlt) modifiers |= Qt::AltModifier;
        return modifiers;
    }
    // findChild() searches all levels below the form, so the control may sit inside other widgets.
    QWidget* Widget(Control control) const {
        QWidget* widget = form_->findChild<QWidget*>(QString::fromLatin1(Design(control).name));
        EXPECT_NE(widget, nullptr) << Design(control).name;
        return widget;
    }
    QLineEdit* Edit(Control field) const { return qobject_cast<QLineEdit*>(Widget(field)); }
    QAction* Item(MenuItem item) const {
        return form_->findChild<QAction*>(QString::fromLatin1(Design(item).name));
    }
    // Where a key goes: the focused widget, or the window when none has the focus.
    QWidget* Target() const {
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused : form_.get();
    }

    // Goes before the base class does, so the callbacks set in the constructor can still reach
    // Record() and afterChange while the form is being destroyed.
    std::unique_ptr<TForm1> form_;
};

}  // namespace

// A QApplication must exist before this call, since the widgets are built at once.
std::unique_ptr<FormDriver> MakeFormDriver() { return std::make_unique<QtWindow>(); }

}  // namespace decybel::testing_support
