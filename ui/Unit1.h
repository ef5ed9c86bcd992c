// The calculator's one window, Form1, on Qt Widgets: input fields, result and share fields, their
// captions, the menu of the four calculations and the exit button, from the form description
// Unit1.ui. What the window does is the form controller's (form/form_controller.h): each handler
// forwards to it, and the window is its view (form/form_view.h).
//
// One keystroke in an input field, say Edit2, end to end:
//   1. Qt changes the field's text and emits textChanged, connected in the constructor.
//   2. Edit2Change forwards to the controller, whose dispatch shows a failure in the error box.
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

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace decybel {

class TForm1 : public QMainWindow, private FormView, public AssistiveEditTaker {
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

    // The components, made from the form description Unit1.ui and owned by the window.
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QLineEdit* Edit9 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label21 = nullptr;
    QPushButton* Button_koniec = nullptr;
    QLabel* Label22 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* Funkcja1 = nullptr;
    QAction* SUMA = nullptr;
    QAction* SREDNIA = nullptr;
    QAction* EMISJA = nullptr;
    QAction* PROPAGACJA = nullptr;
    QAction* N1 = nullptr;
    QAction* Koniec1 = nullptr;
    QWidget* centralwidget = nullptr;  // the client area that holds the controls
};

}  // namespace decybel
