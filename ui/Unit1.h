// The calculator's one window, Form1, on Qt Widgets: input fields, result and share fields, their
// captions, the menu of the four calculations and the exit button, from the form description
// Unit1.ui. What the window does is the form controller's (form/form_controller.h): each handler
// forwards to it, and the window is its view (form/form_view.h).
//
// One keystroke in an input field, say Edit2, end to end:
//   1. The key press reaches the window's event filter before the field (the key preview): Tab,
//      Enter and every other key go to the controller's KeyDown, which moves the focus or runs
//      FormKeyDown; Alt or Meta with a printable key stops there (ui/field_rules.h), and a key
//      that the field cannot take whole is refused in the error box (FormController::FieldTakes).
//   2. Qt changes the field's text and emits textChanged, connected in the constructor to the
//      controller's Changed(Control::Edit2), which runs Edit2Change; its dispatch shows a failure
//      in the error box.
//   3. The controller hands the text to InputChanged (core/calculator.h), which converts it with
//      ParseNumber under DecimalSeparator, stores InputValue2 and calls Recalculate(CalcMode).
//   4. The controller writes the texts that come back into Edit5 to Edit9 through SetText.
// A failure in 3 throws before anything is returned, so no field is written.
#pragma once

#include <QMainWindow>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "form/form_controller.h"
#include "form/form_table.h"
#include "form/form_view.h"
#include "ui/field_accessible.h"
#include "ui_Unit1.h"

class QAction;
class QLineEdit;

namespace decybel {

// The components, made from the form description Unit1.ui and owned by the window, are the
// members of Ui::TForm1 (Edit1, Label22, SUMA, ...).
class TForm1 : public QMainWindow, private Ui::TForm1, private FormView, public AssistiveEditTaker {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Where a failure that leaves a handler is shown: by default the modal error box. A test
    // puts a recorder here.
    using ErrorPresenter = std::function<void(const QString& title, const QString& text)>;
    void SetErrorPresenter(ErrorPresenter presenter);

    // The handlers of the window's events; `Sender` is ignored by all of them.
    void FormActivate(QObject* Sender);
    void Edit1Change(QObject* Sender);
    void Edit2Change(QObject* Sender);
    void Edit3Change(QObject* Sender);
    void Edit4Change(QObject* Sender);
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void Button_koniecClick(QObject* Sender);
    void SUMAClick(QObject* Sender);
    void SREDNIAClick(QObject* Sender);
    void EMISJAClick(QObject* Sender);
    void PROPAGACJAClick(QObject* Sender);
    void Koniec1Click(QObject* Sender);

    // The control of this window that holds the focus, or null when none does.
    QWidget* ActiveControl() const;
    // Moves the focus to the next (or previous) visible, enabled tab stop, wrapping round.
    void SelectNextControl(bool backward) { controller_.SelectNextControl(backward); }
    // Takes the first character of the user's regional decimal separator into number entry.
    void UpdateDecimalSeparator();
    // A text change that an assistive technology asked for, as an input event of its own.
    void TakeAssistiveEdit(QLineEdit* field, const AssistiveEdit& edit) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // FormView: what the controller reads and changes of the window.
    std::string Text(Control control) const override;
    void SetText(Control control, std::string_view text) override;
    void SetShown(Control control, bool shown) override;
    bool Shown(Control control) const override;
    std::optional<Control> Focused() const override;
    bool Qualifies(Control control) const override;
    void Focus(Control control) override;
    void SelectAll(Control field) override;
    void SetChecked(MenuItem item, bool checked) override;
    void SetAccessibleName(Control field, std::string_view name) override;
    std::string RegionalDecimalSeparator() const override;
    ErrorBoxState ShowErrorBox(std::string_view title, std::string_view text) override;
    void Quit() override;

    QWidget* Widget(Control control) const { return controls_[static_cast<std::size_t>(control)]; }
    // Where the frame's outer corner goes on the window's screen (form/window_place).
    QPoint PlaceOfFrame() const;
    // Puts the window's outer corner at its designed place, or as near it as keeps the whole
    // window inside the screen's available area.
    void PlaceOnScreen();

    FormController controller_;
    ErrorPresenter errorPresenter_;
    std::array<QWidget*, kControlCount> controls_{};  // by Control
    std::array<QAction*, kMenuItemCount> items_{};    // by MenuItem
    bool framed_ = false;  // a window manager has framed the window, and its place is settled
};

}  // namespace decybel
